// Running the program as a user or a script does: its standard input a
// file or a pipe that a feeder writes, its output into files, every run
// under a time limit, and what can be seen of it from /proc meanwhile.
#ifndef NIANLI_CHECK_RUN_H
#define NIANLI_CHECK_RUN_H

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace check {

// Ends the checker with status 2, after a line that says what went wrong.
[[noreturn]] void die(const std::string& what);

// A temporary file's name, removed at exit unless keep.
std::string tempname(const char* what, bool keep = false);

// Writes bytes into file.
void spit(const std::string& file, std::string_view bytes);

struct Run {
    std::string out, err;
    int status = -1;  // the exit status, -1 when killed by a signal
    int signal = 0;
    double seconds = 0;
    long peak_kb = 0;  // seen while a stream was fed
    // Fed one byte at a time: where the program waited for input after a
    // line feed (the bytes it had then), and its output at that moment.
    std::vector<std::pair<std::size_t, std::string>> waits;
};

// Feeds a program's standard input through a pipe: gets the pipe's write
// end, which it may close early (then -1), the program's pid, and its run,
// to note what it sees.
using Feeder = std::function<void(int& to_program, pid_t, Run&)>;

// Runs program with its standard input a file holding file_input or, given
// feed, a pipe that feed writes; returns the run once the program has ended,
// by itself or by the alarm after timeout seconds.
Run run(const std::string& program, std::string_view file_input, const Feeder& feed, unsigned timeout = 10);

// Writes all of input at once.
Feeder all_at_once(std::string_view input);

// Writes input one byte at a time, each once the program has taken the one
// before. After a line feed, once the program waits for more, what it has
// written so far is noted in Run::waits. Needs /proc/PID/syscall (Linux on
// x86-64 or AArch64); without it the checker dies rather than pass.
Feeder byte_by_byte(std::string_view input);

// A huge input, never held here: prefix, then bytes of filler made on the
// fly, then suffix; the program's peak memory is noted meanwhile.
Feeder made_on_the_fly(std::string_view prefix, std::string_view filler, std::size_t bytes, std::string_view suffix);

// How the run ended, in words: a hang, a signal, or its status.
std::string describe(const Run& r);

}  // namespace check

#endif
