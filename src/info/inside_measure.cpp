#include "info/inside.h"

#include "measure/measure.h"

namespace info {

void classify_by_measure(const double xyz[3], bool in[5])
{
    const measure::Point p{xyz[0], xyz[1], xyz[2]};
    in[0] = measure::inside(5, p);
    for (int m = 1; m <= 4; ++m) in[m] = measure::inside(m, p);
}

} // namespace info
