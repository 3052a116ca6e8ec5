// The format of the golden transcripts: what is typed, the exact output and
// the exit status of one run of the program, as readable UTF-8.
//
//   # a comment (before the input only)
//   input:
//   ...lines...
//   output:
//   ...lines...
//   status: 0
//
// The input and output lines are in the notation of notation.h, and "@menu"
// in them stands for the whole menu from its title to its prompt
// (texts::menu, without the title's leading line feed).
#ifndef NIANLI_TRANSCRIPT_H
#define NIANLI_TRANSCRIPT_H

#include <filesystem>
#include <string>
#include <string_view>

namespace transcript {

struct Transcript {
    std::string name, input, output;
    int status = 0;
};

// The bytes one line of a transcript's input or output stands for.
std::string decode(std::string_view line);

// Reads a transcript; throws std::runtime_error when it is not one.
Transcript load(const std::filesystem::path& file);

}  // namespace transcript

#endif
