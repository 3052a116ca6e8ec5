// The standard streams through the system's calls (streams.h states what
// each function does and when it fails).
#include "streams.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The platform's line end.
#ifdef _WIN32
constexpr std::string_view eol = "\r\n";
#else
constexpr std::string_view eol = "\n";
#endif

// For each system: send(fd, data, n) writes all n bytes to descriptor fd,
// 1 or 2, and returns 0, or the errno of what stopped it; a write that
// takes nothing of n > 0 bytes would do so for ever, and counts as a full
// device, as gnulib's full_write has it. close_output() closes standard
// output (on Windows, unless its handle is standard error's too) and
// returns 0, or the errno of what failed.
#ifdef _WIN32
// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr DWORD disk_quota_exceeded = 1295;

// Takes a system error of a read, a write or a close. Returns the errno
// whose text says what happened, so that the line on standard error reads
// as it does elsewhere for the same mishap; EIO for any error not named.
int errno_from_win32(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:  // the wrong end of a pipe, as Linux's EBADF for it
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_BROKEN_PIPE:         // the reader has gone
    case ERROR_NO_DATA:             // a write to a pipe being closed
    case ERROR_PIPE_NOT_CONNECTED:  // a named pipe whose server has disconnected it
        return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case disk_quota_exceeded:
        return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_NO_SYSTEM_RESOURCES:
    case ERROR_NONPAGED_SYSTEM_RESOURCES:
    case ERROR_PAGED_SYSTEM_RESOURCES:
    case ERROR_WORKING_SET_QUOTA:
    case ERROR_PAGEFILE_QUOTA:
    case ERROR_NOT_ENOUGH_QUOTA:
        return ENOMEM;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_LOCK_VIOLATION:  // a range another process has locked
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_OPERATION_ABORTED:  // the call cancelled
        return EINTR;
    case ERROR_DEV_NOT_EXIST:  // a network share or a device gone
    case ERROR_DEVICE_REMOVED:
        return ENXIO;
    case ERROR_INVALID_FUNCTION:  // a device that cannot do it
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    default:
        return EIO;
    }
}

// Takes descriptor 0, 1 or 2. Returns its handle: for 0 the C runtime's,
// which _read reads.
HANDLE handle(int fd) {
    if (fd == 0)
        return reinterpret_cast<HANDLE>(_get_osfhandle(0));
    return GetStdHandle(fd == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// True when h is a pipe left non-blocking (PIPE_NOWAIT), which a read finds
// empty with ERROR_NO_DATA and a write finds full by taking nothing, and
// which nothing in Windows waits for.
bool nowait_pipe(HANDLE h) {
    DWORD state = 0;
    return GetFileType(h) == FILE_TYPE_PIPE &&
           GetNamedPipeHandleState(h, &state, nullptr, nullptr, nullptr, nullptr, 0) && (state & PIPE_NOWAIT) != 0;
}

// The pause before the next try at a PIPE_NOWAIT pipe: Sleep for pause ms,
// then double it up to 32 ms. A long wait then costs some thirty wakings a
// second, next to nothing of the processor, and a pipe that fills and
// empties quickly is tried again soon.
void rest(DWORD& pause) {
    Sleep(pause);
    pause = std::min<DWORD>(2 * pause, 32);
}

// WriteFile passes the bytes to a console as they are, for it to show in
// its own code page; the C runtime's console writes would decode them again
// in the ANSI code page first. A write that takes nothing is no full device
// when it is a PIPE_NOWAIT pipe's, whose reader may yet make room; such a
// pipe may take nothing of a write larger than the room it has, so halves
// are tried before each pause.
int send(int fd, const char* data, std::size_t n) {
    const HANDLE h = handle(fd);
    DWORD pause = 1;
    std::size_t size = n;  // the bytes to try
    bool polled = false;   // h is known to be a PIPE_NOWAIT pipe
    while (n > 0) {
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>({size, n, std::size_t{1} << 30}));
        DWORD done = 0;
        if (!WriteFile(h, data, asked, &done, nullptr))
            return errno_from_win32(GetLastError());
        if (done > 0) {
            data += done;
            n -= done;
            pause = 1;
            size = n;
        } else if (!polled && !(polled = nowait_pipe(h))) {
            return ENOSPC;
        } else if (asked > 1) {
            size = asked / 2;
        } else {
            rest(pause);
            size = n;
        }
    }
    return 0;
}

// A parent may pass one handle as both standard output and standard error
// (CPython's stderr=STDOUT does): closing it would close standard error
// too, and the line that follows would be lost. That handle is flushed
// instead, and only when it is a disk file's, where a flush reports a write
// the disk could not store: a pipe's flush waits until its reader has read
// everything, and that reader may be waiting for the program to end.
int close_output() {
    const HANDLE h = handle(1);
    if (h != handle(2))
        return CloseHandle(h) ? 0 : errno_from_win32(GetLastError());
    return GetFileType(h) != FILE_TYPE_DISK || FlushFileBuffers(h) ? 0 : errno_from_win32(GetLastError());
}
#else
enum class Ready { to_read, to_write };

// Takes descriptor fd, which has just answered EAGAIN. Returns 0 when
// select can wait for it: it is left non-blocking, and it is neither a
// regular file nor a block device, which select calls ready at once.
// Otherwise EAGAIN, for a descriptor that may answer it again at once (a
// blocking socket whose timeout ran out, a file system that says so), so
// that waiting would spin for ever; or the errno of an fcntl or an fstat
// that failed.
int waitable(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0)
        return errno;
    if ((flags & O_NONBLOCK) == 0)
        return EAGAIN;
    struct stat st;
    if (fstat(fd, &st) != 0)
        return errno;
    return S_ISREG(st.st_mode) || S_ISBLK(st.st_mode) ? EAGAIN : 0;
}

