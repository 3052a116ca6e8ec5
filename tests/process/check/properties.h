// The properties every run of the program must have, whatever its input's
// bytes, and the checker of them. This list is where they are stated; the
// in-process fuzz target (fuzz/target.cpp) checks those that a run inside
// its process shows.
//   1. The program ends by itself within the time limit, with status 0 or 1.
//   2. It writes nothing on standard error, where the sanitizers report and
//      the program itself only when a stream fails.
//   3. The run follows the input rules (harness/input_rules.h): the output
//      ends with the closing line, and the status and the counts of menus,
//      prompts, wrong-number texts and closing lines are those the rules
//      predict. So a choice 5 read at the menu ends the run there with
//      status 0, and the end of input ends it with 0 at the menu and 1
//      inside a command.
//   4. The same input gives the same output and status again: from a file,
//      all at once through a pipe and, bytewise, one byte at a time.
//   5. Fed one byte at a time, whenever the program waits for input after a
//      line feed it has written all that the input so far calls for: the
//      whole output of that input alone but its closing line.
//   6. A run that stopped at the menu, given one more garbage line and "5",
//      writes what it wrote before, without the closing line, and ends with 0.
//   7. Huge inputs made on the fly end as the rules say, and the program's
//      peak memory stays far below their size (huge.h).
#ifndef NIANLI_CHECK_PROPERTIES_H
#define NIANLI_CHECK_PROPERTIES_H

#include "input_rules.h"
#include "run.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace check {

// The texts the properties count, in the program's charset: GBK, or the
// environment's NIANLI_CHARSET.
const input_rules::Texts& program_texts();

// Checks properties 1 to 6 of program over inputs, and counts what it did.
struct Checker {
    std::string program;
    bool bytewise = false;  // property 4 one byte at a time too, and property 5
    std::size_t inputs = 0, failures = 0, runs = 0;

    // Checks one input; true when everything held. Each failure is a line on
    // standard error.
    bool check(const std::string& name, const std::string& input);

private:
    void fail(const std::string& name, const std::string& what, const Run& r);
    Run go(std::string_view input, const Feeder& feed = nullptr);
};

}  // namespace check

#endif
