#include "measure/lab/labflux.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "color/lab.h"
#include "measure/geometry/gauss.h"
#include "measure/geometry/polygon.h"

namespace measure::lab {

namespace {

constexpr int maxq = 8;
constexpr int maxdegree = 2 * maxq;
constexpr int ladder[] = {2, 3, 4, 5, 6, 8};
constexpr int maxdepth = 40;

struct Tables {
    double node[maxq + 1][maxq], weight[maxq + 1][maxq];   // Gauss-Legendre on [0, 1]
    double kappa[maxq + 1];                                // (q!)^4 / ((2q+1) ((2q)!)^2)
    double third[maxdegree + 2], twothirds[maxdegree + 2]; // |binom(1/3, p)|, |binom(-2/3, p)|
    Tables()
    {
        for (int q = 1; q <= maxq; q++) {
            gauss_legendre(q, node[q], weight[q]);
            double f = 1, f2 = 1;
            for (int k = 1; k <= q; k++) f *= k;
            for (int k = 1; k <= 2 * q; k++) f2 *= k;
            kappa[q] = f * f * f * f / ((2 * q + 1) * f2 * f2);
        }
        third[0] = twothirds[0] = 1;
        double b13 = 1, bm23 = 1;
        for (int p = 1; p < maxdegree + 2; p++) {
            b13 *= (1.0 / 3 - (p - 1)) / p;
            bm23 *= (-2.0 / 3 - (p - 1)) / p;
            third[p] = std::fabs(b13);
            twothirds[p] = std::fabs(bm23);
        }
    }
};
const Tables tables;

// t^(-1/3) for t > 0, within an ulp or two, without a division: a first guess from the
// exponent's bits (some 3 % off), then four Newton steps y (4 - t y^3) / 3.
double inverse_root(double t)
{
    std::uint64_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    bits = 0x553ef0ff289dd796ull - bits / 3;
    double y;
    std::memcpy(&y, &bits, sizeof y);
    for (int k = 0; k < 4; k++) y = y * (4 - t * y * y * y) * (1.0 / 3);
    return y;
}

double straight(double t) { return (24389.0 / 27.0 * t + 16) / 116; }
double fvalue(double t)
{
    if (t > lab_kink) {
        const double y = inverse_root(t);
        return t * y * y;
    }
    return straight(t);
}
double slope(double t)
{
    if (t > lab_kink) {
        const double y = inverse_root(t);
        return y * y * (1.0 / 3);
    }
    return lab_slope;
}
double integrand(const Field& F, Vec3 p) { return (fvalue(p.x) - F.c) * slope(p.y) * slope(p.z); }

// Bounds of |d^p/dt^p| / p! of one factor over a range of its coordinate: of f - c (the value
// factor) or of f' (a slope factor), on the branch the range lies on. On the cube root's they
// are largest at the low end: |binom(1/3, p)| lo^(1/3 - p) and |binom(-2/3, p)| lo^(-2/3 - p) / 3.
struct Hats {
    double h[maxdegree + 1];
    int top;
    Hats(double lo, double hi, bool value, double c)
    {
        std::fill(h, h + maxdegree + 1, 0.0);
        const bool root = (lo + hi) / 2 > lab_kink;
        if (root) lo = std::max(lo, lab_kink);
        if (value) {
            h[0] = std::max(std::fabs(fvalue(lo) - c), std::fabs(fvalue(hi) - c));
            if (!root) {
                h[1] = lab_slope;
                top = 1;
                return;
            }
        } else if (!root) {
            h[0] = lab_slope;
            top = 0;
            return;
        }
        const double y = inverse_root(lo), inv = y * y * y;
        double pw = value ? lo * y * y * inv : y * y * (1.0 / 3);
        for (int p = value ? 1 : 0; p <= maxdegree; p++, pw *= inv)
            h[p] = (value ? tables.third[p] : tables.twothirds[p]) * pw;
        top = maxdegree;
    }
};

// The sum over p + q + r = m of hx_p |d.x|^p hy_q |d.y|^q hz_r |d.z|^r: a bound of
// |m-th derivative along d| / m! of the integrand (a coefficient of the product of the three
// factors' majorant series).
struct Series {
    double f[3][maxdegree + 1];
    int top[3];
    Series(const Hats* hats, Vec3 d)
    {
        const double dd[3] = {std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)};
        for (int c = 0; c < 3; c++) {
            top[c] = hats[c].top;
            double pw = 1;
            for (int p = 0; p <= top[c]; p++, pw *= dd[c]) f[c][p] = hats[c].h[p] * pw;
        }
    }
    double term(int m) const
    {
        double s = 0;
        for (int p = 0; p <= std::min(m, top[0]); p++)
            for (int q = std::max(0, m - p - top[2]); q <= std::min(m - p, top[1]); q++)
                s += f[0][p] * f[1][q] * f[2][m - p - q];
        return s;
    }
};

void triangle(const Field& F, Vec3 v0, Vec3 v1, Vec3 v2, double tolerance, int depth, Flux& acc)
{
    const Vec3 e1 = v1 - v0, e2 = v2 - v1, e3 = v2 - v0;
    const Vec3 n = 0.5 * cross(e1, e3);
    if (n.x == 0) return;
    const double lo[3] = {
        std::min({v0.x, v1.x, v2.x}), std::min({v0.y, v1.y, v2.y}), std::min({v0.z, v1.z, v2.z})};
    const double hi[3] = {
        std::max({v0.x, v1.x, v2.x}), std::max({v0.y, v1.y, v2.y}), std::max({v0.z, v1.z, v2.z})};
    const Hats hats[3] = {
        {lo[0], hi[0], true, F.c}, {lo[1], hi[1], false, 0}, {lo[2], hi[2], false, 0}};
    const Vec3 a1 = absolute(e1), a3 = absolute(e3);
    const Series along(hats, absolute(e2));
    const Series across(hats, {std::max(a1.x, a3.x), std::max(a1.y, a3.y), std::max(a1.z, a3.z)});
    const double allowed = tolerance * norm(n);
    int q = 0;
    double bound = 0;
    for (int c : ladder) {
        bound = 2 * std::fabs(n.x) * tables.kappa[c] *
            (along.term(2 * c) + across.term(2 * c) + across.term(2 * c - 1));
        q = c;
        if (bound <= allowed) break;
    }
    if (bound > allowed && depth < maxdepth) {
        const Vec3 m01 = 0.5 * (v0 + v1), m12 = 0.5 * (v1 + v2), m20 = 0.5 * (v2 + v0);
        triangle(F, v0, m01, m20, tolerance, depth + 1, acc);
        triangle(F, m01, v1, m12, tolerance, depth + 1, acc);
        triangle(F, m20, m12, v2, tolerance, depth + 1, acc);
        triangle(F, m01, m12, m20, tolerance, depth + 1, acc);
        return;
    }
    // Collapsed square: s from v0 toward the edge v1 v2, t along it; the Jacobian is 2 area s.
    double sum = 0;
    for (int a = 0; a < q; a++) {
        const double s = tables.node[q][a];
        double inner = 0;
        for (int b = 0; b < q; b++)
            inner += tables.weight[q][b] * integrand(F, v0 + s * (e1 + tables.node[q][b] * e2));
        sum += tables.weight[q][a] * s * inner;
    }
    acc.lab += 2 * n.x * sum;
    acc.bound += bound;
}

bool moment_rule(const Field& F, const Vec3* p, int n, double tolerance, Flux& acc);

// The convex polygon p[i..j] (closed by the chord j i): by the moment rule when it is small
// enough, else the triangle (i, mid, j) and the halves on either side of it.
void arc(const Field& F, const Vec3* p, int i, int j, double tolerance, Flux& acc)
{
    if (j - i < 2) return;
    if (moment_rule(F, p + i, j - i + 1, tolerance, acc)) return;
    const int mid = (i + j) / 2;
    triangle(F, p[i], p[mid], p[j], tolerance, 0, acc);
    arc(F, p, i, mid, tolerance, acc);
    arc(F, p, mid, j, tolerance, acc);
}

// The CIELAB part, the polygon cut along the kink planes from coordinate c on.
void polygon_lab(const Field& F, const Vec3* p, int n, int c, double tolerance, Flux& acc)
{
    if (n < 3) return;
    for (; c < 3; c++) {
        double lo = INFINITY, hi = -INFINITY;
        for (int k = 0; k < n; k++) {
            lo = std::min(lo, component(p[k], c));
            hi = std::max(hi, component(p[k], c));
        }
        if (lo < lab_kink && hi > lab_kink) break;
    }
    if (c == 3) {
        arc(F, p, 0, n - 1, tolerance, acc);
        return;
    }
    const Vec3 axis = {c == 0 ? 1.0 : 0.0, c == 1 ? 1.0 : 0.0, c == 2 ? 1.0 : 0.0};
    std::vector<Vec3> part(n + 1);
    int m = clip(p, n, axis, lab_kink, 0, part.data());
    polygon_lab(F, part.data(), m, c + 1, tolerance, acc);
    m = clip(p, n, -axis, -lab_kink, 0, part.data());
    polygon_lab(F, part.data(), m, c + 1, tolerance, acc);
}

// Value and first three derivatives of f at t.
struct Derivatives {
    double f, d1, d2, d3, d4, inv;
    bool root;
    explicit Derivatives(double t)
    {
        root = t > lab_kink;
        if (root) {
            const double y = inverse_root(t);
            inv = y * y * y;
            f = t * y * y;
            d1 = y * y * (1.0 / 3);
            d2 = -2.0 / 3 * d1 * inv;
            d3 = -5.0 / 3 * d2 * inv;
            d4 = -8.0 / 3 * d3 * inv;
        } else {
            f = straight(t);
            d1 = lab_slope;
            d2 = d3 = d4 = inv = 0;
        }
    }
};

// Bounds of the order-p Taylor coefficients (p <= 4) over |t - centre| <= reach of the value
// factor f - c (value) or of f' (not value), times (2 reach)^p, from the centre's derivatives:
// with lo = centre - reach and r = 2 reach / lo, the p-th coefficient of t^(1/3) is at most
// |binom(1/3, p)| centre^(1/3) r^p, that of f' at most |binom(-2/3, p)| f'(centre)
// (centre / lo) r^p.
void coefficients(
    const Derivatives& v, double centre, double reach, bool value, double a, double (&s)[5]);

// The order-4 term of the product of three such series.
double order4(const double (&x)[5], const double (&y)[5], const double (&z)[5])
{
    double t = 0;
    for (int p = 0; p <= 4; p++)
        for (int q = 0; p + q <= 4; q++) t += x[p] * y[q] * z[4 - p - q];
    return t;
}

void coefficients(
    const Derivatives& v, double centre, double reach, bool value, double a, double (&s)[5])
{
    std::fill(s, s + 5, 0.0);
    if (!v.root) {
        if (value) {
            s[0] = std::fabs(a) + lab_slope * reach;
            s[1] = lab_slope * 2 * reach;
        } else {
            s[0] = lab_slope;
        }
        return;
    }
    const double lo = centre - reach, inv = 1 / lo, r = 2 * reach * inv, grow = centre * inv;
    double pw = 1;
    for (int p = 0; p <= 4; p++, pw *= r)
        s[p] = value ? tables.third[p] * v.f * pw : tables.twothirds[p] * v.d1 * grow * pw;
    if (value) s[0] = std::fabs(a) + v.d1 * grow * reach;
}

// Tensor Gauss-Legendre of q points each way on base + [0, 1] a + [0, 1] b (q from 2 to 8),
// its error at most (q!)^4 / ((2q+1) ((2q)!)^2) (T_2q(a) + T_2q(b)) times |area.x|; cut in four
// when that exceeds tolerance times the area. One that a kink plane crosses is cut in four
// while it is large beside lab_kink, then cut along the plane.
void parallelogram_gauss(
    const Field& F, Vec3 base, Vec3 a, Vec3 b, Vec3 area, double tolerance, int depth, Flux& acc)
{
    if (area.x == 0) return;
    const Vec3 p[4] = {base, base + a, base + a + b, base + b};
    double lo[3], hi[3];
    bool straddles = false;
    for (int c = 0; c < 3; c++) {
        lo[c] = hi[c] = component(p[0], c);
        for (int k = 1; k < 4; k++) {
            lo[c] = std::min(lo[c], component(p[k], c));
            hi[c] = std::max(hi[c], component(p[k], c));
        }
        straddles |= lo[c] < lab_kink && hi[c] > lab_kink;
    }
    const Vec3 ha = 0.5 * a, hb = 0.5 * b, qa = 0.5 * area;
    auto quarter = [&] {
        for (int i = 0; i < 2; i++)
            for (int j = 0; j < 2; j++)
                parallelogram_gauss(F, base + double(i) * ha + double(j) * hb, ha, hb, 0.5 * qa,
                    tolerance, depth + 1, acc);
    };
    if (straddles) {
        double extent = 0;
        for (int c = 0; c < 3; c++) extent = std::max(extent, hi[c] - lo[c]);
        if (extent > 8 * lab_kink && depth < maxdepth) {
            quarter();
            return;
        }
        Vec3 q[4] = {p[0], p[1], p[2], p[3]};
        if (dot(cross(a, b), area) < 0) std::swap(q[1], q[3]);
        polygon_lab(F, q, 4, 0, tolerance, acc);
        return;
    }
    const Hats hats[3] = {
        {lo[0], hi[0], true, F.c}, {lo[1], hi[1], false, 0}, {lo[2], hi[2], false, 0}};
    const Series sa(hats, a), sb(hats, b);
    const double allowed = tolerance * norm(area);
    int q = 0;
    double bound = 0;
    for (int c : ladder) {
        bound = std::fabs(area.x) * tables.kappa[c] * (sa.term(2 * c) + sb.term(2 * c));
        q = c;
        if (bound <= allowed) break;
    }
    if (bound > allowed && depth < maxdepth) {
        quarter();
        return;
    }
    double sum = 0;
    for (int i = 0; i < q; i++) {
        double inner = 0;
        for (int j = 0; j < q; j++)
            inner += tables.weight[q][j] *
                integrand(F, base + tables.node[q][i] * a + tables.node[q][j] * b);
        sum += tables.weight[q][i] * inner;
    }
    acc.lab += area.x * sum;
    acc.bound += bound;
}

} // namespace

