#include "properties.h"

#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>

namespace check {

const input_rules::Texts& program_texts() {
    const char* v = std::getenv("NIANLI_CHARSET");
    static const input_rules::Texts t(v && *v ? v : "GBK");
    return t;
}

void Checker::fail(const std::string& name, const std::string& what, const Run& r) {
    ++failures;
    std::cerr << "FAIL " << name << ": " << what << " [" << describe(r) << "]";
    if (!r.err.empty())
        std::cerr << "\n  stderr: " << r.err.substr(0, 4000);
    std::cerr << "\n";
}

Run Checker::go(std::string_view input, const Feeder& feed) {
    ++runs;
    return run(program, input, feed);
}

bool Checker::check(const std::string& name, const std::string& input) {
    ++inputs;
    const std::size_t before = failures;
    const input_rules::Texts& t = program_texts();
    const Run r = go(input);
    if (r.signal != 0 || (r.status != 0 && r.status != 1))
        fail(name, "did not end with status 0 or 1", r);
    if (!r.err.empty())
        fail(name, "wrote on standard error", r);
    for (const std::string& d : input_rules::differences(input, r.out, r.status, t))
        fail(name, d, r);

    std::vector<std::pair<const char*, Feeder>> again = {{"from the file again", nullptr},
                                                         {"through a pipe", all_at_once(input)}};
    if (bytewise)
        again.emplace_back("one byte at a time", byte_by_byte(input));
    for (const auto& [how, feed] : again) {
        const Run s = go(input, feed);
        if (s.out != r.out || s.status != r.status || s.signal != r.signal)
            fail(name, std::string("a different output or status ") + how, s);
        for (const auto& [taken, shown] : s.waits) {
            const std::string upto = go(std::string_view(input).substr(0, taken)).out;
            if (!upto.ends_with(t.closing) || shown != upto.substr(0, upto.size() - t.closing.size())) {
                fail(name, "waiting for input after byte " + std::to_string(taken) + ", " +
                               std::to_string(shown.size()) + " bytes written, not " +
                               std::to_string(upto.size() - t.closing.size()), s);
                break;
            }
        }
    }

    if (r.status == 0 && r.out.ends_with(t.choose + t.closing)) {
        const Run s = go(input + "\n@\n5\n");
        const std::string kept = r.out.substr(0, r.out.size() - t.closing.size());
        if (s.status != 0 || !s.out.starts_with(kept) || !s.out.ends_with(t.choose + t.closing))
            fail(name, "with a garbage line and 5 appended, not the same run ending with status 0", s);
    }
    return failures == before;
}

}  // namespace check
