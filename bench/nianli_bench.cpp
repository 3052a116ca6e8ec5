// Microbenchmarks: the day arithmetic, and whole commands of the dialogue run
// in-process (tests/harness/in_process.h), cost the same for every year and month a
// 32-bit integer holds. A command's figure is one run of the dialogue on its
// input: the menu, the command, the menu again and 5, written into memory.
#include "calendar_math.h"
#include "in_process.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// The first year, an ordinary one, the last whose day numbers fit in 32
// bits, and the largest year.
void years(benchmark::internal::Benchmark* b) {
    b->ArgName("year");
    for (const std::int64_t year : {1, 2019, 5879610, 2147483647})
        b->Arg(year);
}

// Those years in December, and the largest month, which rolls 178956970
// years on.
void dates(benchmark::internal::Benchmark* b) {
    b->ArgNames({"year", "month"});
    for (const std::int64_t year : {1, 2019, 5879610, 2147483647})
        b->Args({year, 12});
    b->Args({2019, 2147483647});
    b->Args({2147483647, 2147483647});
}

void bm_Y(benchmark::State& state) {
    int year = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(year);  // computed afresh every time
        benchmark::DoNotOptimize(Y(year));
    }
}
BENCHMARK(bm_Y)->Apply(years);

void bm_daycount(benchmark::State& state) {
    int year = static_cast<int>(state.range(0)), m = static_cast<int>(state.range(1)), d = 31;
    for (auto _ : state) {
        benchmark::DoNotOptimize(year);
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(daycount(year, m, d));
    }
}
BENCHMARK(bm_daycount)->Apply(dates);

// Runs the dialogue on input once an iteration; counts the bytes written.
void dialogue(benchmark::State& state, const std::string& input) {
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes += in_process::run(input).out.size();
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void bm_year_calendar(benchmark::State& state) {
    dialogue(state, "1 " + std::to_string(state.range(0)) + "\n5\n");
}
BENCHMARK(bm_year_calendar)->Apply(years);

void bm_month_calendar(benchmark::State& state) {
    dialogue(state, "2 " + std::to_string(state.range(0)) + " " + std::to_string(state.range(1)) + "\n5\n");
}
BENCHMARK(bm_month_calendar)->Apply(dates);

// The menu and 5 alone: what every command above pays besides its own work.
void bm_menu_only(benchmark::State& state) {
    dialogue(state, "5\n");
}
BENCHMARK(bm_menu_only);

}  // namespace

BENCHMARK_MAIN();