Field::Field(double x0)
    : x0(x0)
    , c(lab_f(x0))
{
}

void polygon_flux(const Field& F, const Vec3* p, int n, double tolerance, Flux& acc)
{
    for (int k = 1; k + 1 < n; k++) {
        const Vec3 a = 0.5 * cross(p[k] - p[0], p[k + 1] - p[0]);
        acc.xyz += a.x * ((p[0].x + p[k].x + p[k + 1].x) / 3 - F.x0);
    }
    polygon_lab(F, p, n, 0, tolerance, acc);
}

void parallelogram_flux(
    const Field& F, Vec3 base, Vec3 a, Vec3 b, Vec3 area, double tolerance, Flux& acc)
{
    const Vec3 c = base + 0.5 * (a + b);
    acc.xyz += area.x * (c.x - F.x0);
    if (area.x == 0) return;
    const Vec3 d = absolute(a) + absolute(b); // twice the reach from the centre
    bool straddles = false;
    for (int k = 0; k < 3; k++) {
        const double ck = component(c, k), rk = component(d, k) / 2;
        straddles |= ck - rk < lab_kink && ck + rk > lab_kink;
    }
    if (!straddles) {
        const Derivatives x(c.x), y(c.y), z(c.z);
        const double A = x.f - F.c, A1 = x.d1, A2 = x.d2;
        const double B = y.d1, B1 = y.d2, B2 = y.d3;
        const double C = z.d1, C1 = z.d2, C2 = z.d3;
        const double sxx = a.x * a.x + b.x * b.x, syy = a.y * a.y + b.y * b.y,
                     szz = a.z * a.z + b.z * b.z;
        const double sxy = a.x * a.y + b.x * b.y, sxz = a.x * a.z + b.x * b.z,
                     syz = a.y * a.z + b.y * b.z;
        const double hessian = sxx * A2 * B * C + syy * A * B2 * C + szz * A * B * C2 +
            2 * (sxy * A1 * B1 * C + sxz * A1 * B * C1 + syz * A * B1 * C1);
        const double mean = A * B * C + hessian / 24;

        double sx[5], sy[5], sz[5];
        coefficients(x, c.x, d.x / 2, true, A, sx);
        coefficients(y, c.y, d.y / 2, false, 0, sy);
        coefficients(z, c.z, d.z / 2, false, 0, sz);
        const double t4 = order4(sx, sy, sz);
        const double bound = std::fabs(area.x) * t4 / 80;
        if (bound * bound <= tolerance * tolerance * dot(area, area)) {
            acc.lab += area.x * mean;
            acc.bound += bound;
            return;
        }
    }
    parallelogram_gauss(F, base, a, b, area, tolerance, 0, acc);
}

