#include "notation.h"

namespace notation {

std::string decode(std::string_view text) {
    std::string s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$')
            s += '\n';
        else if (text[i] == '^' && i + 1 < text.size())
            s += static_cast<char>(text[++i] ^ 0x40);
        else
            s += text[i];
    }
    return s;
}

std::string encode(std::string_view bytes) {
    std::string s;
    for (const char c : bytes) {
        if (c == '\n')
            s += "$\n";
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            s += '^', s += static_cast<char>(c ^ 0x40);
        else
            s += c;
    }
    return s;
}

}  // namespace notation
