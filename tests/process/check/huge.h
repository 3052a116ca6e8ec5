// Property 7 (properties.h): huge inputs through a pipe, each one line or
// one run of white space, made on the fly.
#ifndef NIANLI_CHECK_HUGE_H
#define NIANLI_CHECK_HUGE_H

#include <cstddef>
#include <string>

namespace check {

// Feeds program each huge input of mbytes MiB and reports each on standard
// output; the peak memory may be at most bound_kib KiB. Returns 0 when
// every one held, 1 otherwise.
int huge(const std::string& program, std::size_t mbytes, long bound_kib);

}  // namespace check

#endif
