// The program's whole dialogue run in this process, on bytes in memory.
//
// The library nianli-in-process (harness/CMakeLists.txt) is the program's
// own source compiled once more with its main named nianli_main. The
// program reads, writes and closes with the system's read(2), write(2) and
// close(2) alone, so this is where a run in-process stands in for the
// system, and the only place: whatever links nianli-in-process is linked with
// -Wl,--wrap=read,--wrap=write,--wrap=close, which sends every call of
// those in it to in_process.cpp's __wrap_read, __wrap_write and
// __wrap_close. While run() runs the program, they take descriptor 0 from
// the input given, descriptors 1 and 2 into memory, and count the close of
// descriptor 1 without closing the host's; at any other time, and for any
// other descriptor, they call the system's. Every state of the dialogue is
// main's own, so each run starts afresh; the program has nothing that
// exists only for this.
#ifndef NIANLI_IN_PROCESS_H
#define NIANLI_IN_PROCESS_H

#include <cstddef>
#include <string_view>

int nianli_main();

namespace in_process {

// What a run wrote stands in buffers that the next run reuses.
struct Run {
    std::string_view out, err;
    int status = -1;
    // Reads asked for after a read had already said the input ended.
    std::size_t reads_after_end = 0;
    // Closes of standard output, and writes to it after the first.
    std::size_t closes = 0, writes_after_close = 0;
};

// Takes the bytes typed. Runs the dialogue on them, as from a terminal: a
// read gives at most one line, up to and including its line feed, and
// after the last byte every read gives the end. The bytes a read asks for
// beyond those it gets stay poisoned for AddressSanitizer until the next
// read, so that the program touching a byte it was not given is an error.
// Returns what the run wrote on standard output and standard error, its
// status and its reads after the end.
Run run(std::string_view input);

}  // namespace in_process

#endif
