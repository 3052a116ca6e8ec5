// The program's whole dialogue run in this process, on bytes in memory.
//
// The library nianli_dialogue (CMakeLists.txt) is the program's own source
// compiled with its main named nianli_main. That main reads std::cin's stream
// buffer and writes stdout and stderr, whatever they are when it is called,
// and sets up its own state at every call, so each run starts afresh: run()
// points them at memory, calls it and puts them back. glibc's stdout and
// stderr are variables, which is what lets a run swap them, and its
// fopencookie makes a stream of a string.
#ifndef NIANLI_IN_PROCESS_H
#define NIANLI_IN_PROCESS_H

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

int nianli_main();

namespace in_process {

// Standard input as a terminal gives it: a line at a time, so the program
// finds the next byte must be waited for at the end of every line. The get
// area is the caller's bytes themselves, so a read past them is a read out of
// bounds. Counts the reads asked for after the end was given.
class Lines : public std::streambuf {
public:
    explicit Lines(std::string_view bytes) : rest_(bytes) {}
    std::size_t reads_after_end = 0;

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (rest_.empty()) {
            reads_after_end += ended_;
            ended_ = true;
            return traits_type::eof();
        }
        const std::size_t lf = rest_.find('\n');
        const std::size_t n = lf == std::string_view::npos ? rest_.size() : lf + 1;
        char* const line = const_cast<char*>(rest_.data());  // never written through
        setg(line, line, line + n);
        rest_.remove_prefix(n);
        return traits_type::to_int_type(*line);
    }

private:
    std::string_view rest_;
    bool ended_ = false;
};

// What a run wrote stands in buffers that the next run reuses.
struct Run {
    std::string_view out, err;
    int status = -1;
    std::size_t reads_after_end = 0;
};

// A stream that appends what is written to a string, a write at a time, so
// that it works unbuffered as the program sets its standard output.
class Memory {
public:
    explicit Memory(std::string& data)
        : data_(data), file_(fopencookie(this, "w", {nullptr, &Memory::write, nullptr, nullptr})) {
        if (!file_)
            std::abort();
        data_.clear();
    }
    Memory(const Memory&) = delete;
    Memory& operator=(const Memory&) = delete;
    ~Memory() { std::fclose(file_); }
    FILE* file() const { return file_; }

private:
    static ssize_t write(void* self, const char* bytes, std::size_t n) {
        static_cast<Memory*>(self)->data_.append(bytes, n);
        return static_cast<ssize_t>(n);
    }
    std::string& data_;
    FILE* file_;
};

// Runs the dialogue on input and returns what it wrote and its status.
inline Run run(std::string_view input) {
    // The first call of sync_with_stdio(false) gives std::cin a new stream
    // buffer; made here, the program's own call changes nothing.
    static const bool unsynced = (std::ios::sync_with_stdio(false), true);
    (void)unsynced;
    static std::string out_data, err_data;  // kept with their capacity from run to run
    Run r;
    {
        Lines in(input);
        Memory out(out_data), err(err_data);
        std::streambuf* const cin_buf = std::cin.rdbuf(&in);
        FILE* const std_out = stdout;
        FILE* const std_err = stderr;
        stdout = out.file();
        stderr = err.file();
        r.status = nianli_main();
        stdout = std_out;
        stderr = std_err;
        std::cin.rdbuf(cin_buf);
        r.reads_after_end = in.reads_after_end;
    }  // the streams closed, so all they were given is in the strings
    r.out = out_data;
    r.err = err_data;
    return r;
}

}  // namespace in_process

#endif
