#include "huge.h"

#include "properties.h"
#include "run.h"

#include <iostream>

namespace check {

int huge(const std::string& program, std::size_t mbytes, long bound_kib) {
    const struct {
        const char* name;
        std::string prefix, filler, suffix;
        int status;
        std::size_t menus, wrongs, closings;
    } table[] = {
        {"a line of digits at the menu", "", "9", "\n5\n", 0, 2, 1, 1},
        {"a line of digits at the year prompt", "1\n", "1", "\n2019\n5\n", 0, 2, 1, 2},
        {"a line of zeros at the menu: 5 after them", "", "0", "5\n", 0, 1, 0, 1},
        {"white space, then 5", "", " \t\n\r\v\f", "5\n", 0, 1, 0, 1},
        {"white space inside the date report", "3 2019", "\n \t", "1 1\n5\n", 0, 2, 0, 2},
        {"white space to the end", "", "\n  ", "", 0, 1, 0, 1},
        {"bad characters on one line, then 5", "", std::string("x\0\xA1\xF6-+", 6), "\n5\n", 0, 2, 1, 1},
        {"bad characters to the end", "", std::string("\0", 1), "", 0, 2, 1, 1},
        {"bad characters at the month prompt", "2 2019", "@", "\n2019 2\n5\n", 0, 2, 1, 2},
    };
    const input_rules::Texts& t = program_texts();
    int failures = 0;
    for (const auto& s : table) {
        const std::size_t bytes = (mbytes << 20) / s.filler.size() * s.filler.size();
        const Run r = run(program, "", made_on_the_fly(s.prefix, s.filler, bytes, s.suffix), 300);
        const auto [menus, wrongs, closings] = input_rules::count<3>(r.out, {t.title, t.wrong, t.closing});
        const bool ok = r.signal == 0 && r.status == s.status && r.err.empty() && r.out.ends_with(t.closing) &&
                        menus == s.menus && wrongs == s.wrongs && closings == s.closings && r.peak_kb > 0 &&
                        r.peak_kb <= bound_kib;
        std::cout << (ok ? "ok   " : "FAIL ") << s.name << " (" << s.prefix.size() + bytes + s.suffix.size()
                  << " bytes): " << describe(r) << ", " << menus << " menus, " << wrongs << " wrong, peak memory "
                  << r.peak_kb << " KiB, " << r.seconds << " s\n";
        if (!r.err.empty())
            std::cout << r.err.substr(0, 4000) << "\n";
        failures += !ok;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace check
