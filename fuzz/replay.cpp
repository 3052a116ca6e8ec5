// The fuzz target's main where there is no libFuzzer (GCC, or a build
// without NIANLI_LIBFUZZER): runs the target once on each input named, so
// that ctest replays the corpus and the transcripts' inputs in-process.
//
//   nianli-fuzz PATH...
//
// PATH is an input file, a transcript (.t: its input section) or a directory
// of either, read recursively; names beginning with "." or README are
// skipped. A violated property aborts, as under the fuzzer.
#include "inputs.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    std::size_t inputs = 0;
    for (int i = 1; i < argc; ++i)
        inputs::for_each(argv[i], [&](const std::string& name, const std::string& input) {
            std::cerr << "nianli-fuzz: " << name << "\n";
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
            ++inputs;
        });
    std::cout << "nianli-fuzz: " << inputs << " inputs replayed, every property held\n";
    return inputs == 0 ? 1 : 0;
}
