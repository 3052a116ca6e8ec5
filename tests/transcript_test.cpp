// End-to-end transcripts: each file under tests/transcripts gives what is
// typed, the exact output and the exit status of one run of the program.
//
// A transcript is readable UTF-8 in the style of `cat -A`:
//   # a comment (before the input only)
//   input:
//   ...lines...
//   output:
//   ...lines...
//   status: 0
// In the input and output lines "$" is a line feed, "^I" a tab, "^G" the
// bell, "^X" any other control character (X xor 0x40), and "@menu" the
// whole menu from its title to its prompt (without the title's leading line
// feed). The line ends of the file itself count for nothing, so trailing
// spaces stand visibly before a "$". The expected output is converted to the
// program's charset before comparing, so a wrong encoding fails here too.
//
// The environment may change what is run:
//   NIANLI_CMD      the command that runs the program (default: the one built)
//   NIANLI_CHARSET  GBK or UTF-8, the charset of the program's output
//   NIANLI_CRLF     when 1, CR LF in the output is read as a line feed
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const menu =
    "■■■■■■■年历显示■■■■■■■\n"
    "■   1. 查询年历\t\t  ■\n"
    "■   2. 查询具体月份\t          ■\n"
    "■   3. 具体日期\t\t  ■\n"
    "■   4. 日期间距\t\t  ■\n"
    "■   5. 退出系统\t\t  ■\n"
    "■■■■■■■■■■■■■■■■■■\n"
    "\n"
    "请输入对应数字以执行相应操作：";

std::string env(const char* name, const std::string& otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? v : otherwise;
}

// Decodes one line of a transcript's input or output.
std::string decode(const std::string& line) {
    std::string s;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '$')
            s += '\n';
        else if (line[i] == '^' && i + 1 < line.size())
            s += static_cast<char>(line[++i] ^ 0x40);
        else if (line.compare(i, 5, "@menu") == 0) {
            s += menu;
            i += 4;
        } else
            s += line[i];
    }
    return s;
}

// Encodes bytes for a failure message: the transcript form, one output line
// a line; GBK is shown as UTF-8 where it converts.
std::string show(const std::string& bytes) {
    std::string s;
    for (char c : bytes) {
        if (c == '\n')
            s += "$\n";
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            s += '^', s += static_cast<char>(c ^ 0x40);
        else
            s += c;
    }
    return s;
}

std::string convert(const std::string& text, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("no iconv from ") + from + " to " + to);
    std::string result;
    char* inp = const_cast<char*>(text.data());
    std::size_t inleft = text.size();
    while (inleft > 0) {
        char chunk[4096];
        char* outp = chunk;
        std::size_t outleft = sizeof chunk;
        std::size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
        result.append(chunk, static_cast<std::size_t>(outp - chunk));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // Not convertible: keep the byte as it is and go on.
            result += *inp++;
            --inleft;
        }
    }
    iconv_close(cd);
    return result;
}

struct Transcript {
    std::string name, input, output;
    int status = 0;
};

Transcript load(const fs::path& file) {
    Transcript t;
    t.name = file.stem().string();
    std::ifstream f(file);
    std::string line, *section = nullptr;
    bool has_status = false;
    while (std::getline(f, line)) {
        if (line == "input:")
            section = &t.input;
        else if (line == "output:")
            section = &t.output;
        else if (line.rfind("status: ", 0) == 0) {
            t.status = std::stoi(line.substr(8));
            has_status = true;
            section = nullptr;
        } else if (section)
            *section += decode(line);
        else if (!line.empty() && line[0] != '#')
            throw std::runtime_error(file.string() + ": text outside a section: " + line);
    }
    if (!has_status)
        throw std::runtime_error(file.string() + ": no status line");
    return t;
}

// The names of the transcripts, without their ".t".
std::vector<std::string> transcripts() {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(TRANSCRIPT_DIR))
        if (e.path().extension() == ".t")
            files.push_back(e.path().stem().string());
    std::sort(files.begin(), files.end());
    return files;
}

struct Outcome {
    std::string output;
    int status;
};

// Runs the program on input through files, as a shell would.
Outcome run(const std::string& input) {
    const fs::path dir = fs::temp_directory_path();
    const std::string stem = "nianli-" + std::to_string(::getpid()) + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string safe = stem;
    std::replace(safe.begin(), safe.end(), '/', '_');
    const fs::path in = dir / (safe + ".in"), out = dir / (safe + ".out");
    std::ofstream(in, std::ios::binary) << input;
    const std::string cmd = env("NIANLI_CMD", NIANLI_PATH) + " < '" + in.string() + "' > '" + out.string() + "'";
    const int raw = std::system(cmd.c_str());
    std::ostringstream got;
    got << std::ifstream(out, std::ios::binary).rdbuf();
    fs::remove(in);
    fs::remove(out);
    std::string output = got.str();
    if (env("NIANLI_CRLF", "0") == "1") {
        std::string lf;
        for (std::size_t i = 0; i < output.size(); ++i)
            if (!(output[i] == '\r' && i + 1 < output.size() && output[i + 1] == '\n'))
                lf += output[i];
        output = lf;
    }
    return {output, WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

class TranscriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TranscriptTest, OutputAndStatus) {
    const Transcript t = load(fs::path(TRANSCRIPT_DIR) / (GetParam() + ".t"));
    const std::string charset = env("NIANLI_CHARSET", NIANLI_DEFAULT_CHARSET);
    const std::string expected = charset == "UTF-8" ? t.output : convert(t.output, "GBK", "UTF-8");
    const Outcome r = run(t.input);
    EXPECT_EQ(r.status, t.status);
    if (r.output != expected) {
        const auto at = std::mismatch(expected.begin(), expected.end(), r.output.begin(), r.output.end());
        const auto line = std::count(expected.begin(), at.first, '\n') + 1;
        const std::string shown = charset == "UTF-8" ? r.output : convert(r.output, "UTF-8", "GBK");
        ADD_FAILURE() << "output differs from line " << line << " of the expected output on (byte "
                      << (at.first - expected.begin()) << ")\n--- expected\n"
                      << show(t.output) << "\n--- got\n"
                      << show(shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Transcripts, TranscriptTest, ::testing::ValuesIn(transcripts()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                             std::string n = p.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        s += {digits[c >> 4], digits[c & 15], ' '};
    }
    return s;
}

// The bytes themselves, with no converter in between: a slip that the
// conversion above shared with the program would still show here.
TEST(Encoding, TextsAreGbkBytes) {
    if (env("NIANLI_CHARSET", NIANLI_DEFAULT_CHARSET) != "GBK")
        GTEST_SKIP() << "not a GBK build";
    const std::string squares = "A1 F6 A1 F6 A1 F6 A1 F6 A1 F6 A1 F6 A1 F6 ";
    const std::string title = "0A " + squares + "C4 EA C0 FA CF D4 CA BE " + squares;  // 年历显示
    const std::string closing = "0A B8 D0 D0 BB C4 FA B5 C4 CA B9 D3 C3 A3 A1 0A ";      // 感谢您的使用！
    const std::string out = hex(run("5\n").output);
    EXPECT_EQ(out.substr(0, title.size()), title);
    ASSERT_GE(out.size(), closing.size());
    EXPECT_EQ(out.substr(out.size() - closing.size()), closing);
    // The leap-year banner of 2020: 该年是闰年, then the bell.
    EXPECT_NE(hex(run("1 2020\n5\n").output).find("B8 C3 C4 EA CA C7 C8 F2 C4 EA 3D 3D 3D 3D 3D 3D 3D 3D 3D 07 "),
              std::string::npos);
}

}  // namespace
