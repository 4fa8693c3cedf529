/*
 * Finds each node as a root of the Legendre polynomial on [-1, 1], then maps it to [0, 1].
 */
#include "measure/geometry/gauss.h"

#include <cmath>

namespace measure {

void gauss_legendre(int q, double* node, double* weight)
{
    for (int r = 0; r < q; r++) {
        double x = std::cos(M_PI * (r + 0.75) / (q + 0.5)), d = 0;
        for (int it = 0; it < 100; it++) {
            double p0 = 1, p1 = x;
            for (int k = 2; k <= q; k++) {
                const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            // The derivative of P_q at x, from P_q and P_(q-1); the weight below needs it too.
            d = q * (x * p1 - p0) / (x * x - 1);
            const double dx = p1 / d;
            x -= dx;
            if (std::fabs(dx) < 1e-17) break;
        }
        // The roots come out falling from 1, so the flip makes the nodes ascend. For q = 1 the
        // root 0 gives node 0.5, weight 1.
        node[r] = (1 - x) / 2;
        weight[r] = 1 / ((1 - x * x) * d * d);
    }
}

} // namespace measure
