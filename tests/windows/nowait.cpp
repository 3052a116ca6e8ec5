// Runs a command line with one of its standard streams as a Windows parent
// may leave it, for the checks under Wine:
//
//   nianli-nowait.exe input "COMMAND LINE" [BYTES]
//       standard input a pipe left non-blocking (PIPE_NOWAIT), empty for
//       6 s from the command's first output, then given BYTES (\n stands
//       for a line feed, \r for a carriage return, \\ for a backslash)
//       and closed; standard output a pipe, read by this program
//   nianli-nowait.exe output "COMMAND LINE"
//       standard output a pipe of 4 KiB left non-blocking, read nothing for
//       3 s from the command's first output, then 512 bytes every 10 ms
//   nianli-nowait.exe output-poll "COMMAND LINE"
//       the same, but every 10 ms the reader asks how much the pipe holds
//       (PeekNamedPipe) and reads that: it never waits in a read, where a
//       waiting read takes a write the pipe has no room for
//   nianli-nowait.exe readend "COMMAND LINE"
//       standard output the read end of a pipe, which cannot be written
//   nianli-nowait.exe disconnected "COMMAND LINE" [BYTES]
//       standard input a named pipe that gives BYTES, and then, after 1 s,
//       is disconnected by its server
//   nianli-nowait.exe shared "COMMAND LINE" [FILE]
//       no standard input; standard output and standard error one handle,
//       as CPython's stderr=STDOUT leaves them: a pipe, read only once the
//       command has ended, or the file FILE, made anew
//
// What the command writes on a pipe that this program reads is copied to
// this program's standard output; its other streams are this program's
// own. It exits with the command's status, after lines on its standard
// error: "cpu N ms", the processor time the command used; for input and
// output, "waiting cpu N ms", what it used while it waited for the pipe
// (from its first output to the end of the pause), which is near nothing
// when the wait sleeps and grows with the pause when it spins; for input,
// "answer N ms", the time from the input's arrival to the command's next
// output. It exits with 2 when it cannot do what it was asked.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Takes BYTES as given on the command line. Returns them with their escapes
// replaced.
std::string unescaped(const char* s) {
    std::string bytes;
    for (; *s != '\0'; ++s) {
        if (*s == '\\' && (s[1] == 'n' || s[1] == 'r' || s[1] == '\\')) {
            ++s;
            bytes += *s == 'n' ? '\n' : *s == 'r' ? '\r' : '\\';
        } else {
            bytes += *s;
        }
    }
    return bytes;
}

// Writes all of bytes to h. False when a write fails.
bool write_all(HANDLE h, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        DWORD done = 0;
        if (!WriteFile(h, bytes.data() + at, static_cast<DWORD>(bytes.size() - at), &done, nullptr))
            return false;
        at += done;
    }
    return true;
}

// Copies what h gives, until its end, to this program's standard output.
// False when a read or a write fails other than at the end.
bool copy_all(HANDLE h) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0)
        if (!write_all(out, std::string(buf, got)))
            return false;
    return GetLastError() == ERROR_BROKEN_PIPE || got == 0;
}

// Takes the read end of a pipe. Returns how many bytes it holds, 0 also
// when it is empty and its writer has gone.
DWORD held(HANDLE h) {
    DWORD avail = 0;
    return PeekNamedPipe(h, nullptr, 0, nullptr, &avail, nullptr) ? avail : 0;
}

// Takes the read end of a pipe, and copies all it holds now, without
// waiting, to this program's standard output. False when the pipe has
// ended (its writer gone, nothing left) or a write fails.
bool copy_held(HANDLE h) {
    DWORD avail = 0;
    if (!PeekNamedPipe(h, nullptr, 0, nullptr, &avail, nullptr))
        return false;
    char buf[4096];
    DWORD got = 0;
    while (avail > 0 && ReadFile(h, buf, std::min<DWORD>(avail, sizeof buf), &got, nullptr) && got > 0) {
        if (!write_all(GetStdHandle(STD_OUTPUT_HANDLE), std::string(buf, got)))
            return false;
        avail -= got;
    }
    return true;
}

bool nowait(HANDLE h) {
    DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
    return SetNamedPipeHandleState(h, &mode, nullptr, nullptr) != 0;
}

