#include "generate.h"

#include <vector>

namespace check {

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

}  // namespace check
