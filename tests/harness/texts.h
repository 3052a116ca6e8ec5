// The program's texts as the checks know them: texts.txt, read once, in
// UTF-8, by name.
#ifndef NIANLI_TEXTS_H
#define NIANLI_TEXTS_H

#include <string>
#include <string_view>

namespace texts {

// The text named name; throws std::runtime_error when texts.txt has none.
const std::string& get(std::string_view name);

// The whole menu from its title, without the title's leading line feed, to
// its prompt: what "@menu" stands for in a transcript.
const std::string& menu();

}  // namespace texts

#endif
