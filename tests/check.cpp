// nianli-check: runs the program as a user or a script does, through files
// and pipes, and checks what must hold for every input whatever its bytes.
// This list is where those properties are stated; the in-process fuzz target
// (fuzz/target.cpp) checks those that a run inside its process shows.
//   1. The program ends by itself within the time limit, with status 0 or 1.
//   2. It writes nothing on standard error, where the sanitizers report and
//      the program itself only when a stream fails.
//   3. The run follows the input rules (input_rules.h): the output ends with
//      the closing line, and the status and the counts of menus, prompts,
//      wrong-number texts and closing lines are those the rules predict. So
//      a choice 5 read at the menu ends the run there with status 0, and the
//      end of input ends it with 0 at the menu and 1 inside a command.
//   4. The same input gives the same output and status again: from a file,
//      all at once through a pipe and, with --bytewise, one byte at a time.
//   5. Fed one byte at a time, whenever the program waits for input after a
//      line feed it has written all that the input so far calls for: the
//      whole output of that input alone but its closing line.
//   6. A run that stopped at the menu, given one more garbage line and "5",
//      writes what it wrote before, without the closing line, and ends with 0.
//   7. With --streams, huge inputs made on the fly end as the rules say, and
//      the program's peak memory stays far below their size.
//
// Usage:
//   nianli-check [--bytewise] PROGRAM PATH...
//       PATH is an input file, a transcript (.t: its input section), or a
//       directory of either (recursively; names beginning with "." or
//       README are skipped).
//   nianli-check --generate N [--seed S] [--bytewise] PROGRAM
//       N inputs made up of menu choices, command numbers, extremes, signs,
//       white space and garbage.
//   nianli-check --seeds OUTDIR TRANSCRIPT...
//       writes each transcript's input as a file of OUTDIR, for a fuzzer.
//   nianli-check --streams MBYTES PROGRAM
//       the huge inputs of property 7, MBYTES each.
//
// The texts are compared as GBK (NIANLI_CHARSET=UTF-8 for a UTF-8 build).
// Exit status: 0 when everything held, 1 when anything did not, 2 on misuse
// or where a property cannot be observed (the waits of property 5 need
// /proc/PID/syscall, Linux on x86-64 or AArch64).
#include "input_rules.h"
#include "transcript.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

[[noreturn]] void die(const std::string& what) {
    std::cerr << "nianli-check: " << what << "\n";
    std::exit(2);
}

const input_rules::Texts& texts() {
    const char* v = std::getenv("NIANLI_CHARSET");
    static const input_rules::Texts t(v && *v ? v : "GBK");
    return t;
}

// ---------------------------------------------------------------------------
// Files.

// Temporary files, removed at exit.
struct Temps {
    std::vector<std::string> names;
    ~Temps() {
        for (const auto& n : names)
            ::unlink(n.c_str());
    }
} temps;

