#include "own/pcs_frame.h"

#include "color/bradford.h"

namespace own {

Matrix3 pcs_to_frame(const Xyz& white)
{
    Matrix3 a;
    // Never singular: the Bradford cone matrix and two positive cone responses.
    invert(bradford(white, d50_white), a);
    return a;
}

Matrix3 carry(const Matrix3& a, const Matrix3& pcs_matrix) { return multiply(a, pcs_matrix); }

void carry(const Matrix3& a, Surface& surface)
{
    for (Xyz& p : surface.vertex) p = apply(a, p);
}

} // namespace own
