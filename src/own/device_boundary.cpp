#include "own/device_boundary.h"

#include <bit>
#include <cstdint>
#include <unordered_map>

namespace own {

namespace {

double sum(const Inks& p) { return p[0] + p[1] + p[2] + p[3]; }

// A region of amounts given by up to three parameters in [0, 1]: the inks that follow them, the
// ink (if any) that makes the sum the limit, the others fixed.
struct Region {
    int param[3] = {-1, -1, -1};
    int dependent = -1;
    Inks fixed{};
};

struct Corner {
    Inks p;
    int index; // in the mesh, -1 for a point made by a cut
};
// A triangle cut by up to two lines has at most five corners; kept on the stack, as there are
// some hundred thousand of them.
struct Polygon {
    std::array<Corner, 8> corner;
    std::size_t size = 0;
    void push_back(const Corner& c) { corner[size++] = c; }
};

// The part of a convex polygon where at(point) <= 0; at is linear in the amounts.
template <class Linear> Polygon clip(const Polygon& polygon, Linear at)
{
    Polygon kept;
    for (std::size_t i = 0; i < polygon.size; i++) {
        const Corner& p = polygon.corner[i];
        const Corner& q = polygon.corner[(i + 1) % polygon.size];
        const double fp = at(p.p), fq = at(q.p);
        if (fp <= 0) kept.push_back(p);
        if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) {
            const double t = fp / (fp - fq);
            Corner cut{{}, -1};
            for (int k = 0; k < 4; k++) cut.p[k] = p.p[k] + t * (q.p[k] - p.p[k]);
            kept.push_back(cut);
        }
    }
    return kept;
}

class Builder {
public:
    Builder(double limit, DeviceMesh& mesh)
        : limit_(limit)
        , mesh_(mesh)
    {
    }

    // The plane of region where parameter across is at/steps, on a grid of steps squares.
    // across < 0: a region of two parameters, the whole of it.
    void plane(const Region& r, int across, int at, int steps)
    {
        const int id = next_id_++;
        int u = -1, v = -1;
        for (int k = 0; k < 3; k++) {
            if (r.param[k] < 0 || k == across) continue;
            (u < 0 ? u : v) = k;
        }
        auto corner = [&](int i, int j) {
            Inks p = r.fixed;
            p[r.param[u]] = double(i) / steps;
            p[r.param[v]] = double(j) / steps;
            if (across >= 0) p[r.param[across]] = double(at) / steps;
            if (r.dependent >= 0) p[r.dependent] = limit_ - sum(p);
            // Unique whatever the steps of other planes: steps stay far below 2^20.
            const std::int64_t key = (std::int64_t(id) << 40) | (std::int64_t(i) << 20) | j;
            auto [slot, fresh] = index_.try_emplace(key, static_cast<int>(mesh_.point.size()));
            if (fresh) mesh_.point.push_back(p);
            return Corner{p, slot->second};
        };
        for (int i = 0; i < steps; i++)
            for (int j = 0; j < steps; j++) {
                const Corner a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1),
                             d = corner(i, j + 1);
                Polygon halves[2];
                for (const Corner& corner : {a, b, c}) halves[0].push_back(corner);
                for (const Corner& corner : {a, c, d}) halves[1].push_back(corner);
                for (Polygon polygon : halves) {
                    if (r.dependent >= 0) {
                        const int w = r.dependent;
                        polygon = clip(polygon, [w](const Inks& p) { return -p[w]; });
                        polygon = clip(polygon, [w](const Inks& p) { return p[w] - 1; });
                    } else {
                        polygon = clip(polygon, [this](const Inks& p) { return sum(p) - limit_; });
                    }
                    add(polygon);
                }
            }
    }

private:
    void add(Polygon& polygon)
    {
        for (std::size_t k = 0; k < polygon.size; k++) {
            Corner& c = polygon.corner[k];
            if (c.index < 0) {
                c.index = static_cast<int>(mesh_.point.size());
                mesh_.point.push_back(c.p);
            }
        }
        for (std::size_t k = 1; k + 1 < polygon.size; k++)
            mesh_.triangle.push_back(
                {polygon.corner[0].index, polygon.corner[k].index, polygon.corner[k + 1].index});
    }

    double limit_;
    DeviceMesh& mesh_;
    int next_id_ = 0;
    std::unordered_map<std::int64_t, int> index_;
};

} // namespace

DeviceMesh device_boundary(int inks, double limit, int face_steps, int lattice_steps)
{
    DeviceMesh mesh;
    Builder builder(limit, mesh);
    // Every choice of the inks fixed at 0 or 1 (bit k of mask fixes ink k, bit k of value says
    // at which end) that leaves two or three free: two free make a face; three free, a face on
    // the limit (the last free ink making the sum the limit), in the first pass, and the
    // lattice's planes through the region cut by the limit, in the second.
    for (int pass = 0; pass < 2; pass++)
        for (int mask = 0; mask < (1 << inks); mask++) {
            const int count = inks - std::popcount(static_cast<unsigned>(mask));
            if (count != 2 && count != 3) continue;
            Region r;
            for (int k = 0, n = 0; k < inks; k++)
                if (!(mask >> k & 1)) r.param[n++] = k;
            for (int value = 0; value < (1 << inks); value++) {
                if (value & ~mask) continue;
                for (int k = 0; k < inks; k++) r.fixed[k] = (mask >> k & 1) ? (value >> k & 1) : 0;
                if (pass == 0 && count == 2) builder.plane(r, -1, 0, face_steps);
                if (count == 2) continue;
                if (pass == 0) {
                    Region on_limit = r;
                    on_limit.dependent = r.param[2];
                    on_limit.param[2] = -1;
                    builder.plane(on_limit, -1, 0, face_steps);
                    continue;
                }
                // The lattice's planes inside a face of three inks (four inks), or inside the whole
                // set (three).
                for (int across = 0; across < 3; across++)
                    for (int at = 1; at < lattice_steps; at++)
                        builder.plane(r, across, at, lattice_steps);
            }
        }

    if (inks == 4) {
        // The lattice through the face of the limit: three inks free, black making the sum.
        Region r;
        r.param[0] = 0;
        r.param[1] = 1;
        r.param[2] = 2;
        r.dependent = 3;
        for (int across = 0; across < 3; across++)
            for (int at = 1; at < lattice_steps; at++) builder.plane(r, across, at, lattice_steps);
    }
    return mesh;
}

} // namespace own