std::string tempname(const char* what, bool keep = false) {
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

std::string slurp(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void spit(const std::string& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const std::string& out_file() {
    static const std::string name = tempname("out");
    return name;
}

// ---------------------------------------------------------------------------
// Running the program.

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

// The child has not ended yet (it is not reaped here).
bool running(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

void pause_us(long us) {
    const timespec t{0, us * 1000};
    ::nanosleep(&t, nullptr);
}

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

// Feeds a program's standard input through a pipe: gets the pipe's write
// end, which it may close early (then -1), the program's pid, and its run,
// to note what it sees.
using Feeder = std::function<void(int& to_program, pid_t, Run&)>;

// Runs program with its standard input a file holding file_input or, given
// feed, a pipe that feed writes; returns the run once the program has ended,
// by itself or by the alarm after timeout seconds.
Run run(const std::string& program, std::string_view file_input, const Feeder& feed, unsigned timeout = 10) {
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

Feeder all_at_once(std::string_view input) {
    return [input](int& fd, pid_t, Run&) { write_all(fd, input); };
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
// ends first. Where that cannot be seen the check cannot be made: it says so
// and stops, rather than pass.
bool waiting(pid_t pid) {
    if (read_call.empty())
        die("cannot see here when the program waits for input (needs /proc/PID/syscall: Linux on x86-64 or AArch64)");
    // A process on its way out may not tell for a moment; one that never
    // tells cannot be watched.
    int unread = 0;
    for (int tries = 0; tries < 100000 && running(pid); ++tries) {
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
        pause_us(50);
    }
    return false;
}

// One byte, then wait until the program has taken it. After a line feed,
// once it waits for more, what it has written so far is noted.
Feeder byte_by_byte(std::string_view input) {
    return [input](int& fd, pid_t pid, Run& r) {
        for (std::size_t at = 0; at < input.size(); ++at) {
            if (::write(fd, &input[at], 1) != 1)
                return;
            int pending = 1;
            while (::ioctl(fd, FIONREAD, &pending) == 0 && pending > 0 && running(pid))
                pause_us(20);
            if (input[at] == '\n' && waiting(pid))
                r.waits.push_back({at + 1, slurp(out_file())});
        }
    };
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

// A huge input, never held here: prefix, then bytes of filler made on the
// fly, then suffix; the program's peak memory is watched meanwhile.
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

// ---------------------------------------------------------------------------
// The properties, 1 to 6, over inputs.

struct Checker {
    std::string program;
    bool bytewise = false;
    std::size_t inputs = 0, failures = 0, runs = 0;

    void fail(const std::string& name, const std::string& what, const Run& r) {
        ++failures;
        std::cerr << "FAIL " << name << ": " << what << " [" << describe(r) << "]";
        if (!r.err.empty())
            std::cerr << "\n  stderr: " << r.err.substr(0, 4000);
        std::cerr << "\n";
    }

    Run go(std::string_view input, const Feeder& feed = nullptr) {
        ++runs;
        return run(program, input, feed);
    }

    // Checks one input; true when everything held.
    bool check(const std::string& name, const std::string& input) {
        ++inputs;
        const std::size_t before = failures;
        const input_rules::Texts& t = texts();
        const Run r = go(input);
        if (r.signal != 0 || (r.status != 0 && r.status != 1))
            fail(name, "did not end with status 0 or 1", r);
        if (!r.err.empty())
            fail(name, "wrote on standard error", r);
        for (const std::string& d : input_rules::differences(input, r.out, r.status, t))
            fail(name, d, r);

        std::vector<std::pair<const char*, Feeder>> again = {{"from the file again", nullptr},
                                                             {"through a pipe", all_at_once(input)}};
        if (bytewise)
            again.emplace_back("one byte at a time", byte_by_byte(input));
        for (const auto& [how, feed] : again) {
            const Run s = go(input, feed);
            if (s.out != r.out || s.status != r.status || s.signal != r.signal)
                fail(name, std::string("a different output or status ") + how, s);
            for (const auto& [taken, shown] : s.waits) {
                const std::string upto = go(std::string_view(input).substr(0, taken)).out;
                if (!upto.ends_with(t.closing) || shown != upto.substr(0, upto.size() - t.closing.size())) {
                    fail(name, "waiting for input after byte " + std::to_string(taken) + ", " +
                                   std::to_string(shown.size()) + " bytes written, not " +
                                   std::to_string(upto.size() - t.closing.size()), s);
                    break;
                }
            }
        }

        if (r.status == 0 && r.out.ends_with(t.choose + t.closing)) {
            const Run s = go(input + "\n@\n5\n");
            const std::string kept = r.out.substr(0, r.out.size() - t.closing.size());
            if (s.status != 0 || !s.out.starts_with(kept) || !s.out.ends_with(t.choose + t.closing))
                fail(name, "with a garbage line and 5 appended, not the same run ending with status 0", s);
        }
        return failures == before;
    }
};

// Pieces a user or a script might type, and worse.
std::string generate(std::mt19937_64& rng) {
    static const std::vector<std::string> numbers = {
        "0", "1", "2", "3", "4", "5", "6", "7", "-1", "+3", "2019", "2020", "1900", "2000", "13", "14", "12", "31",
        "29", "-3", "2147483647", "-2147483648", "2147483648", "-2147483649", "99999999999999999999", "0000000005",
        "+0", "-0", "007"};
    static const std::vector<std::string> junk = {
        "x", "-", "+", "--5", "+-1", "1.5", "1e3", "5x", "@", "\xA1\xF6", "\xC4\xEA", std::string(1, '\0'), "\x7f",
        "\xff", "\t", "\r\n", "\v", "\f", "  ", "\n", "\n\n", "2019-1-1", "- 5", "0x10"};
    std::string s;
    const int pieces = std::uniform_int_distribution<int>(0, 24)(rng);
    for (int i = 0; i < pieces; ++i) {
        const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
        if (kind < 6)
            s += numbers[rng() % numbers.size()];
        else if (kind < 8)
            s += junk[rng() % junk.size()];
        else if (kind == 8)
            s += static_cast<char>(rng() % 256);
        else
            s += std::string(rng() % 40, "0123456789"[rng() % 10]);
        const int sep = std::uniform_int_distribution<int>(0, 5)(rng);
        s += sep == 0 ? "" : sep < 4 ? " " : "\n";
    }
    if (rng() % 2)
        s += "5\n";
    return s;
}

// ---------------------------------------------------------------------------
// Property 7: huge inputs through a pipe.

int streams(const std::string& program, std::size_t mbytes) {
    const struct {
        const char* name;
        std::string prefix, filler, suffix;
        int status;
        std::size_t menus, wrongs, closings;
    } table[] = {
        {"a line of digits at the menu", "", "9", "\n5\n", 0, 2, 1, 1},
        {"a line of digits at the year prompt", "1\n", "1", "\n2019\n5\n", 0, 2, 1, 2},
        {"a line of zeros at the menu: 5 after them", "", "0", "5\n", 0, 1, 0, 1},
        {"white space, then 5", "", " \t\n\r\v\f", "5\n", 0, 1, 0, 1},
        {"white space inside the date report", "3 2019", "\n \t", "1 1\n5\n", 0, 2, 0, 2},
        {"white space to the end", "", "\n  ", "", 0, 1, 0, 1},
        {"bad characters on one line, then 5", "", std::string("x\0\xA1\xF6-+", 6), "\n5\n", 0, 2, 1, 1},
        {"bad characters to the end", "", std::string("\0", 1), "", 0, 2, 1, 1},
        {"bad characters at the month prompt", "2 2019", "@", "\n2019 2\n5\n", 0, 2, 1, 2},
    };
    const input_rules::Texts& t = texts();
    const long bound = 32 * 1024;  // KiB, far below one input: a buffer of the input would show
    int failures = 0;
    for (const auto& s : table) {
        const std::size_t bytes = (mbytes << 20) / s.filler.size() * s.filler.size();
        const Run r = run(program, "", made_on_the_fly(s.prefix, s.filler, bytes, s.suffix), 300);
        const auto [menus, wrongs, closings] = input_rules::count<3>(r.out, {t.title, t.wrong, t.closing});
        const bool ok = r.signal == 0 && r.status == s.status && r.err.empty() && r.out.ends_with(t.closing) &&
                        menus == s.menus && wrongs == s.wrongs && closings == s.closings && r.peak_kb > 0 &&
                        r.peak_kb <= bound;
        std::cout << (ok ? "ok   " : "FAIL ") << s.name << " (" << s.prefix.size() + bytes + s.suffix.size()
                  << " bytes): " << describe(r) << ", " << menus << " menus, " << wrongs << " wrong, peak memory "
                  << r.peak_kb << " KiB, " << r.seconds << " s\n";
        if (!r.err.empty())
            std::cout << r.err.substr(0, 4000) << "\n";
        failures += !ok;
    }
    return failures == 0 ? 0 : 1;
}

int usage() {
    std::cerr << "usage: nianli-check [--bytewise] PROGRAM PATH...\n"
                 "       nianli-check --generate N [--seed S] [--bytewise] PROGRAM\n"
                 "       nianli-check --seeds OUTDIR TRANSCRIPT...\n"
                 "       nianli-check --streams MBYTES PROGRAM\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ::signal(SIGPIPE, SIG_IGN);  // a program that ends early must not take the checker along
    Checker c;
    long generate_n = -1;
    unsigned long seed = 1;
    std::size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        if (args[i] == "--bytewise")
            c.bytewise = true;
        else if (args[i] == "--generate" && i + 1 < args.size())
            generate_n = std::stol(args[++i]);
        else if (args[i] == "--seed" && i + 1 < args.size())
            seed = std::stoul(args[++i]);
        else if (args[i] == "--seeds" && i + 1 < args.size()) {
            const fs::path dir = args[++i];
            fs::create_directories(dir);
            for (++i; i < args.size(); ++i)
                spit((dir / fs::path(args[i]).stem()).string(), transcript::load(args[i]).input);
            return 0;
        } else if (args[i] == "--streams" && i + 2 < args.size())
            return streams(args[i + 2], std::stoul(args[i + 1]));
        else
            return usage();
    }
    if (i >= args.size())
        return usage();
    c.program = args[i++];
    if (generate_n >= 0) {
        std::mt19937_64 rng(seed);
        for (long n = 0; n < generate_n; ++n) {
            const std::string input = generate(rng);
            if (!c.check("generated #" + std::to_string(n) + " (seed " + std::to_string(seed) + ")", input)) {
                const std::string keep = tempname("failed", true);
                spit(keep, input);
                std::cerr << "  input kept in " << keep << "\n";
            }
        }
    } else {
        if (i >= args.size())
            return usage();
        for (; i < args.size(); ++i)
            transcript::for_each_input(args[i], [&](const std::string& name, const std::string& input) { c.check(name, input); });
    }
    std::cout << "nianli-check: " << c.inputs << " inputs, " << c.runs << " runs, " << c.failures << " failures\n";
    return c.failures == 0 ? 0 : 1;
}
