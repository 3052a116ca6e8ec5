// Microbenchmarks: the day arithmetic and the calendar pages cost the same
// for every year and month a 32-bit integer holds.
//
// The page writer and its output buffer are internal to the program's source
// file, so that file is compiled in here whole, its main renamed; the program
// itself is built from the same source unchanged. Each page is written into
// the output buffer, which is then emptied, so nothing reaches the system:
// the figures are the program's own work per page.
#include <benchmark/benchmark.h>

#define main nianli_main
#include "../src/年历.cpp"
#undef main

namespace {

// The years and months a page is asked for: the first year, an ordinary one,
// the last whose day numbers fit in 32 bits, the largest year, and the
// largest month, which rolls 178956970 years on.
void dates(benchmark::internal::Benchmark* b) {
    b->ArgNames({"year", "month"});
    for (const std::int64_t year : {1, 2019, 5879610, 2147483647})
        b->Args({year, 12});
    b->Args({2019, 2147483647});
    b->Args({2147483647, 2147483647});
}

void years(benchmark::internal::Benchmark* b) {
    b->ArgName("year");
    for (const std::int64_t year : {1, 2019, 5879610, 2147483647})
        b->Arg(year);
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

// The month calendar's whole work: its lead, then its page.
void bm_monthpage(benchmark::State& state) {
    int year = static_cast<int>(state.range(0)), m = static_cast<int>(state.range(1));
    std::size_t bytes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(year);
        benchmark::DoNotOptimize(m);
        monthpage(year, m, static_cast<int>(daycount(year, m, 0) % 7), month_heading);
        benchmark::DoNotOptimize(out);
        bytes += out_len;
        out_len = 0;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(bm_monthpage)->Apply(dates);

// The year calendar's twelve pages, their leads run on from Y as it does.
void bm_yearpages(benchmark::State& state) {
    int year = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(year);
        std::int64_t count = Y(year);
        for (int i = 1; i <= 12; ++i) {
            monthpage(year, i, static_cast<int>(count % 7), year_heading);
            count += month(year, i);
        }
        benchmark::DoNotOptimize(out);
        bytes += out_len;
        out_len = 0;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(bm_yearpages)->Apply(years);

}  // namespace

BENCHMARK_MAIN();
