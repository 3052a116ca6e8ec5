// Stands in for the system's read(2), write(2) and close(2) while
// in_process::run runs the program (in_process.h says how they come here).
#include "in_process.h"

#include <sys/types.h>

#include <cstring>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define NIANLI_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NIANLI_ASAN 1
#endif
#endif
#ifdef NIANLI_ASAN
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(at, n) ((void)(at), (void)(n))
#define ASAN_UNPOISON_MEMORY_REGION(at, n) ((void)(at), (void)(n))
#endif

extern "C" ssize_t __real_read(int fd, void* buf, std::size_t n);
extern "C" ssize_t __real_write(int fd, const void* buf, std::size_t n);
extern "C" int __real_close(int fd);

namespace {

// The run under way, if any.
struct {
    bool on = false;
    std::string_view rest;  // the input not yet read
    bool ended = false;     // a read has given the end
    std::size_t reads_after_end = 0;
    std::size_t closes = 0, writes_after_close = 0;
    std::string out, err;  // kept with their capacity from run to run
    // The part of the last read's buffer left poisoned.
    char* poisoned = nullptr;
    std::size_t poisoned_len = 0;
} run_state;

void unpoison() {
    ASAN_UNPOISON_MEMORY_REGION(run_state.poisoned, run_state.poisoned_len);
    run_state.poisoned = nullptr;
    run_state.poisoned_len = 0;
}

}  // namespace

extern "C" ssize_t __wrap_read(int fd, void* buf, std::size_t n) {
    auto& r = run_state;
    if (!r.on || fd != 0)
        return __real_read(fd, buf, n);
    unpoison();
    r.reads_after_end += r.ended;
    r.ended = r.rest.empty();
    const std::size_t lf = r.rest.find('\n');
    std::size_t got = lf == std::string_view::npos ? r.rest.size() : lf + 1;
    got = got < n ? got : n;
    std::memcpy(buf, r.rest.data(), got);
    r.rest.remove_prefix(got);
    r.poisoned = static_cast<char*>(buf) + got;
    r.poisoned_len = n - got;
    ASAN_POISON_MEMORY_REGION(r.poisoned, r.poisoned_len);
    return static_cast<ssize_t>(got);
}

extern "C" ssize_t __wrap_write(int fd, const void* buf, std::size_t n) {
    auto& r = run_state;
    if (!r.on || (fd != 1 && fd != 2))
        return __real_write(fd, buf, n);
    r.writes_after_close += fd == 1 && r.closes > 0;
    (fd == 1 ? r.out : r.err).append(static_cast<const char*>(buf), n);
    return static_cast<ssize_t>(n);
}

extern "C" int __wrap_close(int fd) {
    auto& r = run_state;
    if (!r.on || fd != 1)
        return __real_close(fd);
    ++r.closes;
    return 0;
}

namespace in_process {

Run run(std::string_view input) {
    auto& r = run_state;
    r.rest = input;
    r.ended = false;
    r.reads_after_end = 0;
    r.closes = r.writes_after_close = 0;
    r.out.clear();
    r.err.clear();
    r.on = true;
    const int status = nianli_main();
    r.on = false;
    unpoison();
    return {r.out, r.err, status, r.reads_after_end, r.closes, r.writes_after_close};
}

}  // namespace in_process
