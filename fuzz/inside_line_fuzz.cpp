// Any text as a line of `inside -`: blank, three finite numbers each echoed as typed, or bad
// with a reason.
#include "info/parse_line.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    info::Triple triple;
    std::string error;
    switch (info::parse_line(line, triple, error)) {
    case info::Line::blank: break;
    case info::Line::bad:
        if (error.empty()) std::abort();
        break;
    case info::Line::triple:
        for (int i = 0; i < 3; i++) {
            if (!std::isfinite(triple.value[i]) || triple.text[i].empty()) std::abort();
            // The text echoed lies within the line.
            if (triple.text[i].data() < line.data() ||
                triple.text[i].data() + triple.text[i].size() > line.data() + line.size())
                std::abort();
        }
        break;
    }
    return 0;
}
