#pragma once
// Gauss-Legendre quadrature on [0, 1].

namespace measure {

// The q nodes and weights of the q-point rule: Newton's method on the Legendre polynomial P_q from
// the Chebyshev-like guess, to rounding.
void gauss_legendre(int q, double* node, double* weight);

} // namespace measure