namespace {

// The centre value with the corrections of the second and third moments about the centroid,
// on a convex polygon that no kink plane crosses: exact for cubics, its error at most the
// order-4 Taylor coefficient bound over the polygon. Adds the CIELAB flux when that bound is
// within tolerance times the area; false otherwise.
bool moment_rule(const Field& F, const Vec3* p, int n, double tolerance, Flux& acc)
{
    Vec3 area = {0, 0, 0}, centroid = {0, 0, 0};
    for (int k = 1; k + 1 < n; k++) {
        const Vec3 a = 0.5 * cross(p[k] - p[0], p[k + 1] - p[0]);
        area = area + a;
        centroid = centroid + (norm(a) / 3) * (p[0] + p[k] + p[k + 1]);
    }
    const double size = norm(area);
    if (area.x == 0 || !(size > 0)) return area.x == 0;
    const Vec3 c = (1 / size) * centroid;
    Vec3 reach = {0, 0, 0};
    for (int k = 0; k < n; k++) {
        const Vec3 q = absolute(p[k] - c);
        reach = {std::max(reach.x, q.x), std::max(reach.y, q.y), std::max(reach.z, q.z)};
    }
    for (int k = 0; k < 3; k++) {
        const double ck = component(c, k), rk = component(reach, k);
        if (ck - rk < lab_kink && ck + rk > lab_kink) return false;
    }
    const Derivatives x(c.x), y(c.y), z(c.z);
    double sx[5], sy[5], sz[5];
    coefficients(x, c.x, reach.x, true, x.f - F.c, sx);
    coefficients(y, c.y, reach.y, false, 0, sy);
    coefficients(z, c.z, reach.z, false, 0, sz);
    // The coefficients carry (2 reach)^p; the remainder needs reach^4.
    const double bound = std::fabs(area.x) * order4(sx, sy, sz) / 16;
    if (!(bound <= tolerance * size)) return false;

    double m2[3][3] = {}, m3[3][3][3] = {};
    for (int k = 1; k + 1 < n; k++) {
        const double w = norm(0.5 * cross(p[k] - p[0], p[k + 1] - p[0])) / size;
        const Vec3 v[3] = {p[0] - c, p[k] - c, p[k + 1] - c};
        const Vec3 sum = v[0] + v[1] + v[2];
        const double vv[3][3] = {
            {v[0].x, v[0].y, v[0].z}, {v[1].x, v[1].y, v[1].z}, {v[2].x, v[2].y, v[2].z}};
        const double ss[3] = {sum.x, sum.y, sum.z};
        // Uniform on a triangle: E[x_i x_j] = (sum_a v_ai v_aj + S_i S_j) / 12 and
        // E[x_i x_j x_k] = (S_i S_j S_k + sum_a (v_ai v_aj S_k + v_aj v_ak S_i
        // + v_ai v_ak S_j + 2 v_ai v_aj v_ak)) / 60, S the sum of the corners.
        for (int i = 0; i < 3; i++)
            for (int j = i; j < 3; j++) {
                double s2 = ss[i] * ss[j];
                for (int a = 0; a < 3; a++) s2 += vv[a][i] * vv[a][j];
                m2[i][j] += w * s2 / 12;
                for (int l = j; l < 3; l++) {
                    double s3 = ss[i] * ss[j] * ss[l];
                    for (int a = 0; a < 3; a++)
                        s3 += vv[a][i] * vv[a][j] * ss[l] + vv[a][j] * vv[a][l] * ss[i] +
                            vv[a][i] * vv[a][l] * ss[j] + 2 * vv[a][i] * vv[a][j] * vv[a][l];
                    m3[i][j][l] += w * s3 / 60;
                }
            }
    }
    // Derivatives of each factor, order 0 to 3: f - c, f', f'.
    const double fa[4] = {x.f - F.c, x.d1, x.d2, x.d3};
    const double fb[4] = {y.d1, y.d2, y.d3, y.d4};
    const double fc[4] = {z.d1, z.d2, z.d3, z.d4};
    auto d = [&](int px, int py, int pz) { return fa[px] * fb[py] * fc[pz]; };
    // Sums over ordered index pairs and triples: the symmetric moments counted with their
    // multiplicities.
    const double second = d(2, 0, 0) * m2[0][0] + d(0, 2, 0) * m2[1][1] + d(0, 0, 2) * m2[2][2] +
        2 * (d(1, 1, 0) * m2[0][1] + d(1, 0, 1) * m2[0][2] + d(0, 1, 1) * m2[1][2]);
    const double third = d(3, 0, 0) * m3[0][0][0] + d(0, 3, 0) * m3[1][1][1] +
        d(0, 0, 3) * m3[2][2][2] +
        3 *
            (d(2, 1, 0) * m3[0][0][1] + d(2, 0, 1) * m3[0][0][2] + d(1, 2, 0) * m3[0][1][1] +
                d(0, 2, 1) * m3[1][1][2] + d(1, 0, 2) * m3[0][2][2] + d(0, 1, 2) * m3[1][2][2]) +
        6 * d(1, 1, 1) * m3[0][1][2];
    acc.lab += area.x * (d(0, 0, 0) + second / 2 + third / 6);
    acc.bound += bound;
    return true;
}

} // namespace

void small_polygon_flux(const Field& F, const Vec3* p, int n, double tolerance, Flux& acc)
{
    if (n < 3) return;
    for (int k = 1; k + 1 < n; k++) {
        const Vec3 a = 0.5 * cross(p[k] - p[0], p[k + 1] - p[0]);
        acc.xyz += a.x * ((p[0].x + p[k].x + p[k + 1].x) / 3 - F.x0);
    }
    if (!moment_rule(F, p, n, tolerance, acc)) polygon_lab(F, p, n, 0, tolerance, acc);
}

} // namespace measure::lab
