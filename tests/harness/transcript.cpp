#include "transcript.h"

#include "notation.h"
#include "texts.h"

#include <fstream>
#include <stdexcept>

namespace transcript {

std::string decode(std::string_view line) {
    constexpr std::string_view menu = "@menu";
    std::string s;
    for (std::size_t at; (at = line.find(menu)) != std::string_view::npos; line.remove_prefix(at + menu.size()))
        s += notation::decode(line.substr(0, at)) + texts::menu();
    return s + notation::decode(line);
}

Transcript load(const std::filesystem::path& file) {
    Transcript t;
    t.name = file.stem().string();
    std::ifstream f(file);
    std::string line, *section = nullptr;
    bool has_status = false;
    while (std::getline(f, line)) {
        if (line == "input:")
            section = &t.input;
        else if (line == "output:")
            section = &t.output;
        else if (line.rfind("status: ", 0) == 0) {
            t.status = std::stoi(line.substr(8));
            has_status = true;
            section = nullptr;
        } else if (section)
            *section += decode(line);
        else if (!line.empty() && line[0] != '#')
            throw std::runtime_error(file.string() + ": text outside a section: " + line);
    }
    if (!has_status)
        throw std::runtime_error(file.string() + ": no status line");
    return t;
}

}  // namespace transcript