// Takes descriptor fd, which has just answered EAGAIN to a read (to_read)
// or a write (to_write). Returns 0 once fd is ready for it, or an errno:
// waitable's when select cannot wait for fd, otherwise that of a wait that
// failed. A wait that a signal interrupts is begun again. select, not
// poll: poll refuses more descriptors than RLIMIT_NOFILE allows, so under
// `ulimit -n 0` it fails at once where select waits.
int wait_until(int fd, Ready ready) {
    if (const int error = waitable(fd))
        return error;
    for (;;) {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        fd_set* const readable = ready == Ready::to_read ? &set : nullptr;
        if (select(fd + 1, readable, readable ? nullptr : &set, nullptr, nullptr) >= 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

int send(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        const ssize_t done = write(fd, data, n);
        if (done > 0) {
            data += done;
            n -= static_cast<std::size_t>(done);
        } else if (done == 0) {
            return ENOSPC;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (const int error = wait_until(fd, Ready::to_write))
                return error;
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

// After EINTR the descriptor is gone on Linux, and closing it again could
// close another's: only a real error counts.
int close_output() {
    return close(1) == 0 || errno == EINTR ? 0 : errno;
}
#endif

// Takes an errno and room for a text. Returns the system's reason for
// error in English, as strerror gives it in the C locale, which the
// program never leaves: glibc's strerrordesc_np gives the text without the
// locale machinery that strerror brings to translate it, but nothing for a
// number it has no text for, which strerror calls "Unknown error N".
std::string_view reason(int error, char (&room)[32]) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 32)
    if (const char* text = strerrordesc_np(error))
        return text;
    constexpr std::string_view unknown = "Unknown error ";
    std::memcpy(room, unknown.data(), unknown.size());
    char* const end = std::to_chars(room + unknown.size(), room + sizeof room, error).ptr;
    return {room, static_cast<std::size_t>(end - room)};
#else
    static_cast<void>(room);
    return std::strerror(error);
#endif
}

// Writes one line on standard error: "nianli: ", what, ": " and the reason
// for error.
void complain(std::string_view what, int error) {
    char line[256], room[32];
    std::size_t n = 0;
    for (std::string_view part : {std::string_view("nianli: "), what, std::string_view(": "), reason(error, room), eol}) {
        part = part.substr(0, sizeof line - n);
        std::memcpy(line + n, part.data(), part.size());
        n += part.size();
    }
    send(2, line, n);
}

}  // namespace

// Zero, as any object of static storage: in the zeroed pages the system
// gives, not in the file. (An inline variable would be stored in the file
// on Windows, where a shared definition's zeros take room.)
Output output;

#ifdef _WIN32
// The program writes its own CR LF.
void put_text(std::string_view s) {
    for (std::size_t lf; (lf = s.find('\n')) != std::string_view::npos; s.remove_prefix(lf + 1)) {
        put_bytes(s.substr(0, lf));
        put_bytes(eol);
    }
    put_bytes(s);
}

// The system's error, where the C runtime's _read met one, says more than
// the errno it maps it to (ERROR_PIPE_NOT_CONNECTED is EINVAL there); an
// error of the runtime's own, such as a descriptor not open, leaves none.
std::ptrdiff_t receive(char* data, std::size_t n) {
    for (DWORD pause = 1;; rest(pause)) {
        SetLastError(0);
        const int got = _read(0, data, static_cast<unsigned>(n));
        if (got >= 0)
            return got;
        const DWORD error = GetLastError();
        if (error == ERROR_NO_DATA && nowait_pipe(handle(0)))
            continue;  // empty for now
        if (error != 0)
            errno = errno_from_win32(error);
        return -1;
    }
}
#else
std::ptrdiff_t receive(char* data, std::size_t n) {
    for (;;) {
        const ssize_t got = read(0, data, n);
        if (got >= 0)
            return got;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            errno = wait_until(0, Ready::to_read);
        else if (errno == EINTR)
            errno = 0;
        if (errno != 0)
            return -1;
    }
}
#endif

void flush() {
    if (const int error = send(1, output.buf, output.len)) {
        complain("cannot write standard output", error);
        std::_Exit(1);
    }
    output.len = 0;
}

int finish(int status, int input_error) {
    int output_error = send(1, output.buf, output.len);
    output.len = 0;
    if (output_error == 0)
        output_error = close_output();
    if (input_error != 0)
        complain("cannot read standard input", input_error);
    if (output_error != 0)
        complain("cannot write standard output", output_error);
    return input_error != 0 || output_error != 0 ? 1 : status;
}
