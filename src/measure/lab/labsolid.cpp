/*
 * Volumes are worked out as surface sums: the flux of a vector field through a solid's facets
 * gives its CIELAB and XYZ figures, and an intersection takes the flux through the parts of each
 * boundary inside the other solid. Solids of at most 8 generators are summed in the constructor,
 * which also keeps their facet planes as slabs. Larger ones wait for pass(), which sums their own
 * flux and clips their facets against small solids' slabs in one go. intersection_table() and
 * intersections() choose the path by small() once the frames are known to agree. A LabSolid's
 * fluxes stay in frame units until figures() scales them.
 */
#include "measure/lab/labsolid.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

#include "color/lab.h"
#include "measure/geometry/parallel.h"
#include "measure/geometry/polygon.h"

namespace measure {

namespace {

// Points within this of a plane lie in it: far above rounding in the frame (coordinates of
// order 1), far below any figure.
constexpr double slack = 1e-12;

double determinant(const double (&m)[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
        m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
        m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// A linear map carries a zonotope to the zonotope of the mapped generators and leaves the origin
// in place, so mapping the generators alone is enough to bring a solid at black into the frame.
std::vector<Vec3> framed(const std::vector<Vec3>& g, const double (&t)[3][3])
{
    std::vector<Vec3> out;
    out.reserve(g.size());
    for (const Vec3& v : g) out.push_back(apply(t, v));
    return out;
}

// Keeps the part of poly inside lo - slack <= dot(n, x) <= hi + slack.
void clip_slab(std::vector<Vec3>& poly, std::vector<Vec3>& scratch, Vec3 n, double lo, double hi)
{
    // A slab is two half-spaces, so the polygon is clipped twice. The lower side is the upper one
    // mirrored: dot(n, x) >= lo is the same as dot(-n, x) <= -lo. A polygon left with fewer than 3
    // points has no area and ends the loop.
    for (int side = 0; side < 2 && poly.size() >= 3; side++) {
        // One plane adds at most one corner to a convex polygon, hence the extra place. The room
        // must be there before clip() writes through the raw pointer.
        scratch.resize(poly.size() + 1);
        const int m = side == 0
            ? clip(poly.data(), static_cast<int>(poly.size()), n, hi, slack, scratch.data())
            : clip(poly.data(), static_cast<int>(poly.size()), -n, -lo, slack, scratch.data());
        scratch.resize(m);
        poly.swap(scratch);
    }
}

} // namespace

LabSolid::LabSolid(
    const std::vector<Vec3>& xyz_generators, const double (&t)[3][3], double tolerance)
    : LabSolid(Zonotope(framed(xyz_generators, t)), t, tolerance)
{
}

LabSolid LabSolid::parallelepiped(
    const double (&m)[3][3], const double (&t)[3][3], double tolerance)
{
    std::vector<Vec3> g;
    // Each column of m is one edge of the solid, the image of a unit step in one channel, so the
    // corner opposite black is the sum of the three columns.
    for (int c = 0; c < 3; c++) g.push_back({m[0][c], m[1][c], m[2][c]});
    return LabSolid(g, t, tolerance);
}

// The zonotope is moved into shape_, so field_ has to read the centre from shape_ and not from z.
// This relies on shape_ being declared before field_ in the class.
LabSolid::LabSolid(Zonotope z, const double (&t)[3][3], double tolerance)
    : shape_(std::move(z))
    , tolerance_(tolerance)
    , field_(shape_.centre().x)
{
    std::memcpy(t_, t, sizeof t_);
    det_ = determinant(t);
    // A solid of many facets stops here with slabs_ empty and known_ false. It can therefore never
    // serve as a cutter in pass(), and its volume waits for volume() or cut_by().
    if (!small()) return;
    std::map<std::pair<int, int>, Slab> pairs;
    std::vector<Zonotope::Facet> facets, belt;
    for (int i = 0; i < shape_.size(); i++) {
        shape_.belt(i, belt);
        facets.insert(facets.end(), belt.begin(), belt.end());
    }
    std::vector<lab::Flux> part(facets.size());
    const auto& g = shape_.generators();
    // Each index writes only its own entry of part. The entries are added afterwards in index
    // order, so the rounding of the total does not depend on how the work was scheduled.
    parallel_for(static_cast<int>(facets.size()), [&](int q) {
        const auto& f = facets[q];
        lab::parallelogram_flux(
            field_, f.base, g[f.i], g[f.k], shape_.area_vector(f), tolerance_, part[q]);
    });
    for (size_t q = 0; q < facets.size(); q++) {
        const auto& f = facets[q];
        total_ += part[q];
        const Vec3 c = cross(shape_.generators()[f.i], shape_.generators()[f.k]);
        const Vec3 u = (1 / norm(c)) * c;
        // The two opposite facets of a generator pair share the key and the normal, and each fills
        // one end of the slab. For a unit cube in the frame, the pair along x and y has normal (0,
        // 0, 1), with lo = 0 from the bottom facet and hi = 1 from the top one.
        Slab& s = pairs[{f.i, f.k}];
        s.n = u;
        (f.sign > 0 ? s.hi : s.lo) = dot(u, f.base);
    }
    for (const auto& [key, s] : pairs) slabs_.push_back(s);
    known_ = true;
}

// Frame coordinates are t times XYZ, so volumes there are |det t| times too large. If t doubled
// every axis, a unit cube would give a flux of 8, and 8 / 8 brings back 1.
LabVolume LabSolid::figures(const lab::Flux& f) const
{
    return {lab::jacobian * f.lab, lab::jacobian * f.bound, f.xyz / std::fabs(det_)};
}

LabVolume LabSolid::volume() const
{
    // Only a solid of many facets can get here with known_ false, as the constructor settles the
    // small ones. With no cutters, pass() just sums the solid's own flux.
    if (!known_) {
        std::vector<lab::Flux> none;
        pass({}, total_, none);
        known_ = true;
    }
    return figures(total_);
}

// Cutters must be small solids. One without slabs would fail no test below and would count as
// containing the whole surface.
void LabSolid::pass(const std::vector<const LabSolid*>& cutters, lab::Flux& own,
    std::vector<lab::Flux>& inside) const
{
    const int n = shape_.size(), K = static_cast<int>(cutters.size());
    const auto& g = shape_.generators();
    // Each cutter slab's normal against each generator.
    std::vector<std::vector<std::vector<double>>> along(K);
    for (int c = 0; c < K; c++)
        for (const Slab& s : cutters[c]->slabs_) {
            along[c].emplace_back(n);
            for (int k = 0; k < n; k++) along[c].back()[k] = dot(s.n, g[k]);
        }
    // One row per belt: slot 0 holds the solid's own flux and slot c + 1 the part inside cutter c.
    // A belt adds only to its own row, so belts need no locking, and the rows are added in belt
    // order at the end.
    std::vector<lab::Flux> sums(static_cast<size_t>(n) * (K + 1));
    shape_.for_each_belt([&](int i, const std::vector<Zonotope::Facet>& facets) {
        lab::Flux* acc = &sums[static_cast<size_t>(i) * (K + 1)];
        std::vector<Vec3> poly, scratch;
        // Runs of consecutive facets, close together on the belt: a run wholly inside or
        // outside a cutter is settled by the box around it.
        constexpr size_t run = 16;
        lab::Flux one[run];
        for (size_t first = 0; first < facets.size(); first += run) {
            const size_t count = std::min(run, facets.size() - first);
            Vec3 lo = facets[first].base, hi = lo;
            for (size_t q = 0; q < count; q++) {
                const auto& f = facets[first + q];
                // The buffer is reused from run to run and the flux functions add to what they are
                // given, so it has to be cleared first.
                one[q] = {};
                lab::parallelogram_flux(
                    field_, f.base, g[f.i], g[f.k], shape_.area_vector(f), tolerance_, one[q]);
                acc[0] += one[q];
                const Vec3 a = g[f.i], b = g[f.k];
                // The box takes in all four corners: base plus the negative parts of both edges is
                // the lowest point on an axis, base plus the positive parts the highest.
                lo = {std::min(lo.x, f.base.x + std::min(0.0, a.x) + std::min(0.0, b.x)),
                    std::min(lo.y, f.base.y + std::min(0.0, a.y) + std::min(0.0, b.y)),
                    std::min(lo.z, f.base.z + std::min(0.0, a.z) + std::min(0.0, b.z))};
                hi = {std::max(hi.x, f.base.x + std::max(0.0, a.x) + std::max(0.0, b.x)),
                    std::max(hi.y, f.base.y + std::max(0.0, a.y) + std::max(0.0, b.y)),
                    std::max(hi.z, f.base.z + std::max(0.0, a.z) + std::max(0.0, b.z))};
            }
            const Vec3 mid = 0.5 * (lo + hi), half = 0.5 * (hi - lo);
            for (int c = 0; c < K; c++) {
                const auto& slabs = cutters[c]->slabs_;
                bool runout = false, runin = true;
                for (const Slab& sl : slabs) {
                    // Seen along the slab's normal, the box reaches from m - r to m + r. With m =
                    // 0.5 and r = 0.1 it spans 0.4 to 0.6, so a slab ending at 0.3 rules the whole
                    // run out and one from 0 to 1 holds it.
                    const double m = dot(sl.n, mid), r = dot(absolute(sl.n), half);
                    runout |= m + r < sl.lo - slack || m - r > sl.hi + slack;
                    runin &= m - r >= sl.lo - slack && m + r <= sl.hi + slack;
                }
                if (runout) continue;
                if (runin) {
                    for (size_t q = 0; q < count; q++) acc[c + 1] += one[q];
                    continue;
                }
                // The box settled nothing, so the facets are tested one at a time, using the dot
                // products in along. A facet at v0 = 0.2 with va = 0.3 and vb = -0.1 spans 0.1 to
                // 0.5.
                for (size_t q = 0; q < count; q++) {
                    const auto& f = facets[first + q];
                    bool out = false, in = true;
                    unsigned cut = 0;
                    for (size_t s = 0; s < slabs.size() && !out; s++) {
                        const double v0 = dot(slabs[s].n, f.base), va = along[c][s][f.i],
                                     vb = along[c][s][f.k];
                        const double flo = v0 + std::min(0.0, va) + std::min(0.0, vb);
                        const double fhi = v0 + std::max(0.0, va) + std::max(0.0, vb);
                        out = fhi < slabs[s].lo - slack || flo > slabs[s].hi + slack;
                        if (flo < slabs[s].lo - slack || fhi > slabs[s].hi + slack) {
                            in = false;
                            // One bit per slab that the facet sticks out of, so that only those
                            // are clipped against below. A cutter has at most 8 generators, hence
                            // at most 28 pairs, which fits in 32 bits.
                            cut |= 1u << s;
                        }
                    }
                    if (out) continue;
                    if (in) {
                        // The flux computed for the solid's own volume is used again, so a facet
                        // wholly inside a cutter costs no second integration.
                        acc[c + 1] += one[q];
                        continue;
                    }
                    Vec3 p[4];
                    shape_.corners(f, p);
                    poly.assign(p, p + 4);
                    for (size_t s = 0; s < slabs.size(); s++)
                        if (cut & (1u << s))
                            clip_slab(poly, scratch, slabs[s].n, slabs[s].lo, slabs[s].hi);
                    lab::small_polygon_flux(
                        field_, poly.data(), static_cast<int>(poly.size()), tolerance_, acc[c + 1]);
                }
            }
        }
    });
    own = {};
    inside.assign(K, {});
    for (int i = 0; i < n; i++) {
        own += sums[static_cast<size_t>(i) * (K + 1)];
        for (int c = 0; c < K; c++) inside[c] += sums[static_cast<size_t>(i) * (K + 1) + c + 1];
    }
}

// The field is passed in because the pieces from both solids must be measured with the same one.
// Their fluxes add up to a volume only as parts of one closed surface in one field.
void LabSolid::faces_inside(
    const LabSolid& other, bool skip_twins, const lab::Field& field, lab::Flux& acc) const
{
    const double tol = std::min(tolerance_, other.tolerance_);
    std::vector<Zonotope::Facet> facets, belt;
    for (int i = 0; i < shape_.size(); i++) {
        shape_.belt(i, belt);
        facets.insert(facets.end(), belt.begin(), belt.end());
    }
    std::vector<lab::Flux> part(facets.size());
    parallel_for(static_cast<int>(facets.size()), [&](int q) {
        const auto& f = facets[q];
        const Vec3 a = shape_.area_vector(f);
        const Vec3 n = (1 / norm(a)) * a;
        const double d = dot(n, f.base);
        std::vector<Vec3> poly, scratch;
        if (other.small()) {
            bool twin = false;
            for (const Slab& s : other.slabs_) {
                const double c = dot(s.n, n);
                // A twin is a facet of other in the same plane facing the same way. If the slab's
                // normal is opposite to n, its lower face is the candidate and the plane's offset
                // changes sign: with d = -0.2 the match is lo = 0.2, and lo + d is 0.
                twin |= (c > 1 - 1e-12 && std::fabs(s.hi - d) <= slack) ||
                    (c < -1 + 1e-12 && std::fabs(s.lo + d) <= slack);
            }
            if (skip_twins && twin) return;
            Vec3 p[4];
            shape_.corners(f, p);
            poly.assign(p, p + 4);
            for (const Slab& s : other.slabs_) clip_slab(poly, scratch, s.n, s.lo, s.hi);
        } else {
            // Rather than clipping this facet by the many planes of other, the section of other in
            // the facet's plane is clipped to this solid's slabs, so this solid must be small. The
            // section lies on a face of one of those slabs, and slack keeps rounding from cutting
            // it away.
            poly = other.shape_.section(n, d);
            for (const Slab& s : slabs_) clip_slab(poly, scratch, s.n, s.lo, s.hi);
        }
        if (poly.size() >= 3)
            lab::polygon_flux(field, poly.data(), static_cast<int>(poly.size()), tol, part[q]);
    });
    for (const auto& p : part) acc += p;
}

// The comparison is by bytes: the same generators in another order, or differing in the last bit,
// make a different solid.
bool LabSolid::same(const LabSolid& o) const
{
    const auto& ga = shape_.generators();
    const auto& gb = o.shape_.generators();
    const Vec3 oa = shape_.origin(), ob = o.shape_.origin();
    return ga.size() == gb.size() &&
        std::memcmp(ga.data(), gb.data(), ga.size() * sizeof(Vec3)) == 0 &&
        std::memcmp(&oa, &ob, sizeof(Vec3)) == 0;
}

LabVolume LabSolid::with_few(const LabSolid& other) const
{
    lab::Flux acc;
    // Shared faces are counted in this call and skipped in the next. For a solid against its own
    // copy, this one gives the whole surface and the other nothing.
    faces_inside(other, false, field_, acc);
    other.faces_inside(*this, true, field_, acc);
    return figures(acc);
}

std::vector<LabVolume> LabSolid::cut_by(const std::vector<const LabSolid*>& cutters) const
{
    lab::Flux own;
    std::vector<lab::Flux> inside;
    pass(cutters, own, inside);
    // The pass yields the solid's own flux as well, so a volume() call after this costs nothing.
    total_ = own;
    known_ = true;
    std::vector<LabVolume> out;
    for (size_t c = 0; c < cutters.size(); c++) {
        lab::Flux acc = inside[c];
        cutters[c]->faces_inside(*this, false, field_, acc);
        out.push_back(figures(acc));
    }
    return out;
}

namespace {

void same_frame(const std::vector<const LabSolid*>& solids)
{
    for (const LabSolid* s : solids)
        if (std::memcmp(s->frame(), solids[0]->frame(), sizeof(double[3][3])) != 0)
            throw std::invalid_argument("the solids lie in different frames");
}

} // namespace

std::vector<std::vector<LabVolume>> intersection_table(const std::vector<const LabSolid*>& solids)
{
    same_frame(solids);
    const size_t n = solids.size();
    std::vector<std::vector<LabVolume>> table(n, std::vector<LabVolume>(n));
    std::vector<const LabSolid*> cutters;
    std::vector<size_t> cutterindex;
    for (size_t j = 0; j < n; j++)
        if (solids[j]->small()) {
            cutters.push_back(solids[j]);
            cutterindex.push_back(j);
        }
    for (size_t i = 0; i < n; i++) {
        const LabSolid& a = *solids[i];
        if (a.small()) {
            table[i][i] = a.volume();
            // Pairs of two small solids are worked out once and mirrored. A pair with a large
            // solid is left to the large one's row, which fills both entries.
            for (size_t j = i + 1; j < n; j++)
                if (solids[j]->small()) table[i][j] = table[j][i] = a.with_few(*solids[j]);
            continue;
        }
        // Checked before the pass over the facets, so that an unsupported pair fails before the
        // expensive work for this solid.
        for (size_t j = 0; j < n; j++)
            if (j != i && !solids[j]->small() && !a.same(*solids[j]))
                throw std::invalid_argument("two solids of many facets: no intersection measured");
        const std::vector<LabVolume> cut = a.cut_by(cutters);
        for (size_t j = 0; j < n; j++)
            if (!solids[j]->small()) table[i][j] = a.volume();
        for (size_t c = 0; c < cutters.size(); c++)
            table[i][cutterindex[c]] = table[cutterindex[c]][i] = cut[c];
    }
    return table;
}

std::vector<LabVolume> intersections(const LabSolid& a, const std::vector<const LabSolid*>& others)
{
    std::vector<const LabSolid*> all = {&a};
    all.insert(all.end(), others.begin(), others.end());
    same_frame(all);
    std::vector<LabVolume> out(others.size());
    if (!a.small()) {
        std::vector<const LabSolid*> cutters;
        for (const LabSolid* o : others)
            if (o->small())
                cutters.push_back(o);
            else if (!a.same(*o))
                throw std::invalid_argument("two solids of many facets: no intersection measured");
        const std::vector<LabVolume> cut = a.cut_by(cutters);
        // cut holds results for the small solids only, in the order they were met in others, so c
        // moves on only when one of them is reached.
        for (size_t k = 0, c = 0; k < others.size(); k++)
            out[k] = others[k]->small() ? cut[c++] : a.volume();
        return out;
    }
    // When a is small, a large partner does the pass with a as its only cutter.
    for (size_t k = 0; k < others.size(); k++)
        out[k] = others[k]->small() ? a.with_few(*others[k]) : others[k]->cut_by({&a})[0];
    return out;
}

LabVolume intersection(const LabSolid& a, const LabSolid& b) { return intersections(a, {&b})[0]; }

LabVolume LabSolid::beyond(Vec3 n, double d) const
{
    const auto& g = shape_.generators();
    std::vector<double> along(g.size());
    for (size_t k = 0; k < g.size(); k++) along[k] = dot(n, g[k]);
    std::vector<lab::Flux> sums(g.size());
    shape_.for_each_belt([&](int i, const std::vector<Zonotope::Facet>& facets) {
        std::vector<Vec3> poly, scratch;
        for (const auto& f : facets) {
            // Heights are taken from the plane, so 0 is the cut. With d = 0.5, a base at 0.4 and
            // edges of 0.3 and 0, the facet spans -0.1 to 0.2 and is clipped. A facet lying in the
            // plane has hi = 0 and is skipped.
            const double v0 = dot(n, f.base) - d, va = along[f.i], vb = along[f.k];
            const double lo = v0 + std::min(0.0, va) + std::min(0.0, vb),
                         hi = v0 + std::max(0.0, va) + std::max(0.0, vb);
            if (hi <= 0) continue;
            if (lo >= 0) {
                lab::parallelogram_flux(
                    field_, f.base, g[f.i], g[f.k], shape_.area_vector(f), tolerance_, sums[i]);
                continue;
            }
            Vec3 p[4];
            shape_.corners(f, p);
            poly.assign(p, p + 4);
            scratch.resize(5);
            // Negating both n and d turns the test into dot(n, x) >= d. Four corners cut by one
            // plane give at most five.
            scratch.resize(clip(poly.data(), 4, -1.0 * n, -d, 0, scratch.data()));
            lab::small_polygon_flux(
                field_, scratch.data(), static_cast<int>(scratch.size()), tolerance_, sums[i]);
        }
    });
    lab::Flux acc;
    for (const auto& f : sums) acc += f;
    // The cut face, facing the other way.
    std::vector<Vec3> cut = shape_.section(n, d);
    std::reverse(cut.begin(), cut.end());
    if (cut.size() >= 3)
        lab::polygon_flux(field_, cut.data(), static_cast<int>(cut.size()), tolerance_, acc);
    return figures(acc);
}

LabVolume between(const LabSolid& s, double l0, double l1)
{
    // Inverts L* = 116 f(y) - 16: L* = 100 gives f = 1 and y = 1, L* = 50 gives f = 0.569 and y =
    // 0.184.
    const double y0 = lab_finv((l0 + 16) / 116), y1 = lab_finv((l1 + 16) / 116);
    const Zonotope& z = s.shape();
    const Vec3 lo = z.low(), hi = z.high();
    if (!s.small()) {
        // The whole less the parts below and above, which near the ends are few facets.
        const LabVolume whole = s.volume(), below = s.beyond({0, -1, 0}, -y0),
                        above = s.beyond({0, 1, 0}, y1);
        return {whole.lab - below.lab - above.lab, whole.bound + below.bound + above.bound,
            whole.xyz - below.xyz - above.xyz};
    }
    // The box stands 1 clear of the solid on either side in x and z, so only its two faces of
    // constant y can cut. An x range of 0 to 0.95 gets a box from -1 to 1.95.
    const Zonotope slab(
        std::vector<Vec3>{{hi.x - lo.x + 2, 0, 0}, {0, y1 - y0, 0}, {0, 0, hi.z - lo.z + 2}},
        {lo.x - 1, y0, lo.z - 1});
    return intersection(s, LabSolid(slab, s.frame(), lab::default_tolerance));
}

namespace {

// b is the reference and must have volume. With a = 8, b = 10 and 6 in common, a covers 0.6 of b
// at a ratio of 0.8; the other way round it is 0.75 and 1.25.
PairFigures pairof(const LabVolume& a, const LabVolume& b, const LabVolume& both)
{
    return {{both.lab / b.lab, a.lab / b.lab}, {both.xyz / b.xyz, a.xyz / b.xyz}};
}

} // namespace

PairFigures compare(const LabSolid& a, const LabSolid& b)
{
    const auto t = intersection_table({&a, &b});
    return pairof(t[0][0], t[1][1], t[0][1]);
}

std::vector<std::vector<PairFigures>> compare_all(const std::vector<const LabSolid*>& solids)
{
    const auto t = intersection_table(solids);
    std::vector<std::vector<PairFigures>> out(
        solids.size(), std::vector<PairFigures>(solids.size()));
    for (size_t i = 0; i < solids.size(); i++)
        for (size_t j = 0; j < solids.size(); j++) out[i][j] = pairof(t[i][i], t[j][j], t[i][j]);
    return out;
}

LabVolume surface_volume(const std::vector<Vec3>& xyz_vertices,
    const std::vector<std::array<int, 3>>& triangles, const double (&t)[3][3], double tolerance)
{
    const std::vector<Vec3> v = framed(xyz_vertices, t);
    double x0 = 0;
    for (const Vec3& p : v) x0 += p.x;
    // The field is placed at the mean x of the vertices, and one field serves all the triangles.
    // An empty surface gets 0 in place of a division by zero.
    const lab::Field field(v.empty() ? 0 : x0 / static_cast<double>(v.size()));
    lab::Flux acc;
    for (const auto& tri : triangles) {
        const Vec3 p[3] = {v[tri[0]], v[tri[1]], v[tri[2]]};
        lab::polygon_flux(field, p, 3, tolerance, acc);
    }
    return {
        lab::jacobian * acc.lab, lab::jacobian * acc.bound, acc.xyz / std::fabs(determinant(t))};
}

LabVolume surface_between(const LabSurface& surface, double l0, double l1, double tolerance)
{
    const std::vector<Vec3>& v = surface.vertex();
    const double y0 = lab_finv((l0 + 16) / 116), y1 = lab_finv((l1 + 16) / 116);
    double x0 = 0;
    for (const Vec3& p : v) x0 += p.x;
    const lab::Field field(v.empty() ? 0 : x0 / static_cast<double>(v.size()));
    lab::Flux acc;
    std::vector<Vec3> poly, scratch;
    // The surface's vertices are already in the frame, so they are clipped as they stand; the
    // frame is needed only for the determinant that scales XYZ.
    for (const auto& tri : surface.triangle()) {
        poly = {v[tri[0]], v[tri[1]], v[tri[2]]};
        clip_slab(poly, scratch, {0, 1, 0}, y0, y1);
        if (poly.size() >= 3)
            lab::polygon_flux(field, poly.data(), static_cast<int>(poly.size()), tolerance, acc);
    }
    return {lab::jacobian * acc.lab, lab::jacobian * acc.bound,
        acc.xyz / std::fabs(determinant(surface.frame()))};
}

} // namespace measure
