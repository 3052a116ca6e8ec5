// The transcript format shared by the end-to-end test and the checkers of
// every input's run: what is typed, the exact output, the exit status; and
// the program's texts and inputs as those checks read them.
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
// spaces stand visibly before a "$".
#ifndef NIANLI_TRANSCRIPT_H
#define NIANLI_TRANSCRIPT_H

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace transcript {

// The program's texts, as the transcripts spell them (UTF-8): the whole menu
// from its title to its prompt, and the texts whose counts tell how a run
// went.
inline constexpr std::string_view menu =
    "■■■■■■■年历显示■■■■■■■\n"
    "■   1. 查询年历\t\t  ■\n"
    "■   2. 查询具体月份\t          ■\n"
    "■   3. 具体日期\t\t  ■\n"
    "■   4. 日期间距\t\t  ■\n"
    "■   5. 退出系统\t\t  ■\n"
    "■■■■■■■■■■■■■■■■■■\n"
    "\n"
    "请输入对应数字以执行相应操作：";
inline constexpr std::string_view title = "\n■■■■■■■年历显示■■■■■■■";
inline constexpr std::string_view choose = "\n请输入对应数字以执行相应操作：";
inline constexpr std::string_view closing = "\n感谢您的使用！\n";
inline constexpr std::string_view wrong = "\n请输入正确数字";
inline constexpr std::string_view year_prompt = "\n输入你所查寻日历的年份：";
inline constexpr std::string_view month_prompt = "\n输入所查日历的年月：";
inline constexpr std::string_view date_prompt = "\n输入年月日：";
inline constexpr std::string_view now_prompt = "\n输入当前年月日：";

// Decodes one line of a transcript's input or output.
inline std::string decode(const std::string& line) {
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

// Encodes bytes in the form decode reads, a "$" and a line break at every
// line feed, for a failure message; "@menu" is not formed again.
inline std::string encode(std::string_view bytes) {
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

// Converts text between two iconv charsets; a byte that does not convert is
// kept as it is, so that any output can still be shown.
inline std::string convert(std::string_view text, const char* to, const char* from) {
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

// The program's text written in UTF-8 as charset, GBK or UTF-8, encodes it.
inline std::string to_charset(std::string_view utf8, const std::string& charset) {
    return charset == "UTF-8" ? std::string(utf8) : convert(utf8, charset.c_str(), "UTF-8");
}

struct Transcript {
    std::string name, input, output;
    int status = 0;
};

inline Transcript load(const std::filesystem::path& file) {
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

// Calls f(name, input) for the input at path: a file of bytes, a transcript
// (.t: its input section), or a directory of either, read recursively in
// order of name; names beginning with "." or README, and what a directory so
// named holds (such as a fuzzer's .state), are passed over.
inline void for_each_input(const std::filesystem::path& path,
                           const std::function<void(const std::string&, const std::string&)>& f) {
    namespace fs = std::filesystem;
    if (fs::is_directory(path)) {
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(path); it != fs::recursive_directory_iterator(); ++it) {
            const std::string n = it->path().filename().string();
            if (n[0] == '.' || n.rfind("README", 0) == 0) {
                if (it->is_directory())
                    it.disable_recursion_pending();
            } else if (it->is_regular_file())
                files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& p : files)
            for_each_input(p, f);
    } else if (path.extension() == ".t") {
        f(path.string(), load(path).input);
    } else {
        std::ifstream in(path, std::ios::binary);
        f(path.string(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
}

}  // namespace transcript

#endif
