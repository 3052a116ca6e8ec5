#include "texts.h"

#include "notation.h"

#include <fstream>
#include <map>
#include <stdexcept>

namespace texts {

namespace {

const std::map<std::string, std::string, std::less<>>& all() {
    static const std::map<std::string, std::string, std::less<>> texts = [] {
        std::map<std::string, std::string, std::less<>> t;
        std::ifstream f(NIANLI_TEXTS);
        if (!f)
            throw std::runtime_error("cannot read " NIANLI_TEXTS);
        for (std::string line; std::getline(f, line);) {
            const std::size_t eq = line.find(" = ");
            if (line.empty() || line[0] == '#')
                continue;
            if (eq == std::string::npos)
                throw std::runtime_error(NIANLI_TEXTS ": not a text: " + line);
            t.emplace(line.substr(0, eq), notation::decode(std::string_view(line).substr(eq + 3)));
        }
        return t;
    }();
    return texts;
}

}  // namespace

const std::string& get(std::string_view name) {
    const auto it = all().find(name);
    if (it == all().end())
        throw std::runtime_error(NIANLI_TEXTS ": no text " + std::string(name));
    return it->second;
}

const std::string& menu() {
    static const std::string m = (get("title") + get("items") + get("bottom") + get("choose")).substr(1);
    return m;
}

}  // namespace texts
