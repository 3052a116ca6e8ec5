// The input rules as a model of the dialogue, for checking any run of the
// program whatever its input: it knows only how numbers are read, which
// prompt wants how many, and what bad input and the end of input do (the
// manual page, INPUT and EXIT STATUS), and from that predicts the exit status
// and how many menus, prompts, wrong-number texts and closing lines the
// output holds. It predicts counts, not pages.
#ifndef NIANLI_INPUT_RULES_H
#define NIANLI_INPUT_RULES_H

#include <array>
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

// What the input rules predict for a run on input.
Prediction predict(std::string_view input);

// The counted texts in the charset of the program's output, GBK or UTF-8.
struct Texts {
    std::string title, choose, closing, wrong, year_prompt, month_prompt, date_prompt, now_prompt;

    explicit Texts(const std::string& charset);
};

// How often each of texts stands in hay. Every counted text begins with a
// line feed (not every text the program writes does: "月份\n", the bell and
// "天\n" do not), so one pass over the line feeds finds them all: a line
// whose first byte begins none of them is passed at once, the rest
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
std::vector<std::string> differences(std::string_view input, std::string_view output, int status, const Texts& t);

}  // namespace input_rules

#endif
