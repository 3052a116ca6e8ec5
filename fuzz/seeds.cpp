// nianli-seeds: writes each transcript's input as a file of OUTDIR, named
// after the transcript, to seed a fuzzer.
//
//   nianli-seeds OUTDIR TRANSCRIPT...
#include "transcript.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: nianli-seeds OUTDIR TRANSCRIPT...\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (int i = 2; i < argc; ++i) {
        const std::string input = transcript::load(argv[i]).input;
        std::ofstream(dir / std::filesystem::path(argv[i]).stem(), std::ios::binary)
            .write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    return 0;
}
