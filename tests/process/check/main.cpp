// nianli-check: runs the program as a user or a script does, through files
// and pipes, and checks the properties every run must have (properties.h
// lists them).
//
// Usage:
//   nianli-check [--bytewise] PROGRAM PATH...
//       PATH is an input file, a transcript (.t: its input section), or a
//       folder of either (recursively; names beginning with "." or README
//       are skipped).
//   nianli-check --generate N [--seed S] [--bytewise] PROGRAM
//       N inputs made up of menu choices, command numbers, extremes, signs,
//       white space and garbage.
//   nianli-check --huge MBYTES BOUND_KIB PROGRAM
//       the huge inputs of property 7, MBYTES each, in at most BOUND_KIB of
//       memory.
//
// The texts are compared as GBK (NIANLI_CHARSET=UTF-8 for a UTF-8 build).
// Exit status: 0 when everything held, 1 when anything did not, 2 on misuse
// or where a property cannot be observed (the waits of property 5 need
// /proc/PID/syscall, Linux on x86-64 or AArch64).
#include "generate.h"
#include "huge.h"
#include "inputs.h"
#include "properties.h"
#include "run.h"

#include <signal.h>

#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

int usage() {
    std::cerr << "usage: nianli-check [--bytewise] PROGRAM PATH...\n"
                 "       nianli-check --generate N [--seed S] [--bytewise] PROGRAM\n"
                 "       nianli-check --huge MBYTES BOUND_KIB PROGRAM\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    ::signal(SIGPIPE, SIG_IGN);  // a program that ends early must not take the checker along
    check::Checker c;
    long generate_n = -1;
    unsigned long seed = 1;
    std::size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        if (args[i] == "--bytewise")
            c.bytewise = true;
        else if (args[i] == "--generate" && i + 1 < args.size())
            generate_n = std::stol(args[++i]);
        else if (args[i] == "--seed" && i + 1 < args.size())
            seed = std::stoul(args[++i]);
        else if (args[i] == "--huge" && i + 3 < args.size())
            return check::huge(args[i + 3], std::stoul(args[i + 1]), std::stol(args[i + 2]));
        else
            return usage();
    }
    if (i >= args.size())
        return usage();
    c.program = args[i++];
    if (generate_n >= 0) {
        std::mt19937_64 rng(seed);
        for (long n = 0; n < generate_n; ++n) {
            const std::string input = check::generate(rng);
            if (!c.check("generated #" + std::to_string(n) + " (seed " + std::to_string(seed) + ")", input)) {
                const std::string keep = check::tempname("failed", true);
                check::spit(keep, input);
                std::cerr << "  input kept in " << keep << "\n";
            }
        }
    } else {
        if (i >= args.size())
            return usage();
        for (; i < args.size(); ++i)
            inputs::for_each(args[i], [&](const std::string& name, const std::string& input) { c.check(name, input); });
    }
    std::cout << "nianli-check: " << c.inputs << " inputs, " << c.runs << " runs, " << c.failures << " failures\n";
    return c.failures == 0 ? 0 : 1;
}
