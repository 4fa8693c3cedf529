/*
 * Fills in[] with measure's answer for each solid of inside_columns(), in that order; in needs an
 * entry per column.
 */
#include "info/inside.h"

#include "measure/measure.h"

namespace info {

void classify_by_measure(const double xyz[3], bool in[])
{
    const measure::Point p{xyz[0], xyz[1], xyz[2]};
    const std::vector<int>& columns = inside_columns();
    for (std::size_t i = 0; i < columns.size(); ++i) in[i] = measure::inside(columns[i], p);
}

} // namespace info
