/* Runs the command line it is given with its standard input a pipe left
 * non-blocking (PIPE_NOWAIT) that stays empty, its standard output and
 * error this program's, and exits with its status.
 *
 *   nowait.exe "COMMAND LINE"
 */
#include <windows.h>
#include <stdio.h>

int main(int argc, char** argv) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    HANDLE r, w;
    DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT, status = 2;
    STARTUPINFOA si = {sizeof si};
    PROCESS_INFORMATION pi;
    if (argc != 2 || !CreatePipe(&r, &w, &inherit, 4096) || !SetHandleInformation(w, HANDLE_FLAG_INHERIT, 0) ||
        !SetNamedPipeHandleState(r, &mode, NULL, NULL))
        return 2;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = r;
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    if (!CreateProcessA(NULL, argv[1], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi)) {
        fprintf(stderr, "nowait: cannot start %s (%lu)\n", argv[1], (unsigned long)GetLastError());
        return 2;
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, &status);
    return (int)status;
}
