// The input rules as a model of the dialogue, for checking any run of the
// program whatever its input: it knows only how numbers are read, which
// prompt wants how many, and what bad input and the end of input do (the
// manual page, INPUT and EXIT STATUS), and from that predicts the exit status
// and how many menus, prompts, wrong-number texts and closing lines the
// output holds. It predicts counts, not pages.
#ifndef NIANLI_INPUT_RULES_H
#define NIANLI_INPUT_RULES_H

#include "transcript.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace input_rules {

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
            int choice = 0;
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
    Read next(int& v) {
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
        if (s_[start] == '+')
            ++start;
        const auto [ptr, ec] = std::from_chars(s_.data() + start, s_.data() + i_, v);
        if (i_ == digits || ec != std::errc{} || ptr != s_.data() + i_) {
            const std::size_t lf = s_.find('\n', i_);
            i_ = lf == std::string_view::npos ? s_.size() : lf + 1;
            return Read::bad;
        }
        return Read::number;
    }

    // The prompt and its n numbers, again after bad input. False when the
    // input ends first.
    bool ask(std::size_t& prompts, int n) {
        for (;;) {
            ++prompts;
            int got = 0;
            for (; got < n; ++got) {
                int v = 0;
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

// The counted texts in charset, the charset of the program's output.
struct Texts {
    std::string title, choose, closing, wrong, year_prompt, month_prompt, date_prompt, now_prompt;

    explicit Texts(const std::string& charset)
        : title(transcript::to_charset(transcript::title, charset)),
          choose(transcript::to_charset(transcript::choose, charset)),
          closing(transcript::to_charset(transcript::closing, charset)),
          wrong(transcript::to_charset(transcript::wrong, charset)),
          year_prompt(transcript::to_charset(transcript::year_prompt, charset)),
          month_prompt(transcript::to_charset(transcript::month_prompt, charset)),
          date_prompt(transcript::to_charset(transcript::date_prompt, charset)),
          now_prompt(transcript::to_charset(transcript::now_prompt, charset)) {}
};

// How often each of texts stands in hay. Every text the program writes
// begins with a line feed, so one pass over the line feeds finds them all:
// a line whose first byte begins none of them is passed at once, the rest
// compared byte by byte only as far as they agree.
template <std::size_t N>
std::array<std::size_t, N> count(std::string_view hay, const std::array<std::string_view, N>& texts) {
    std::array<bool, 256> begins{};
    for (const std::string_view t : texts)
        begins[static_cast<unsigned char>(t[1])] = true;
    std::array<std::size_t, N> n{};
    for (std::size_t at = hay.find('\n'); at != std::string_view::npos; at = hay.find('\n', at + 1)) {
        if (at + 1 == hay.size() || !begins[static_cast<unsigned char>(hay[at + 1])])
            continue;
        for (std::size_t i = 0; i < N; ++i) {
            const std::string_view t = texts[i];
            std::size_t j = 1;
            while (j < t.size() && at + j < hay.size() && hay[at + j] == t[j])
                ++j;
            n[i] += j == t.size();
        }
    }
    return n;
}

// What in a run of input, which gave output and status, differs from the
// rules: one line each, none when the run follows them.
inline std::vector<std::string> differences(std::string_view input, std::string_view output, int status,
                                            const Texts& t) {
    const Prediction p = Model(input).run();
    const std::array<std::string_view, 8> texts = {t.title,       t.choose,       t.wrong,       t.closing,
                                                   t.year_prompt, t.month_prompt, t.date_prompt, t.now_prompt};
    const auto got = count(output, texts);
    const struct {
        const char* what;
        std::size_t expected, got;
    } counts[] = {
        {"status", static_cast<std::size_t>(p.status), static_cast<std::size_t>(status)},
        {"menus", p.menus, got[0]},
        {"menu prompts", p.menus, got[1]},
        {"wrong-number texts", p.wrongs, got[2]},
        {"closing lines", p.closings, got[3]},
        {"year prompts", p.year_prompts, got[4]},
        {"month prompts", p.month_prompts, got[5]},
        {"date prompts", p.date_prompts, got[6]},
        {"current-date prompts", p.now_prompts, got[7]},
    };
    std::vector<std::string> found;
    if (!output.ends_with(t.closing))
        found.push_back("the output does not end with the closing line");
    for (const auto& c : counts)
        if (c.expected != c.got)
            found.push_back(std::string(c.what) + ": the input rules give " + std::to_string(c.expected) +
                            ", the program " + std::to_string(c.got));
    return found;
}

}  // namespace input_rules

#endif
