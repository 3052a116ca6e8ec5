// The program's standard streams, through the system's own calls: read(2)
// and write(2), or _read and WriteFile on Windows, with no C or C++ stream
// in between.
//
// put_text(s), put_bytes(s) and put_number(v) collect the output in a
// buffer of the program's own; flush() sends it. A person sees every prompt
// because the dialogue flushes before each read (receive below), and a
// piped batch pays one write a buffer.
//
// receive(data, n) reads up to n > 0 bytes of standard input into data and
// returns how many, 0 at the end, or -1 with errno set. A read that a signal
// interrupts is retried, and an input the parent left non-blocking is
// waited for; a real error, EAGAIN from an input that cannot be waited
// for, or a wait that fails returns -1, with the errno of the call that
// failed. An input that is not left non-blocking cannot be waited for, nor
// can a regular file or a block device, which select calls ready at once:
// either may answer EAGAIN for ever.
//
// flush() sends every byte collected. A write that a signal interrupts, or
// that takes only part, goes on with the rest; an output left non-blocking
// is waited for. A write that fails, a write that takes nothing (it would
// take nothing again), EAGAIN from an output that cannot be waited for (as
// for receive), or a wait that fails, ends the process at once with status
// 1, after the line on standard error: the program never runs on with
// nowhere to write.
//
// finish(status, input_error) sends all that is collected and closes
// standard output, where a file system may report at last a write that it
// could not store; only then does it write on standard error, so that an
// unwritable standard error costs standard output nothing, and a parent
// that reads standard output to its end while standard error is full does
// not wait for ever. On Windows a standard output whose handle is standard
// error's too is not closed, which would close both: a disk file's is
// flushed instead, and another's left as it is. input_error is
// 0, or the errno of the read that ended the input. It writes a line for
// each stream that failed, the input's first, and returns status when none
// did, 1 otherwise.
//
// Each line on standard error reads "nianli: ", what failed, ": " and the
// system's reason, in English as in the C locale.
//
// On Windows each line feed of put_text goes out as CR LF, and the input is
// read in text mode: CR LF comes as a line feed, and a Ctrl-Z (byte 0x1A)
// is the end. A pipe left non-blocking (PIPE_NOWAIT) cannot be waited for
// there: it is tried again after a pause, in either direction.
#ifndef NIANLI_STREAMS_H
#define NIANLI_STREAMS_H

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

std::ptrdiff_t receive(char* data, std::size_t n);
void flush();
int finish(int status, int input_error);

// The output not yet sent: buf[0] up to buf[len].
struct Output {
    char buf[1 << 16];
    std::size_t len;
};
extern Output output;

// Takes bytes of at most sizeof output.buf, and collects them as they are,
// line feeds included. Inline, for the texts of a page are many and short.
inline void put_bytes(std::string_view s) {
    if (s.size() > sizeof output.buf - output.len)
        flush();
    std::memcpy(output.buf + output.len, s.data(), s.size());
    output.len += s.size();
}

// Takes a text and collects it with each line feed as the platform's line
// end: CR LF on Windows, whose WriteFile passes bytes as they are, a line
// feed elsewhere.
#ifdef _WIN32
void put_text(std::string_view s);
#else
inline void put_text(std::string_view s) {
    put_bytes(s);
}
#endif

// Collects v in plain decimal, a minus sign before a negative value.
inline void put_number(std::int64_t v) {
    char digits[20];  // 2^63 has 19 digits, and one for the sign
    put_bytes({digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits)});
}

#endif
