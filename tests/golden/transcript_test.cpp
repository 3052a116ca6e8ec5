// End-to-end transcripts: each file under golden/transcripts gives what is
// typed, the exact output and the exit status of one run of the program.
//
// The format is in harness/transcript.h. The expected output is converted
// to the program's charset before comparing, so a wrong encoding fails here
// too.
//
// The environment may change what is run:
//   NIANLI_CMD      the command that runs the program (default: the one built)
//   NIANLI_CHARSET  GBK or UTF-8, the charset of the program's output
//   NIANLI_CRLF     when 1, CR LF in the output is read as a line feed
#include "charset.h"
#include "notation.h"
#include "transcript.h"

#include <gtest/gtest.h>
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
using transcript::Transcript;

std::string env(const char* name, const std::string& otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? v : otherwise;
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
    // NIANLI_CMD is a shell command; the program built is one path, which may hold a space.
    std::string built = "'";
    built += NIANLI_PATH;
    built += "'";
    const std::string cmd = env("NIANLI_CMD", built) + " < '" + in.string() + "' > '" + out.string() + "'";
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
    const Transcript t = transcript::load(fs::path(TRANSCRIPT_DIR) / (GetParam() + ".t"));
    const std::string encoding = env("NIANLI_CHARSET", NIANLI_DEFAULT_CHARSET);
    const std::string expected = charset::from_utf8(t.output, encoding);
    const Outcome r = run(t.input);
    EXPECT_EQ(r.status, t.status);
    if (r.output != expected) {
        const auto at = std::mismatch(expected.begin(), expected.end(), r.output.begin(), r.output.end());
        const auto line = std::count(expected.begin(), at.first, '\n') + 1;
        const std::string shown = encoding == "UTF-8" ? r.output : charset::convert(r.output, "UTF-8", "GBK");
        ADD_FAILURE() << "output differs from line " << line << " of the expected output on (byte "
                      << (at.first - expected.begin()) << ")\n--- expected\n"
                      << notation::encode(t.output) << "\n--- got\n"
                      << notation::encode(shown);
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
