#include "run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace check {

namespace fs = std::filesystem;

namespace {

// Temporary files, removed at exit.
struct Temps {
    std::vector<std::string> names;
    ~Temps() {
        for (const auto& n : names)
            ::unlink(n.c_str());
    }
} temps;

std::string slurp(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

const std::string& out_file() {
    static const std::string name = tempname("out");
    return name;
}

// The child has not ended yet (it is not reaped here).
bool running(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

void pause_us(long us) {
    const timespec t{0, us * 1000};
    ::nanosleep(&t, nullptr);
}

// Pauses between two looks at the program: short at first, as it usually
// answers at once, then longer, so that watching it costs little.
struct Backoff {
    long us = 10;
    void pause() {
        pause_us(us);
        us = std::min(us * 2, 2000L);
    }
};

// Starts program with standard input in, standard output to out_file() and
// standard error to err_file; an alarm (which outlives exec) kills it after
// timeout seconds. Returns once it has exec'd: until then the child is a
// copy of this checker, whose memory must not be taken for the program's.
pid_t start(const std::string& program, int in, const std::string& err_file, unsigned timeout) {
    int exec_fds[2];  // closed by the child's exec
    if (::pipe2(exec_fds, O_CLOEXEC) != 0)
        die(std::string("pipe: ") + std::strerror(errno));
    const pid_t pid = ::fork();
    if (pid < 0)
        die(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        const int out = ::open(out_file().c_str(), O_WRONLY | O_TRUNC);
        const int err = ::open(err_file.c_str(), O_WRONLY | O_TRUNC);
        if (out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(126);
        ::signal(SIGPIPE, SIG_DFL);
        ::alarm(timeout);
        char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
        ::execv(program.c_str(), argv);
        ::_exit(127);
    }
    ::close(exec_fds[1]);
    char ignored;
    while (::read(exec_fds[0], &ignored, 1) < 0 && errno == EINTR) {
    }
    ::close(exec_fds[0]);
    return pid;
}

// Waits for the program to end and collects its run.
void finish(pid_t pid, const std::string& err_file, std::chrono::steady_clock::time_point started, Run& r) {
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (WIFEXITED(raw))
        r.status = WEXITSTATUS(raw);
    else if (WIFSIGNALED(raw))
        r.signal = WTERMSIG(raw);
    r.out = slurp(out_file());
    r.err = slurp(err_file);
}

// Writes all of bytes to fd; false when the reader has gone.
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The number /proc/PID/syscall gives a process blocked in read().
#if defined(__linux__) && defined(__x86_64__)
constexpr std::string_view read_call = "0";
#elif defined(__linux__) && defined(__aarch64__)
constexpr std::string_view read_call = "63";
#else
constexpr std::string_view read_call = "";  // no way here to see a wait
#endif

// Waits until the program blocks reading its standard input; false when it
// ends first, or has not waited after 10 s. Where that cannot be seen the
// check cannot be made: it says so and stops, rather than pass.
bool waiting(pid_t pid) {
    if (read_call.empty())
        die("cannot see here when the program waits for input (needs /proc/PID/syscall: Linux on x86-64 or AArch64)");
    // A process on its way out may not tell for a moment; one that never
    // tells cannot be watched.
    int unread = 0;
    Backoff backoff;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until && running(pid)) {
        std::ifstream f("/proc/" + std::to_string(pid) + "/syscall");
        std::string call, fd;
        if (!(f >> call >> fd)) {
            if (++unread == 1000)
                die("cannot read /proc/" + std::to_string(pid) + "/syscall, so cannot see when the program waits");
        } else if (call == read_call && fd == "0x0") {  // read(0, ...)
            return true;
        } else {
            unread = 0;
        }
        backoff.pause();
    }
    return false;
}

// The peak memory of the running program pid in KiB, as its own address
// space counts it; 0 once it has ended.
long peak_kb(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

}  // namespace

void die(const std::string& what) {
    std::cerr << "nianli-check: " << what << "\n";
    std::exit(2);
}

std::string tempname(const char* what, bool keep) {
    std::string name =
        (fs::temp_directory_path() / ("nianli-check-" + std::to_string(::getpid()) + "-" + what + "-XXXXXX")).string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        die(std::string("mkstemp: ") + std::strerror(errno));
    ::close(fd);
    if (!keep)
        temps.names.push_back(name);
    return name;
}

void spit(const std::string& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Run run(const std::string& program, std::string_view file_input, const Feeder& feed, unsigned timeout) {
    static const std::string in_file = tempname("in"), err_file = tempname("err");
    out_file();  // made here, not in the child
    int in = -1, to_program = -1;
    if (feed) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            die(std::string("pipe: ") + std::strerror(errno));
        in = fds[0], to_program = fds[1];
    } else {
        spit(in_file, file_input);
        in = ::open(in_file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = start(program, in, err_file, timeout);
    ::close(in);
    Run r;
    if (feed) {
        feed(to_program, pid, r);
        if (to_program >= 0)
            ::close(to_program);
    }
    finish(pid, err_file, started, r);
    return r;
}

Feeder all_at_once(std::string_view input) {
    return [input](int& fd, pid_t, Run&) { write_all(fd, input); };
}

Feeder byte_by_byte(std::string_view input) {
    return [input](int& fd, pid_t pid, Run& r) {
        for (std::size_t at = 0; at < input.size(); ++at) {
            if (::write(fd, &input[at], 1) != 1)
                return;
            int pending = 1;
            Backoff backoff;
            while (::ioctl(fd, FIONREAD, &pending) == 0 && pending > 0 && running(pid))
                backoff.pause();
            if (input[at] == '\n' && waiting(pid))
                r.waits.push_back({at + 1, slurp(out_file())});
        }
    };
}

Feeder made_on_the_fly(std::string_view prefix, std::string_view filler, std::size_t bytes, std::string_view suffix) {
    return [=](int& fd, pid_t pid, Run& r) {
        std::string chunk;
        while (chunk.size() < (std::size_t{1} << 16))
            chunk += filler;
        bool open = write_all(fd, prefix);
        for (std::size_t left = bytes; open && left > 0;) {
            const std::size_t n = std::min(left, chunk.size());
            open = write_all(fd, std::string_view(chunk).substr(0, n));
            left -= n;
            r.peak_kb = std::max(r.peak_kb, peak_kb(pid));
        }
        if (open)
            write_all(fd, suffix);
        ::close(fd);
        fd = -1;
        while (running(pid)) {
            r.peak_kb = std::max(r.peak_kb, peak_kb(pid));
            pause_us(1000);
        }
    };
}

std::string describe(const Run& r) {
    if (r.signal == SIGALRM)
        return "hang (killed after the time limit)";
    if (r.signal != 0)
        return std::string("killed by signal ") + std::to_string(r.signal) + " (" + strsignal(r.signal) + ")";
    return "status " + std::to_string(r.status);
}

}  // namespace check
