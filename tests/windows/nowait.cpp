// Runs a command line with one of its standard streams as a Windows parent
// may leave it, for the checks under Wine:
//
//   nianli-nowait.exe input "COMMAND LINE" [BYTES]
//       standard input a pipe left non-blocking (PIPE_NOWAIT), empty for
//       2 s, then given BYTES (\n stands for a line feed, \r for a
//       carriage return, \\ for a backslash) and closed
//   nianli-nowait.exe output "COMMAND LINE"
//       standard output a pipe of 4 KiB left non-blocking, read nothing for
//       2 s, then 512 bytes every 10 ms, what it gives copied to this
//       program's standard output
//   nianli-nowait.exe readend "COMMAND LINE"
//       standard output the read end of a pipe, which cannot be written
//   nianli-nowait.exe disconnected "COMMAND LINE" [BYTES]
//       standard input a named pipe that gives BYTES, and then, after 1 s,
//       is disconnected by its server
//
// The other streams are this program's own. It exits with the command's
// status, after the line "cpu N ms" on its standard error: the processor
// time the command used, so that a wait that spins shows. It exits with 2
// when it cannot do what it was asked.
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

bool nowait(HANDLE h) {
    DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
    return SetNamedPipeHandleState(h, &mode, nullptr, nullptr) != 0;
}

// Takes a process or a thread and GetProcessTimes or GetThreadTimes.
// Returns the processor time it used, in ms, or 0 when it cannot be told.
// Wine tells a process's time to that process alone, but a thread's to
// anyone: the command's time is the larger of its process's and its main
// thread's, which on Windows is never more than its process's.
ULONGLONG cpu_ms(HANDLE h, BOOL(WINAPI* times)(HANDLE, FILETIME*, FILETIME*, FILETIME*, FILETIME*)) {
    FILETIME created, ended, kernel, user;
    if (!times(h, &created, &ended, &kernel, &user))
        return 0;
    const auto ticks = [](FILETIME t) { return (ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) / 10000;
}

int fail(const char* what) {
    std::fprintf(stderr, "nowait: %s (%lu)\n", what, static_cast<unsigned long>(GetLastError()));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: nianli-nowait.exe input|output|readend|disconnected \"COMMAND LINE\" [BYTES]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string bytes = unescaped(argc == 4 ? argv[3] : "");
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // ours: this program's end of the stream it arranges; theirs: the
    // command's, closed here once the command has it.
    HANDLE ours = nullptr, theirs = nullptr;
    if (mode == "input" || mode == "output" || mode == "readend") {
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
    } else {
        std::fprintf(stderr, "nowait: no mode %s\n", argv[1]);
        return 2;
    }

    PROCESS_INFORMATION pi;
    if (!CreateProcessA(nullptr, argv[2], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "nowait: cannot start %s (%lu)\n", argv[2], static_cast<unsigned long>(GetLastError()));
        return 2;
    }
    CloseHandle(theirs);
    if (mode == "input") {
        Sleep(2000);
        write_all(ours, bytes);
        CloseHandle(ours);
    } else if (mode == "output") {
        const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
        char buf[512];
        DWORD got = 0;
        // Full for 2 s first, as the input stays empty, so that a wait that
        // spins shows in the processor time.
        Sleep(2000);
        while (Sleep(10), ReadFile(ours, buf, sizeof buf, &got, nullptr) && got > 0)
            if (!write_all(out, std::string(buf, got)))
                break;
        CloseHandle(ours);
    } else if (mode == "disconnected") {
        write_all(ours, bytes);
        Sleep(1000);
        DisconnectNamedPipe(ours);
        CloseHandle(ours);
    }
    DWORD status = 2;
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, &status);
    std::fprintf(stderr, "cpu %llu ms\n", std::max(cpu_ms(pi.hProcess, GetProcessTimes), cpu_ms(pi.hThread, GetThreadTimes)));
    if (mode == "readend")
        CloseHandle(ours);
    return static_cast<int>(status);
}
