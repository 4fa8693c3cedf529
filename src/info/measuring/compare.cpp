/*
 * Fills square tables that set the solids against one another, one table per colour space. Rows
 * and columns follow the same list of solid numbers, so position 0 is solid 1. The CIELAB and XYZ
 * entries are copied from one joint computation, while the two chromaticity tables are worked out
 * here from flat regions.
 */
#include "info/compare.h"

#include "color/solids.h"
#include "measure/chromaticity.h"
#include "measure/labtable.h"

namespace info {

Comparison measure_comparison()
{
    Comparison c;
    for (int n = 1; n <= solid_count(); ++n) {
        c.solids.push_back(n);
        c.keys.push_back(solid(n).key);
    }
    const std::size_t count = c.solids.size();
    for (auto& space : c.pair) space.assign(count, std::vector<measure::Coverage>(count));

    // CIELAB and XYZ: exact pairs from the exact solids, pairs with a profile's surface by rays.
    const auto volumes = measure::compare_solids(c.solids);
    for (std::size_t a = 0; a < count; ++a)
        for (std::size_t b = 0; b < count; ++b) {
            const measure::PairFigures& p = volumes[a][b];
            c.pair[static_cast<int>(Space::lab)][a][b] = p.lab;
            c.pair[static_cast<int>(Space::xyz)][a][b] = p.xyz;
        }

    // Chromaticity areas: convex regions, clipped exactly.
    for (const auto& [space, diagram] :
        {std::pair{Space::xy, measure::Diagram::xy}, std::pair{Space::uv, measure::Diagram::uv}}) {
        std::vector<measure::Region> regions;
        for (int n : c.solids) regions.push_back(measure::solid_region(n, diagram));
        // Both orders of a pair are computed because the ratio depends on the order: with areas
        // 0.1 and 0.2 it is 0.5 one way and 2 the other.
        for (std::size_t a = 0; a < count; ++a)
            for (std::size_t b = 0; b < count; ++b)
                c.pair[static_cast<int>(space)][a][b] = {measure::covers(regions[a], regions[b]),
                    measure::area(regions[a]) / measure::area(regions[b])};
    }
    return c;
}

} // namespace info
