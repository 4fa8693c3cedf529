/*
 * Tests one XYZ colour against every solid and writes the answers in a fixed column order shared
 * with the keys, so in[i] belongs to keys[i].
 */
#include "info/inside.h"

#include "color/solids.h"
#include "measure/measure.h"

namespace info {

const InsideColumns& inside_columns()
{
    // Built on the first call and kept until the program ends, so returned references stay valid.
    static const InsideColumns columns = [] {
        InsideColumns c;
        // The optimal solid first: every colour is asked about it first.
        const int optimal = measure::optimal_solid();
        if (optimal != 0) c.solids.push_back(optimal);
        for (int n = 1; n <= solid_count(); ++n)
            if (n != optimal) c.solids.push_back(n);
        for (int n : c.solids) c.keys.push_back(solid(n).key);
        return c;
    }();
    return columns;
}

// The caller's array needs room for one flag per column.
void classify_by_measure(const double xyz[3], bool in[])
{
    const measure::Point p{xyz[0], xyz[1], xyz[2]};
    const std::vector<int>& columns = inside_columns().solids;
    for (std::size_t i = 0; i < columns.size(); ++i) in[i] = measure::inside(columns[i], p);
}

} // namespace info
