// Runs the command line it is given with its standard input a pipe left
// non-blocking (PIPE_NOWAIT) that stays empty, its standard output and
// error this program's, and exits with its status.
//
//   nianli-nowait.exe "COMMAND LINE"
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE r, w;
    DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT, status = 2;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    if (argc != 2 || !CreatePipe(&r, &w, &inherit, 4096) || !SetHandleInformation(w, HANDLE_FLAG_INHERIT, 0) ||
        !SetNamedPipeHandleState(r, &mode, nullptr, nullptr))
        return 2;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = r;
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    if (!CreateProcessA(nullptr, argv[1], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "nowait: cannot start %s (%lu)\n", argv[1], static_cast<unsigned long>(GetLastError()));
        return 2;
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, &status);
    return static_cast<int>(status);
}