// Takes a process or a thread and GetProcessTimes or GetThreadTimes.
// Returns the processor time it used, in ms, or 0 when it cannot be told.
ULONGLONG cpu_ms(HANDLE h, BOOL(WINAPI* times)(HANDLE, FILETIME*, FILETIME*, FILETIME*, FILETIME*)) {
    FILETIME created, ended, kernel, user;
    if (!times(h, &created, &ended, &kernel, &user))
        return 0;
    const auto ticks = [](FILETIME t) { return (ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) / 10000;
}

// Takes the command. Returns the processor time it has used so far, in ms.
// Wine tells a process's time to that process alone, but a thread's to
// anyone, while it runs too: the command's time is the larger of its
// process's and its main thread's, which on Windows is never more than its
// process's.
ULONGLONG cpu_ms(const PROCESS_INFORMATION& pi) {
    return std::max(cpu_ms(pi.hProcess, GetProcessTimes), cpu_ms(pi.hThread, GetThreadTimes));
}

int fail(const char* what) {
    std::fprintf(stderr, "nowait: %s (%lu)\n", what, static_cast<unsigned long>(GetLastError()));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: nianli-nowait.exe input|output|output-poll|readend|disconnected|shared \"COMMAND LINE\" [BYTES | FILE]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string bytes = unescaped(argc == 4 && mode != "shared" ? argv[3] : "");
    const bool output = mode == "output" || mode == "output-poll";
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // ours: this program's end of the stream it arranges; theirs: the
    // command's, closed here once the command has it. read, written: the
    // ends of the pipe of the command's standard output that this program
    // reads, where it reads one.
    HANDLE ours = nullptr, theirs = nullptr, read = nullptr, written = nullptr;
    if (mode == "input" || output || mode == "readend") {
        HANDLE r, w;
        if (!CreatePipe(&r, &w, &inherit, 4096))
            return fail("cannot make a pipe");
        const bool in = mode == "input";
        ours = in ? w : r;
        theirs = in ? r : w;
        if (mode == "readend")
            std::swap(ours, theirs);
        if (!SetHandleInformation(ours, HANDLE_FLAG_INHERIT, 0) || (mode != "readend" && !nowait(theirs)))
            return fail("cannot set the pipe's mode");
        (in ? si.hStdInput : si.hStdOutput) = theirs;
        if (output)
            read = ours;
    } else if (mode == "disconnected") {
        char name[64];
        std::snprintf(name, sizeof name, "\\\\.\\pipe\\nianli-nowait-%lu", static_cast<unsigned long>(GetCurrentProcessId()));
        ours = CreateNamedPipeA(name, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
        if (ours == INVALID_HANDLE_VALUE)
            return fail("cannot make a named pipe");
        theirs = CreateFileA(name, GENERIC_READ, 0, &inherit, OPEN_EXISTING, 0, nullptr);
        if (theirs == INVALID_HANDLE_VALUE)
            return fail("cannot open the named pipe");
        if (!ConnectNamedPipe(ours, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED)
            return fail("cannot connect the named pipe");
        si.hStdInput = theirs;
    } else if (mode == "shared") {
        if (argc == 4) {
            theirs = CreateFileA(argv[3], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
            if (theirs == INVALID_HANDLE_VALUE)
                return fail("cannot make the file");
        } else if (!CreatePipe(&ours, &theirs, &inherit, 0) || !SetHandleInformation(ours, HANDLE_FLAG_INHERIT, 0)) {
            return fail("cannot make a pipe");
        }
        si.hStdInput = nullptr;
        si.hStdOutput = si.hStdError = theirs;
    } else {
        std::fprintf(stderr, "nowait: no mode %s\n", argv[1]);
        return 2;
    }
    if (mode == "input") {
        if (!CreatePipe(&read, &written, &inherit, 0) || !SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0))
            return fail("cannot make a pipe");
        si.hStdOutput = written;
    }

    PROCESS_INFORMATION pi;
    if (!CreateProcessA(nullptr, argv[2], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "nowait: cannot start %s (%lu)\n", argv[2], static_cast<unsigned long>(GetLastError()));
        return 2;
    }
    CloseHandle(theirs);
    if (written != nullptr)
        CloseHandle(written);
    // The wait begins with the command's first output, which it writes
    // before its first read: the processor time of its start is not the
    // wait's.
    ULONGLONG waiting = 0;
    if (mode == "input") {
        while (held(read) == 0 && WaitForSingleObject(pi.hProcess, 1) == WAIT_TIMEOUT) {
        }
        const ULONGLONG from = cpu_ms(pi);
        Sleep(6000);
        waiting = cpu_ms(pi) - from;
        copy_held(read);
        write_all(ours, bytes);
        const ULONGLONG sent = GetTickCount64();
        CloseHandle(ours);
        while (held(read) == 0 && WaitForSingleObject(pi.hProcess, 1) == WAIT_TIMEOUT) {
        }
        std::fprintf(stderr, "answer %llu ms\n", GetTickCount64() - sent);
        copy_all(read);
    } else if (output) {
        // Full for 3 s, as the input stays empty, so that a wait that spins
        // shows in the processor time.
        while (held(read) == 0 && WaitForSingleObject(pi.hProcess, 1) == WAIT_TIMEOUT) {
        }
        const ULONGLONG from = cpu_ms(pi);
        Sleep(3000);
        waiting = cpu_ms(pi) - from;
        const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
        char buf[512];
        DWORD got = 0;
        if (mode == "output") {
            while (Sleep(10), ReadFile(read, buf, sizeof buf, &got, nullptr) && got > 0)
                if (!write_all(out, std::string(buf, got)))
                    break;
        } else {
            while (Sleep(10), copy_held(read)) {
            }
        }
        CloseHandle(read);
    } else if (mode == "disconnected") {
        write_all(ours, bytes);
        Sleep(1000);
        DisconnectNamedPipe(ours);
        CloseHandle(ours);
    }
    DWORD status = 2;
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, &status);
    // Read only now, so that a command that waits for its reader before it
    // ends would hang.
    if (mode == "shared" && ours != nullptr)
        copy_all(ours);
    std::fprintf(stderr, "cpu %llu ms\n", cpu_ms(pi));
    if (mode == "input" || output)
        std::fprintf(stderr, "waiting cpu %llu ms\n", waiting);
    if (mode == "readend")
        CloseHandle(ours);
    return static_cast<int>(status);
}
