// nianli-check: runs the program on inputs and checks what must hold for
// every input whatever its bytes:
//   - it ends by itself within the time limit, with status 0 or 1, and
//     writes nothing on standard error (where the sanitizers report);
//   - its output ends with the closing line;
//   - the same input gives the same output and status again, from a file, all
//     at once through a pipe and, with --bytewise, one byte at a time;
//   - fed one byte at a time, whenever the program waits for input after a
//     line feed it has written everything the input so far calls for;
//   - the run follows the input rules: a model of the dialogue that knows
//     only how numbers are read and which prompt wants how many predicts the
//     status and how many menus, prompts, wrong-number texts and closing
//     lines appear, so a choice 5 read at the menu must end the run there
//     with status 0, and the end of input ends it with 0 at the menu and 1
//     inside a command;
//   - a run that stopped at the menu, given one more garbage line and "5",
//     writes what it wrote before, without the closing line, and ends with 0.
//
// Usage:
//   nianli-check [--bytewise] PROGRAM PATH...
//       PATH is an input file, a transcript (.t: its input section), or a
//       directory of either (recursively; names beginning with "." or
//       README are skipped).
//   nianli-check --generate N [--seed S] [--bytewise] PROGRAM
//       N inputs made up of menu choices, command numbers, extremes, signs,
//       white space and garbage, checked as above.
//   nianli-check --seeds OUTDIR TRANSCRIPT...
//       writes each transcript's input as a file of OUTDIR.
//   nianli-check --streams MBYTES PROGRAM
//       feeds huge inputs through a pipe (a line of digits, white space, bad
//       characters, at the menu and inside a command) and checks the result,
//       the time and that the peak memory stays far below the input size.
//
// The texts are compared as GBK (NIANLI_CHARSET=UTF-8 for a UTF-8 build).
// Exit status: 0 when everything held, 1 when anything did not, 2 on misuse.
#include "transcript.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string charset() {
    const char* v = std::getenv("NIANLI_CHARSET");
    return v && *v ? v : "GBK";
}

std::string convert(const std::string& utf8) {
    return charset() == "UTF-8" ? utf8 : transcript::convert(utf8, charset().c_str(), "UTF-8");
}

// The texts whose counts the model predicts, in the output's charset.
struct Texts {
    std::string title = convert("\n■■■■■■■年历显示■■■■■■■");
    std::string choose = convert("\n请输入对应数字以执行相应操作：");
    std::string closing = convert("\n感谢您的使用！\n");
    std::string wrong = convert("\n请输入正确数字");
    std::string year_prompt = convert("\n输入你所查寻日历的年份：");
    std::string month_prompt = convert("\n输入所查日历的年月：");
    std::string date_prompt = convert("\n输入年月日：");
    std::string now_prompt = convert("\n输入当前年月日：");
};

const Texts& texts() {
    static const Texts t;
    return t;
}

std::size_t count(const std::string& hay, const std::string& needle) {
    std::size_t n = 0;
    for (std::size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + needle.size()))
        ++n;
    return n;
}

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// ---------------------------------------------------------------------------
// The model of the dialogue: how numbers are read, how many each prompt wants
// and what bad input and the end of input do there. It predicts counts, not
// pages.

struct Prediction {
    int status = 0;
    std::size_t menus = 0, wrongs = 0, closings = 0;
    std::size_t year_prompts = 0, month_prompts = 0, date_prompts = 0, now_prompts = 0;
};

class Model {
public:
    explicit Model(std::string_view in) : s_(in) {}

    Prediction run() {
        for (;;) {
            ++p_.menus;
            long choice = 0;
            const Read r = next(choice);
            if (r == Read::end)
                return finish(0);
            if (r == Read::bad) {
                ++p_.wrongs;
                continue;
            }
            bool ended = false;
            switch (choice) {
            case 1:
                ended = !ask(p_.year_prompts, 1);
                break;
            case 2:
                ended = !ask(p_.month_prompts, 2);
                break;
            case 3:
                ended = !ask(p_.date_prompts, 3);
                break;
            case 4:
                ended = !ask(p_.date_prompts, 3) || !ask(p_.now_prompts, 3);
                break;
            case 5:
                return finish(0);
            default:
                ++p_.wrongs;
                continue;
            }
            if (ended)
                return finish(1);
            ++p_.closings;
        }
    }

private:
    enum class Read { number, bad, end };

