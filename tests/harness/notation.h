// The transcripts' notation for bytes, in the style of `cat -A`: "$" is a
// line feed, "^I" a tab, "^G" the bell and "^X" any other control character
// (X xor 0x40); every other byte stands for itself. Line ends of the file
// that holds the notation count for nothing, so trailing spaces stand
// visibly before a "$".
#ifndef NIANLI_NOTATION_H
#define NIANLI_NOTATION_H

#include <string>
#include <string_view>

namespace notation {

// The bytes the notation text stands for.
std::string decode(std::string_view text);

// Bytes in the notation, with a line break after every "$", for a failure
// message to show.
std::string encode(std::string_view bytes);

}  // namespace notation

#endif
