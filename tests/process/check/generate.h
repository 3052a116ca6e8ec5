// Fresh inputs for the properties: menu choices, command numbers,
// extremes, signs, white space and garbage, the same ones for the same
// generator state.
#ifndef NIANLI_CHECK_GENERATE_H
#define NIANLI_CHECK_GENERATE_H

#include <random>
#include <string>

namespace check {

std::string generate(std::mt19937_64& rng);

}  // namespace check

#endif
