#include "inputs.h"

#include "transcript.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace inputs {

void for_each(const std::filesystem::path& path, const std::function<void(const std::string&, const std::string&)>& f) {
    namespace fs = std::filesystem;
    if (fs::is_directory(path)) {
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(path); it != fs::recursive_directory_iterator(); ++it) {
            const std::string n = it->path().filename().string();
            if (n[0] == '.' || n.rfind("README", 0) == 0) {
                if (it->is_directory())
                    it.disable_recursion_pending();
            } else if (it->is_regular_file())
                files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& p : files)
            for_each(p, f);
    } else if (path.extension() == ".t") {
        f(path.string(), transcript::load(path).input);
    } else {
        std::ifstream in(path, std::ios::binary);
        f(path.string(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
}

}  // namespace inputs
