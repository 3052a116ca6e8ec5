#include "input_rules.h"

#include "charset.h"
#include "texts.h"

#include <charconv>

namespace input_rules {

namespace {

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

}  // namespace

Prediction predict(std::string_view input) {
    return Model(input).run();
}

Texts::Texts(const std::string& charset) {
    const auto in = [&](const char* name) { return charset::from_utf8(texts::get(name), charset); };
    title = in("title");
    choose = in("choose");
    closing = in("closing");
    wrong = in("wrong");
    year_prompt = in("year_prompt");
    month_prompt = in("month_prompt");
    date_prompt = in("date_prompt");
    now_prompt = in("now_prompt");
}

std::vector<std::string> differences(std::string_view input, std::string_view output, int status, const Texts& t) {
    const Prediction p = predict(input);
    const std::array<std::string_view, 8> counted = {t.title,       t.choose,       t.wrong,       t.closing,
                                                     t.year_prompt, t.month_prompt, t.date_prompt, t.now_prompt};
    const auto got = count(output, counted);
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
