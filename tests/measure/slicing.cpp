/*
 * Measures volumes in CIELAB by numerical integration, in two independent ways. One slices a solid
 * at constant y, optionally cuts each slice by a second solid's, and turns the slice's area into
 * an integral along its edges. The other integrates the Jacobian over the RGB unit cube, nested
 * blue, green, red. Both split their ranges where a coordinate crosses lab_kink, because the Lab
 * function changes formula there and a quadrature rule run across the change converges slowly. No
 * state is kept between calls.
 */
#include "slicing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "color/lab.h"
#include "measure/geometry/polygon.h"

namespace slicing {

using measure::Vec3;

namespace {

// Derivative of the Lab function: t^(-2/3) / 3 on the cube root branch, the constant slope at or
// below the kink, so zero and slightly negative t never reach the division. At t = 0.125, cbrt(t *
// t) is 0.25 and the result 1.333.
double fprime(double t) { return t > lab_kink ? 1 / (3 * std::cbrt(t * t)) : lab_slope; }

// Gauss-Kronrod 7-15 nodes and weights on [-1, 1] (the standard tabulated values).
const double xk[8] = {0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
const double wk[8] = {0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
// Weights of the 7-point Gauss rule, whose nodes are xk[1], xk[3], xk[5] and the centre xk[7]; the
// order here must follow that of xk.
const double wg[4] = {0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

// One adaptive step: the 15-point estimate k is compared with the 7-point g taken from the same
// function values, and the interval is halved while they differ too much.
double step(
    const std::function<double(double)>& fn, double a, double b, double tolerance, int depth)
{
    const double c = 0.5 * (a + b), h = 0.5 * (b - a);
    double k = wk[7] * fn(c), g = wg[3] * fn(c);
    for (int i = 0; i < 7; i++) {
        const double f1 = fn(c - h * xk[i]), f2 = fn(c + h * xk[i]);
        k += wk[i] * (f1 + f2);
        // Odd i are the nodes shared with the Gauss rule: i = 1, 3, 5 take wg[0], wg[1], wg[2].
        if (i % 2 == 1) g += wg[i / 2] * (f1 + f2);
    }
    k *= h;
    g *= h;
    // The tolerance is relative to this interval's own estimate. The 1e-300 test ends intervals
    // whose integral is zero, and the depth limit accepts the estimate after 41 halvings even if
    // it has not converged.
    if (std::fabs(k - g) <= tolerance * std::fabs(k) || std::fabs(k - g) < 1e-300 || depth > 40)
        return k;
    return step(fn, a, c, tolerance, depth + 1) + step(fn, c, b, tolerance, depth + 1);
}

// Integral of f(x) f'(z) dz along the segment p -> q in (x, z), cut where x or z changes branch.
double edge(Vec3 p, Vec3 q, double tolerance)
{
    const double dx = q.x - p.x, dz = q.z - p.z;
    // The integrand has dz as a factor, so an edge of constant z adds nothing.
    if (dz == 0) return 0;
    std::vector<double> cut = {0, 1};
    for (const auto& [c0, dc] : {std::pair{p.x, dx}, std::pair{p.z, dz}})
        if (dc != 0) {
            // Parameter of the crossing: from c0 = p.x towards q.x, c0 + t * dc = lab_kink.
            // Crossings at or beyond the ends need no cut.
            const double t = (lab_kink - c0) / dc;
            if (t > 0 && t < 1) cut.push_back(t);
        }
    std::sort(cut.begin(), cut.end());
    double sum = 0;
    for (size_t k = 0; k + 1 < cut.size(); k++)
        sum += integrate([&](double t) { return lab_f(p.x + t * dx) * fprime(p.z + t * dz) * dz; },
            cut[k], cut[k + 1], tolerance);
    return sum;
}

} // namespace

double integrate(const std::function<double(double)>& fn, double a, double b, double tolerance)
{
    return step(fn, a, b, tolerance, 0);
}

// Integrates over y the area of each section in (f(x), f(z)), weighted by f'(y). The y range is
// cut at the kink and at those breaks that lie inside it; each stretch gets its own equal panels,
// with an 8-point Gauss rule in each. A null b means the whole of a.
double volume_by_slices(const measure::LabSolid& a, const measure::LabSolid* b, int panels,
    const std::vector<double>& breaks)
{
    const measure::Zonotope& z = a.shape();
    std::vector<double> level = {z.low().y, z.high().y};
    if (lab_kink > level[0] && lab_kink < level[1]) level.push_back(lab_kink);
    for (double v : breaks)
        if (v > level[0] && v < level[1]) level.push_back(v);
    std::sort(level.begin(), level.end());
    static const double gx[8] = {-0.960289856497536, -0.796666477413627, -0.525532409916329,
        -0.183434642495650, 0.183434642495650, 0.525532409916329, 0.796666477413627,
        0.960289856497536};
    static const double gw[8] = {0.101228536290376, 0.222381034453374, 0.313706645877887,
        0.362683783378362, 0.362683783378362, 0.313706645877887, 0.222381034453374,
        0.101228536290376};
    double total = 0;
    for (size_t k = 0; k + 1 < level.size(); k++) {
        const double w = (level[k + 1] - level[k]) / panels;
        for (int p = 0; p < panels; p++) {
            const double c = level[k] + w * (p + 0.5);
            for (int r = 0; r < 8; r++) {
                const double y = c + 0.5 * w * gx[r];
                std::vector<Vec3> poly = z.section({0, 1, 0}, y);
                if (b && poly.size() >= 3) {
                    // Cut by the other solid's section, a convex polygon turning the same way.
                    const std::vector<Vec3> cutter = b->shape().section({0, 1, 0}, y);
                    // No section of b at this level means that nothing is shared.
                    if (cutter.size() < 3) poly.clear();
                    for (size_t e = 0; e < cutter.size() && poly.size() >= 3; e++) {
                        const Vec3 p0 = cutter[e], p1 = cutter[(e + 1) % cutter.size()];
                        // For a polygon counter-clockwise seen from +y, edge cross +y points out
                        // of it, so the points to keep have a dot product with out no larger than
                        // that of p0.
                        const Vec3 out = measure::cross(p1 - p0, {0, 1, 0});
                        // Cutting a convex polygon by one line adds at most one vertex, hence the
                        // room for one more.
                        std::vector<Vec3> next(poly.size() + 1);
                        next.resize(measure::clip(poly.data(), static_cast<int>(poly.size()), out,
                            measure::dot(out, p0), 0, next.data()));
                        poly.swap(next);
                    }
                }
                double slice = 0;
                for (size_t e = 0; e < poly.size(); e++)
                    slice += edge(poly[e], poly[(e + 1) % poly.size()], 1e-12);
                // Counter-clockwise seen from +y runs clockwise in (x, z): Green's theorem
                // there takes the opposite sign.
                total -= 0.5 * w * gw[r] * fprime(y) * slice;
            }
        }
    }
    // The Jacobian's constant factor: L* = 116 f(y) - 16, a* = 500 (f(x) - f(y)) and b* = 200
    // (f(y) - f(z)) give 116 * 500 * 200 = 1.16e7.
    return 1.16e7 * total;
}

double volume_in_rgb(const double (&m)[3][3], const double (&t)[3][3], double tolerance)
{
    // Frame coordinates x = A rho, A = t m. The integrand is smooth but across the kink planes
    // A[k] . rho = lab_kink; each nested integral is cut where the planes cut its range: red
    // at the kink planes, green where two of the kink planes and the red faces meet in the
    // slice, blue where three of all the planes meet.
    double A[3][3];
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            A[r][c] = t[r][0] * m[0][c] + t[r][1] * m[1][c] + t[r][2] * m[2][c];
    auto det3 = [](const double(&a)[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
            a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
            a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double det = det3(A);
    // Planes n . rho = d: the six faces, then the three kink planes.
    struct Plane {
        double n[3], d;
    };
    // The order matters below: 0 and 1 are the red faces, 2 and 3 green, 4 and 5 blue, 6 to 8 the
    // kink planes.
    std::vector<Plane> planes;
    for (int c = 0; c < 3; c++)
        for (double d : {0.0, 1.0})
            planes.push_back({{c == 0 ? 1.0 : 0, c == 1 ? 1.0 : 0, c == 2 ? 1.0 : 0}, d});
    for (int k = 0; k < 3; k++) planes.push_back({{A[k][0], A[k][1], A[k][2]}, lab_kink});
    const int np = static_cast<int>(planes.size());
    // Keeps cuts strictly inside the unit range; those within 1e-14 of an end would only make
    // slivers.
    auto add_cuts = [](std::vector<double>& cut, double v) {
        if (v > 1e-14 && v < 1 - 1e-14) cut.push_back(v);
    };
    std::vector<double> blue = {0, 1};
    for (int a = 0; a < np; a++)
        for (int b = a + 1; b < np; b++)
            for (int c = b + 1; c < np; c++) {
                // c is the largest of the three indices, so c < 6 means three cube faces.
                if (c < 6) continue; // a kink plane among them
                const double M[3][3] = {{planes[a].n[0], planes[a].n[1], planes[a].n[2]},
                    {planes[b].n[0], planes[b].n[1], planes[b].n[2]},
                    {planes[c].n[0], planes[c].n[1], planes[c].n[2]}};
                const double D = det3(M);
                // Planes that are parallel or share a direction have no single meeting point.
                if (std::fabs(D) < 1e-14) continue;
                double M3[3][3];
                std::memcpy(M3, M, sizeof M);
                const double rhs[3] = {planes[a].d, planes[b].d, planes[c].d};
                // Cramer's rule for the third unknown, blue: the right-hand sides replace the
                // third column.
                for (int r = 0; r < 3; r++) M3[r][2] = rhs[r];
                add_cuts(blue, det3(M3) / D);
            }
    std::sort(blue.begin(), blue.end());
    // Integral over red at fixed green r2 and blue r3, where each frame coordinate is linear in
    // red: c0[k] + c1[k] * r1.
    auto inner = [&](double r2, double r3) {
        double c0[3], c1[3];
        for (int k = 0; k < 3; k++) {
            c0[k] = A[k][1] * r2 + A[k][2] * r3;
            c1[k] = A[k][0];
        }
        std::vector<double> cut = {0, 1};
        for (int k = 0; k < 3; k++)
            if (c1[k] != 0) add_cuts(cut, (lab_kink - c0[k]) / c1[k]);
        std::sort(cut.begin(), cut.end());
        double sum = 0;
        for (size_t k = 0; k + 1 < cut.size(); k++)
            sum += integrate(
                [&](double r1) {
                    return fprime(c0[0] + c1[0] * r1) * fprime(c0[1] + c1[1] * r1) *
                        fprime(c0[2] + c1[2] * r1);
                },
                cut[k], cut[k + 1], tolerance);
        return sum;
    };
    auto middle = [&](double r3) {
        // In the slice rho3 = r3, lines n0 rho1 + n1 rho2 = d - n2 r3 of the red faces and the
        // kink planes; where two meet, green has a cut.
        std::vector<double> cut = {0, 1};
        const int lines[5] = {0, 1, 6, 7, 8};
        for (int a = 0; a < 5; a++)
            for (int b = a + 1; b < 5; b++) {
                const Plane& p = planes[lines[a]];
                const Plane& q = planes[lines[b]];
                // Skips the pair of red faces, which are parallel.
                if (b < 2) continue;
                const double D = p.n[0] * q.n[1] - p.n[1] * q.n[0];
                if (std::fabs(D) < 1e-14) continue;
                const double dp = p.d - p.n[2] * r3, dq = q.d - q.n[2] * r3;
                // Cramer's rule for green, the second unknown of the two lines.
                add_cuts(cut, (p.n[0] * dq - q.n[0] * dp) / D);
            }
        for (int k = 6; k < 9; k++)
            if (planes[k].n[1] != 0)
                for (double r1 : {0.0, 1.0})
                    add_cuts(cut,
                        (lab_kink - planes[k].n[0] * r1 - planes[k].n[2] * r3) / planes[k].n[1]);
        std::sort(cut.begin(), cut.end());
        double sum = 0;
        for (size_t k = 0; k + 1 < cut.size(); k++)
            sum +=
                integrate([&](double r2) { return inner(r2, r3); }, cut[k], cut[k + 1], tolerance);
        return sum;
    };
    double v = 0;
    // Cuts may repeat; an interval of zero width adds 0.
    for (size_t k = 0; k + 1 < blue.size(); k++)
        v += integrate(middle, blue[k], blue[k + 1], tolerance);
    // The determinant converts RGB volume to frame volume; its sign only tells the orientation of
    // the axes, so it is dropped.
    return 1.16e7 * std::fabs(det) * v;
}

} // namespace slicing
