// The fuzz target's main where there is no libFuzzer (GCC, or a build
// without NIANLI_LIBFUZZER): runs the target once on each input named, so
// that ctest replays the corpus and the transcripts' inputs in-process.
//
//   nianli-fuzz PATH...
//
// PATH is an input file, a transcript (.t: its input section) or a directory
// of either, read recursively; names beginning with "." or README are
// skipped. A violated property aborts, as under the fuzzer.
#include "transcript.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        if (!fs::is_directory(argv[i])) {
            files.emplace_back(argv[i]);
            continue;
        }
        for (const auto& e : fs::recursive_directory_iterator(argv[i])) {
            const std::string name = e.path().filename().string();
            if (e.is_regular_file() && name[0] != '.' && name.rfind("README", 0) != 0)
                files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        const std::string input = f.extension() == ".t" ? transcript::load(f).input
                                                        : std::string(std::istreambuf_iterator<char>(in), {});
        std::cerr << "nianli-fuzz: " << f.string() << "\n";
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    std::cout << "nianli-fuzz: " << files.size() << " inputs replayed, every property held\n";
    return files.empty() ? 1 : 0;
}
