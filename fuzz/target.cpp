// The in-process fuzz target: the program's own dialogue run on each input's
// bytes (tests/harness/in_process.h), with the properties of nianli-check
// that a run in this process shows checked on every run
// (tests/process/check/properties.h lists them all):
//   - the status is 0 or 1, the output ends with the closing line, and the
//     status and the counts of menus, prompts, wrong-number texts and
//     closing lines are those the input rules predict
//     (tests/harness/input_rules.h);
//   - nothing is written on standard error;
//   - no read is asked for after the input has ended, and none reaches past
//     its bytes (AddressSanitizer);
//   - standard output is closed once, after the last write;
//   - memory stays bounded (libFuzzer's -rss_limit_mb and -malloc_limit_mb).
// A property that does not hold aborts the run, which the fuzzer counts as a
// crash and keeps the input of.
#include "in_process.h"
#include "input_rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The texts in the charset the program was built with.
const input_rules::Texts& texts() {
    static const input_rules::Texts t(NIANLI_CHARSET);
    return t;
}

[[noreturn]] void violated(const std::string& what, const in_process::Run& r) {
    std::fprintf(stderr, "nianli-fuzz: %s (status %d, %zu bytes written)\n", what.c_str(), r.status, r.out.size());
    if (!r.err.empty())
        std::fprintf(stderr, "  standard error: %.*s\n", static_cast<int>(std::min<std::size_t>(r.err.size(), 4000)),
                     r.err.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const in_process::Run r = in_process::run(input);
    if (r.status != 0 && r.status != 1)
        violated("did not end with status 0 or 1", r);
    if (!r.err.empty())
        violated("wrote on standard error", r);
    if (r.reads_after_end != 0)
        violated("asked for input " + std::to_string(r.reads_after_end) + " times after its end", r);
    if (r.closes != 1 || r.writes_after_close != 0)
        violated("closed standard output " + std::to_string(r.closes) + " times and wrote to it " +
                     std::to_string(r.writes_after_close) + " times after, not once at the end",
                 r);
    for (const std::string& d : input_rules::differences(input, r.out, r.status, texts()))
        violated(d, r);
    return 0;
}