    static bool space(char c) { return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos; }
    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // One read: white space, then a sign and digits forming an int, or the
    // end of input (a lone sign at the very end counts as the end), or bad
    // input, which takes the rest of its line with it.
    Read next(long& v) {
        while (i_ < s_.size() && space(s_[i_]))
            ++i_;
        std::size_t start = i_;
        if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-'))
            ++i_;
        if (i_ == s_.size())
            return Read::end;
        const std::size_t digits = i_;
        while (i_ < s_.size() && digit(s_[i_]))
            ++i_;
        int value = 0;
        if (s_[start] == '+')
            ++start;
        const auto [ptr, ec] = std::from_chars(s_.data() + start, s_.data() + i_, value);
        if (i_ == digits || ec != std::errc{} || ptr != s_.data() + i_) {
            const std::size_t lf = s_.find('\n', i_);
            i_ = lf == std::string_view::npos ? s_.size() : lf + 1;
            return Read::bad;
        }
        v = value;
        return Read::number;
    }

    // The prompt and its n numbers, again after bad input. False when the
    // input ends first.
    bool ask(std::size_t& prompts, int n) {
        for (;;) {
            ++prompts;
            int got = 0;
            for (; got < n; ++got) {
                long v = 0;
                const Read r = next(v);
                if (r == Read::end)
                    return false;
                if (r == Read::bad) {
                    ++p_.wrongs;
                    break;
                }
            }
            if (got == n)
                return true;
        }
    }

    Prediction finish(int status) {
        ++p_.closings;
        p_.status = status;
        return p_;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    Prediction p_;
};

// ---------------------------------------------------------------------------
// Running the program.

enum class Feed { file, pipe, bytewise };

struct Run {
    std::string out, err;
    int status = -1;  // the exit status, -1 when killed by a signal
    int signal = 0;
    long peak_kb = 0;  // seen while feeding a pipe
    // Fed one byte at a time: where the program waited for input after a
    // line feed (the bytes it had then), and its output at that moment.
    std::vector<std::pair<std::size_t, std::string>> waits;
    double seconds = 0;
};

// Temporary files, removed at exit.
struct Temps {
    std::vector<std::string> names;
    ~Temps() {
        for (const auto& n : names)
            ::unlink(n.c_str());
    }
};
Temps temps;

std::string tempname(const char* what, bool keep = false) {
    std::string name = (fs::temp_directory_path() / ("nianli-check-" + std::to_string(::getpid()) + "-" + what + "-XXXXXX")).string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        std::perror("nianli-check: mkstemp");
        std::exit(2);
    }
    ::close(fd);
    if (!keep)
        temps.names.push_back(name);
    return name;
}

