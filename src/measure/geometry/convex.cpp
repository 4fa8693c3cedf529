#include <algorithm>

#include "measure/chromaticity.h"

namespace measure {

namespace {

// Twice the signed area of the triangle o, a, b: positive when a to b turns counter-clockwise.
double turn(Chromaticity o, Chromaticity a, Chromaticity b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

} // namespace

Region convex_hull(std::vector<Chromaticity> p)
{
    std::sort(p.begin(), p.end(),
        [](Chromaticity a, Chromaticity b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    // The lower chain left to right, then the upper one right to left.
    Region h(2 * p.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < p.size(); i++) {
        while (n >= 2 && turn(h[n - 2], h[n - 1], p[i]) <= 0) n--;
        h[n++] = p[i];
    }
    for (std::size_t i = p.size() - 1, lower = n + 1; i-- > 0;) {
        while (n >= lower && turn(h[n - 2], h[n - 1], p[i]) <= 0) n--;
        h[n++] = p[i];
    }
    h.resize(n - 1); // the last is the first again
    return h;
}

double area(const Region& r)
{
    double twice = 0;
    for (std::size_t k = 0; k < r.size(); k++) {
        const Chromaticity a = r[k], b = r[(k + 1) % r.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

Region intersection(const Region& a, const Region& b)
{
    // a clipped by the inner side of each edge of b in turn.
    Region in = a, out;
    for (std::size_t e = 0; e < b.size() && !in.empty(); e++) {
        const Chromaticity from = b[e], to = b[(e + 1) % b.size()];
        out.clear();
        for (std::size_t k = 0; k < in.size(); k++) {
            const Chromaticity p = in[k], q = in[(k + 1) % in.size()];
            const double sp = turn(from, to, p), sq = turn(from, to, q);
            if (sp >= 0) out.push_back(p);
            if ((sp < 0 && sq > 0) || (sp > 0 && sq < 0)) {
                const double t = sp / (sp - sq);
                out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
            }
        }
        in.swap(out);
    }
    return in;
}

double covers(const Region& a, const Region& b) { return area(intersection(a, b)) / area(b); }

} // namespace measure
