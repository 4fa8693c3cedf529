// The measurements shared among workers give the same bits with one worker as with two, whatever
// the machine's number of cores: item k goes to worker k % workers, and sums run in item order.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gamuts.h"
#include "measure/gamutrings.h"
#include "measure/lab/labsolid.h"
#include "measure/lab/labsurface.h"
#include "measure/measure.h"
#include "measure/geometry/parallel.h"
#include "measure/lab/rayvolumes.h"

namespace {

using measure::LabSolid;
using measure::LabSurface;
using measure::Vec3;

// Sets the number of workers for its lifetime, then gives the choice back to the hardware, also
// when an assertion leaves the test early.
class Workers {
public:
    explicit Workers(int n) { measure::set_workers(n); }
    ~Workers() { measure::set_workers(0); }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
};

// The figures' bytes, padding-free structures of doubles.
template <class T> std::vector<unsigned char> bytes_of(const T& value)
{
    std::vector<unsigned char> b(sizeof value);
    std::memcpy(b.data(), &value, sizeof value);
    return b;
}
template <class T> std::vector<unsigned char> bytes_of(const std::vector<std::vector<T>>& table)
{
    std::vector<unsigned char> b;
    for (const auto& row : table)
        for (const T& v : row) {
            const auto one = bytes_of(v);
            b.insert(b.end(), one.begin(), one.end());
        }
    return b;
}

// The unit cube under m as a closed surface: each face two triangles, counter-clockwise seen
// from outside (m keeps the orientation: an RGB matrix's determinant is positive).
LabSurface cube_surface(const double (&m)[3][3])
{
    std::vector<Vec3> corner;
    for (int k = 0; k < 8; k++)
        corner.push_back(measure::apply(m, {double(k & 1), double(k >> 1 & 1), double(k >> 2)}));
    std::vector<std::array<int, 3>> triangle;
    for (int axis = 0; axis < 3; axis++)
        for (int side = 0; side < 2; side++) {
            // The face's corners in the order (u, v) = (0, 0), (1, 0), (1, 1), (0, 1): that turns
            // around +axis, the outward side of the face at 1.
            const int u = 1 << (axis + 1) % 3, v = 1 << (axis + 2) % 3, base = side << axis;
            int q[4] = {base, base + u, base + u + v, base + v};
            if (!side) std::swap(q[1], q[3]);
            triangle.push_back({q[0], q[1], q[2]});
            triangle.push_back({q[0], q[2], q[3]});
        }
    return LabSurface(corner, triangle, corner, gamuts::frame());
}

const LabSurface& adobe_surface()
{
    static const LabSurface surface = [] {
        double m[3][3];
        gamuts::rgb_matrix(4, m);
        return cube_surface(m);
    }();
    return surface;
}

struct Case {
    const char* name;
    std::function<std::vector<unsigned char>()> figures;
};

const Case cases[] = {
    {"intersection table of the optimal solid and an RGB solid",
        [] {
            const LabSolid optimal(gamuts::optimal_generators(), gamuts::frame());
            double m[3][3];
            gamuts::rgb_matrix(2, m);
            const LabSolid p3 = LabSolid::parallelepiped(m, gamuts::frame());
            return bytes_of(measure::intersection_table({&optimal, &p3}));
        }},
    {"ray volumes of a surface and an exact solid",
        [] {
            const std::vector<measure::RaySolid> rays = {&adobe_surface(), &gamuts::solid(1)};
            return bytes_of(measure::ray_volumes(rays));
        }},
    {"gamut rings of a surface", [] { return bytes_of(measure::gamut_rings(adobe_surface())); }},
    {"gamut rings of the optimal solid",
        [] { return bytes_of(measure::gamut_rings(gamuts::solid(5))); }},
};

TEST(Workers, OneAndTwoGiveTheSameBits)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> one, two;
        {
            const Workers w(1);
            one = c.figures();
        }
        {
            const Workers w(2);
            two = c.figures();
        }
        ASSERT_FALSE(one.empty());
        EXPECT_TRUE(one == two);
    }
}

} // namespace
