#pragma once
// Buffered writing to a file descriptor: few large writes, and the first error kept.

#include <cstddef>
#include <string_view>
#include <vector>

namespace info {

struct Output {
    int fd;
    std::vector<char> buffer;
    std::size_t used = 0;
    int error = 0; // errno of the first failed write, 0 if none
};

Output make_output(int fd, std::size_t capacity);
void put(Output& out, std::string_view text);
void put(Output& out, char c);
// Writes what is buffered; false if this or any earlier write failed.
bool flush(Output& out);

// write(2) of all of data, retried after interruptions; 0 or the errno of the failure.
int write_all(int fd, const char* data, std::size_t size);

} // namespace info
