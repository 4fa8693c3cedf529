/*
 * Answers colours, one to a line, with in or out for each solid. inside_stream reads large blocks
 * into one buffer, cuts them at newlines, carries each triple to XYZ and hands it to classify,
 * whose answers go out through put_inside_line. A line cut off by the end of a block moves to the
 * front of the buffer and is completed by the next read. The header and the lines must be given
 * the same columns in the same order.
 */
#include "info/inside.h"

#include "info/given_colour.h"
#include "info/parse_line.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace info {

void put_inside_header(Output& out, ::Space space, std::span<const std::string> keys)
{
    put(out, "# ");
    put(out, header_names(space));
    for (const std::string& key : keys) {
        put(out, ' ');
        put(out, key);
    }
    put(out, '\n');
}

void put_inside_line(
    Output& out, const std::string_view text[3], const bool in[], std::size_t columns)
{
    put(out, text[0]);
    put(out, ' ');
    put(out, text[1]);
    put(out, ' ');
    put(out, text[2]);
    for (std::size_t i = 0; i < columns; ++i) put(out, in[i] ? " in" : " out");
    put(out, '\n');
}

int inside_stream(int in_fd, Output& out, const SpaceMap& given, std::span<const std::string> keys,
    Classify classify, std::string& error)
{
    constexpr std::size_t block = 1 << 20;
    std::vector<char> buffer(2 * block);
    std::size_t held = 0; // bytes of a line not yet complete, at the start of buffer
    long line_number = 0;
    // A plain array, since classify fills it through a bool pointer, which vector<bool> cannot
    // give. It starts uninitialised, so classify has to set every column.
    const std::unique_ptr<bool[]> in(new bool[keys.size()]);
    bool at_end = false;
    bool short_read = false;
    put_inside_header(out, given.space(), keys);

    while (!at_end) {
        // A short read means the input comes as it is typed or piped: answer what came so far
        // before waiting for more.
        if (short_read && !flush(out)) break;
        // Keeps at least block bytes free for the read, so a long line makes the buffer grow: with
        // 1.5 MiB held of 2 MiB, it becomes 2.5 MiB.
        if (buffer.size() - held < block) buffer.resize(held + block);
        const ssize_t n = ::read(in_fd, buffer.data() + held, buffer.size() - held);
        if (n < 0) {
            // A signal came before any byte was read; held is unchanged, so the read can be
            // repeated.
            if (errno == EINTR) continue;
            error = std::string("standard input: ") + std::strerror(errno);
            return 1;
        }
        at_end = n == 0;
        short_read = static_cast<std::size_t>(n) < buffer.size() - held;
        const std::size_t filled = held + static_cast<std::size_t>(n);

        std::size_t start = 0;
        for (;;) {
            const void* newline = std::memchr(buffer.data() + start, '\n', filled - start);
            std::size_t stop;
            if (newline)
                stop = static_cast<std::size_t>(static_cast<const char*>(newline) - buffer.data());
            else if (at_end && start < filled)
                stop = filled; // a last line without its newline
            else
                break;
            // Blank lines count too, so an error gives the line's place in the input.
            ++line_number;
            Triple triple;
            std::string fault;
            Line line =
                parse_line(std::string_view(buffer.data() + start, stop - start), triple, fault);
            double xyz[3];
            // Three numbers that make no colour join the bad lines here, with given_xyz's message
            // as the fault.
            if (line == Line::triple && !given_xyz(given, triple.value, xyz, fault))
                line = Line::bad;
            switch (line) {
            case Line::blank: break;
            case Line::triple: {
                classify(xyz, in.get());
                put_inside_line(out, triple.text, in.get(), keys.size());
                break;
            }
            case Line::bad:
                flush(out);
                error = "standard input, line " + std::to_string(line_number) + ": " + fault;
                return 2;
            }
            start = stop + 1;
            if (start >= filled) break;
        }
        // After a last line without its newline, start is filled + 1, and the unsigned subtraction
        // would wrap round.
        held = start < filled ? filled - start : 0;
        if (held > 0) std::memmove(buffer.data(), buffer.data() + start, held);
    }
    if (!flush(out)) {
        error = std::string("standard output: ") + std::strerror(out.error);
        return 1;
    }
    return 0;
}

} // namespace info
