// The CIELAB figures of the five solids, timed from a fresh process's start: "table" (every
// solid's volume and each RGB solid's intersection with the optimal solid), "compare" (every
// pair, CIELAB and XYZ), "rings N" (solid N's gamut rings). Prints one line: the step and its
// milliseconds of wall time; run it several times and take the median.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gamuts.h"
#include "measure/gamutrings.h"
#include "measure/lab/labsolid.h"

int main(int argc, char** argv)
{
    const auto start = std::chrono::steady_clock::now();
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_lab table | compare | rings MODEL\n");
        return 2;
    }
    double sum = 0;
    if (std::strcmp(argv[1], "table") == 0) {
        std::vector<const measure::LabSolid*> rgb;
        for (int model = 1; model <= 4; model++) {
            rgb.push_back(&gamuts::solid(model));
            sum += rgb.back()->volume().lab;
        }
        for (const auto& v : measure::intersections(gamuts::solid(5), rgb)) sum += v.lab;
        sum += gamuts::solid(5).volume().lab;
    } else if (std::strcmp(argv[1], "compare") == 0) {
        std::vector<const measure::LabSolid*> all;
        for (int model = 1; model <= 5; model++) all.push_back(&gamuts::solid(model));
        for (const auto& row : measure::compare_all(all))
            for (const auto& p : row) sum += p.lab.covers + p.xyz.covers;
    } else if (std::strcmp(argv[1], "rings") == 0 && argc > 2) {
        const measure::GamutRings r = measure::gamut_rings(gamuts::solid(std::atoi(argv[2])));
        sum = r.radius[9][0] + r.volume_lab_0_100;
    } else {
        std::fprintf(stderr, "bench_lab: unknown step %s\n", argv[1]);
        return 2;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "%s%s%s: %.1f ms (%g)\n", argv[1], argc > 2 ? " " : "", argc > 2 ? argv[2] : "", ms, sum);
}