std::string slurp(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void spit(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The child has not ended yet (it is not reaped here).
bool running(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// Runs program with input fed as told, output to files, killed by SIGALRM
// after timeout seconds (an alarm outlives exec).
// The peak memory of the running program pid in KiB, as its own address
// space counts it (the rusage of a forked child would count the pages of
// the checker it was forked from too); 0 once it has ended.
long hwm(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// Waits until the program pid blocks reading its standard input; false
// when it ends first, or where this cannot be seen.
bool waiting(pid_t pid) {
#if defined(__linux__) && defined(__x86_64__)
    for (int tries = 0; tries < 100000 && running(pid); ++tries) {
        std::ifstream f("/proc/" + std::to_string(pid) + "/syscall");
        std::string call, fd;
        if (!(f >> call >> fd))
            return false;
        if (call == "0" && fd == "0x0")  // read(0, ...)
            return true;
        const timespec pause{0, 50000};
        ::nanosleep(&pause, nullptr);
    }
#else
    (void)pid;
#endif
    return false;
}

// Writes all of bytes to fd; false when the reader has gone.
bool put(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

Run run(const std::string& program, const std::string& input, Feed feed, unsigned timeout = 10,
        const std::string& filler = "", std::size_t filler_bytes = 0, const std::string& tail = "") {
    static const std::string out_file = tempname("out"), err_file = tempname("err"), in_file = tempname("in");
    if (feed == Feed::file)
        spit(in_file, input);
    int fds[2] = {-1, -1};
    if (feed != Feed::file && ::pipe(fds) != 0) {
        std::perror("nianli-check: pipe");
        std::exit(2);
    }
    // Closed by the child's exec: until then the child is a copy of this
    // checker, whose memory (with a sanitizer's quarantine, hundreds of MB)
    // must not be taken for the program's.
    int exec_fds[2] = {-1, -1};
    if (::pipe2(exec_fds, O_CLOEXEC) != 0) {
        std::perror("nianli-check: pipe");
        std::exit(2);
    }
    const auto start = std::chrono::steady_clock::now();
    long peak = 0;
    std::vector<std::pair<std::size_t, std::string>> waits;
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("nianli-check: fork");
        std::exit(2);
    }
    if (pid == 0) {
        const int in = feed == Feed::file ? ::open(in_file.c_str(), O_RDONLY) : fds[0];
        const int out = ::open(out_file.c_str(), O_WRONLY | O_TRUNC);
        const int err = ::open(err_file.c_str(), O_WRONLY | O_TRUNC);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(126);
        if (feed != Feed::file)
            ::close(fds[1]);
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
    if (feed != Feed::file) {
        ::close(fds[0]);
        if (feed == Feed::pipe) {
            // The input, and then filler_bytes of filler made on the fly and
            // tail: a huge input is never held here, so the child forked
            // from here starts small and its peak memory is its own.
            std::string chunk;
            while (chunk.size() < (std::size_t{1} << 16) && !filler.empty())
                chunk += filler;
            bool open = put(fds[1], input);
            for (std::size_t left = filler_bytes; open && left > 0;) {
                const std::size_t n = std::min(left, chunk.size());
                open = put(fds[1], std::string_view(chunk).substr(0, n));
                left -= n;
                peak = std::max(peak, hwm(pid));
            }
            if (open)
                put(fds[1], tail);
        } else {
            // One byte, then wait until the program has taken it. After a
            // line feed, once it waits for more, what it has written so far
            // is kept.
            for (std::size_t at = 0; at < input.size(); ++at) {
                if (::write(fds[1], &input[at], 1) != 1)
                    break;
                int pending = 1;
                while (::ioctl(fds[1], FIONREAD, &pending) == 0 && pending > 0 && running(pid)) {
                    const timespec pause{0, 20000};
                    ::nanosleep(&pause, nullptr);
                }
                if (input[at] == '\n' && waiting(pid))
                    waits.push_back({at + 1, slurp(out_file)});
            }
        }
        ::close(fds[1]);
        while (filler_bytes > 0 && running(pid)) {
            peak = std::max(peak, hwm(pid));
            const timespec pause{0, 1000000};
            ::nanosleep(&pause, nullptr);
        }
    }
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    Run r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peak_kb = peak;
    r.waits = std::move(waits);
    if (WIFEXITED(raw))
        r.status = WEXITSTATUS(raw);
    else if (WIFSIGNALED(raw))
        r.signal = WTERMSIG(raw);
    r.out = slurp(out_file);
    r.err = slurp(err_file);
    return r;
}

std::string describe(const Run& r) {
    if (r.signal == SIGALRM)
        return "hang (killed after the time limit)";
    if (r.signal != 0)
        return std::string("killed by signal ") + std::to_string(r.signal) + " (" + strsignal(r.signal) + ")";
    return "status " + std::to_string(r.status);
}

// ---------------------------------------------------------------------------
// The checks.

struct Checker {
    std::string program;
    bool bytewise = false;
    std::size_t inputs = 0, failures = 0, runs = 0;

    void fail(const std::string& name, const std::string& what, const Run* r = nullptr) {
        ++failures;
        std::cerr << "FAIL " << name << ": " << what;
        if (r) {
            std::cerr << " [" << describe(*r) << "]";
            if (!r->err.empty())
                std::cerr << "\n  stderr: " << r->err.substr(0, 4000);
        }
        std::cerr << "\n";
    }

    Run go(const std::string& input, Feed feed) {
        ++runs;
        return run(program, input, feed);
    }

    // Checks one input; true when everything held.
    bool check(const std::string& name, const std::string& input) {
        ++inputs;
        const std::size_t before = failures;
        const Texts& t = texts();
        const Run r = go(input, Feed::file);
        if (r.signal != 0 || (r.status != 0 && r.status != 1))
            fail(name, "did not end with status 0 or 1", &r);
        if (!r.err.empty())
            fail(name, "wrote on standard error", &r);
        if (!ends_with(r.out, t.closing))
            fail(name, "output does not end with the closing line", &r);

        const Prediction p = Model(input).run();
        struct {
            const char* what;
            std::size_t expected, got;
        } const counts[] = {
            {"status", static_cast<std::size_t>(p.status), static_cast<std::size_t>(r.status)},
            {"menus", p.menus, count(r.out, t.title)},
            {"wrong-number texts", p.wrongs, count(r.out, t.wrong)},
            {"closing lines", p.closings, count(r.out, t.closing)},
            {"year prompts", p.year_prompts, count(r.out, t.year_prompt)},
            {"month prompts", p.month_prompts, count(r.out, t.month_prompt)},
            {"date prompts", p.date_prompts, count(r.out, t.date_prompt)},
            {"current-date prompts", p.now_prompts, count(r.out, t.now_prompt)},
        };
        for (const auto& c : counts)
            if (c.expected != c.got)
                fail(name, std::string(c.what) + ": the input rules give " + std::to_string(c.expected) + ", the program " +
                               std::to_string(c.got), &r);
        if (count(r.out, t.choose) != p.menus)
            fail(name, "a menu without its prompt, or a prompt without its menu", &r);

        std::vector<Feed> again = {Feed::file, Feed::pipe};
        if (bytewise)
            again.push_back(Feed::bytewise);
        for (Feed f : again) {
            const Run s = go(input, f);
            const char* how = f == Feed::file ? "from the file again" : f == Feed::pipe ? "through a pipe" : "one byte at a time";
            if (s.out != r.out || s.status != r.status || s.signal != r.signal)
                fail(name, std::string("a different output or status ") + how, &s);
            // Waiting after a line feed, everything is on the screen: all
            // the run of the input up to there writes but its closing line,
            // which only the end of input brings.
            for (const auto& [taken, shown] : s.waits) {
                const Run upto = go(input.substr(0, taken), Feed::file);
                if (!ends_with(upto.out, t.closing) ||
                    shown != upto.out.substr(0, upto.out.size() - t.closing.size())) {
                    fail(name, "waiting for input after byte " + std::to_string(taken) + ", " +
                                   std::to_string(shown.size()) + " bytes written, not " +
                                   std::to_string(upto.out.size() - t.closing.size()), &s);
                    break;
                }
            }
        }

        // Stopped at the menu (by its end of input or by a choice 5): one
        // more garbage line and a 5 change nothing before the closing line.
        if (r.status == 0 && ends_with(r.out, t.choose + t.closing)) {
            const Run s = go(input + "\n@\n5\n", Feed::file);
            const std::string kept = r.out.substr(0, r.out.size() - t.closing.size());
            if (s.status != 0 || s.out.compare(0, kept.size(), kept) != 0 || !ends_with(s.out, t.choose + t.closing))
                fail(name, "with a garbage line and 5 appended, not the same run ending with status 0", &s);
        }
        return failures == before;
    }
};

void each_input(const fs::path& path, const std::function<void(const std::string&, const std::string&)>& f) {
    const std::string base = path.filename().string();
    if (fs::is_directory(path)) {
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(path); it != fs::recursive_directory_iterator(); ++it) {
            const std::string n = it->path().filename().string();
            if (n[0] == '.' || n.rfind("README", 0) == 0) {
                if (it->is_directory())
                    it.disable_recursion_pending();  // such as the fuzzer's .state
            } else if (it->is_regular_file())
                files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& p : files)
            each_input(p, f);
    } else if (path.extension() == ".t")
        f(path.string(), transcript::load(path).input);
    else
        f(path.string(), slurp(path.string()));
}

// ---------------------------------------------------------------------------
// Generated inputs: pieces a user or a script might type, and worse.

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
// Huge inputs through a pipe, made on the fly.

struct Stream {
    const char* name;
    std::string prefix, filler, suffix;  // prefix, filler up to the size, suffix
    int status;
    std::size_t menus, wrongs, closings;
};

int streams(const std::string& program, std::size_t mbytes) {
    const std::size_t size = mbytes << 20;
    const Stream table[] = {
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
    const Texts& t = texts();
    int failures = 0;
    // Far below the size of one input: a buffer of the input would show.
    const long bound = 32 * 1024;
    for (const Stream& s : table) {
        const std::size_t filler_bytes = size / s.filler.size() * s.filler.size();
        const Run r = run(program, s.prefix, Feed::pipe, 300, s.filler, filler_bytes, s.suffix);
        const bool ok = r.signal == 0 && r.status == s.status && r.err.empty() && ends_with(r.out, t.closing) &&
                        count(r.out, t.title) == s.menus && count(r.out, t.wrong) == s.wrongs &&
                        count(r.out, t.closing) == s.closings && r.peak_kb > 0 && r.peak_kb <= bound;
        std::cout << (ok ? "ok   " : "FAIL ") << s.name << " (" << s.prefix.size() + filler_bytes + s.suffix.size() << " bytes): " << describe(r) << ", "
                  << count(r.out, t.title) << " menus, " << count(r.out, t.wrong) << " wrong, peak memory "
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
            each_input(args[i], [&](const std::string& name, const std::string& input) { c.check(name, input); });
    }
    std::cout << "nianli-check: " << c.inputs << " inputs, " << c.runs << " runs, " << c.failures << " failures\n";
    return c.failures == 0 ? 0 : 1;
}
