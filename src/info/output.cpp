/*
 * Collects output in a buffer and hands it to the descriptor in large pieces. The first error is
 * kept and stops later writes through the same Output, so callers can go on putting text and learn
 * the outcome from flush.
 */
#include "info/output.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace info {

int write_all(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // write may take only part of the data; the loop goes on with the rest.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

Output make_output(int fd, std::size_t capacity)
{
    Output out{fd, std::vector<char>(capacity)};
    return out;
}

bool flush(Output& out)
{
    if (out.used > 0 && out.error == 0) out.error = write_all(out.fd, out.buffer.data(), out.used);
    // Emptied after a failure too, so put keeps finding room.
    out.used = 0;
    return out.error == 0;
}

void put(Output& out, std::string_view text)
{
    if (out.buffer.size() - out.used < text.size()) {
        flush(out);
        if (text.size() > out.buffer.size()) {
            if (out.error == 0) out.error = write_all(out.fd, text.data(), text.size());
            return;
        }
    }
    std::memcpy(out.buffer.data() + out.used, text.data(), text.size());
    out.used += text.size();
}

void put(Output& out, char c)
{
    if (out.used == out.buffer.size()) flush(out);
    out.buffer[out.used++] = c;
}

} // namespace info
