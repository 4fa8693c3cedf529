#include "own/surface.h"

namespace own {

namespace {

// Index of each grid point (i, j, k) of the cube's surface, 0 <= i, j, k <= n, in one array;
// -1 inside the cube.
class SurfaceGrid {
public:
    explicit SurfaceGrid(int n)
        : n_(n)
        , index_((n + 1) * (n + 1) * (n + 1), -1)
    {
    }

    int at(int i, int j, int k, Surface& surface)
    {
        int& slot = index_[(i * (n_ + 1) + j) * (n_ + 1) + k];
        if (slot < 0) {
            slot = static_cast<int>(surface.vertex.size());
            surface.vertex.push_back({double(i) / n_, double(j) / n_, double(k) / n_});
        }
        return slot;
    }

private:
    int n_;
    std::vector<int> index_;
};

} // namespace

Surface cube_surface(int n)
{
    Surface surface;
    SurfaceGrid grid(n);
    // Each face: the axis it is normal to, and its side (0 or n). The two face coordinates
    // (u, v) run along the other two axes in cyclic order, so that u x v points along +axis.
    for (int axis = 0; axis < 3; axis++) {
        const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        for (int side = 0; side <= n; side += n) {
            auto point = [&](int u, int v) {
                int c[3];
                c[axis] = side;
                c[ua] = u;
                c[va] = v;
                return grid.at(c[0], c[1], c[2], surface);
            };
            for (int u = 0; u < n; u++)
                for (int v = 0; v < n; v++) {
                    const int a = point(u, v), b = point(u + 1, v), c = point(u + 1, v + 1),
                              d = point(u, v + 1);
                    // Counter-clockwise in (u, v) faces +axis: right for the far side, the
                    // other way round for the near one.
                    if (side == n) {
                        surface.triangle.push_back({a, b, c});
                        surface.triangle.push_back({a, c, d});
                    } else {
                        surface.triangle.push_back({a, c, b});
                        surface.triangle.push_back({a, d, c});
                    }
                }
        }
    }
    return surface;
}

void flip(Surface& surface)
{
    for (auto& t : surface.triangle) std::swap(t[1], t[2]);
}

} // namespace own
