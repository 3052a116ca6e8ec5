// The program's texts in the charset it was built for: the checks know the
// texts in UTF-8 and compare them with output in GBK or UTF-8.
#ifndef NIANLI_CHARSET_H
#define NIANLI_CHARSET_H

#include <string>
#include <string_view>

namespace charset {

// Converts text between two iconv charsets; a byte that does not convert is
// kept as it is, so that any output can still be shown. Throws
// std::runtime_error when iconv knows no such conversion.
std::string convert(std::string_view text, const char* to, const char* from);

// The UTF-8 text as the charset name ("GBK" or "UTF-8") encodes it.
std::string from_utf8(std::string_view utf8, const std::string& name);

}  // namespace charset

#endif
