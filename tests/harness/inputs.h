// Inputs for the checks that run the program on many: a file of bytes, a
// transcript's input, or a folder of either.
#ifndef NIANLI_INPUTS_H
#define NIANLI_INPUTS_H

#include <filesystem>
#include <functional>
#include <string>

namespace inputs {

// Calls f(name, input) for the input at path: a file of bytes, a transcript
// (.t: its input section), or a folder of either, read recursively in order
// of name; names beginning with "." or README, and what a folder so named
// holds (such as a fuzzer's .state), are passed over.
void for_each(const std::filesystem::path& path, const std::function<void(const std::string&, const std::string&)>& f);

}  // namespace inputs

#endif
