#include "charset.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace charset {

std::string convert(std::string_view text, const char* to, const char* from) {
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
        const std::size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
        result.append(chunk, static_cast<std::size_t>(outp - chunk));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            result += *inp++;
            --inleft;
        }
    }
    iconv_close(cd);
    return result;
}

std::string from_utf8(std::string_view utf8, const std::string& name) {
    return name == "UTF-8" ? std::string(utf8) : convert(utf8, name.c_str(), "UTF-8");
}

}  // namespace charset
