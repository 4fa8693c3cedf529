/*
 * Moves profile colours into the viewer's frame: pcs_to_frame builds the matrix once, and the two
 * carry overloads apply it to a matrix or to a mesh's vertices.
 */
#include "color/extra/pcs_frame.h"

#include "color/bradford.h"
#include "color/extra/matrix3.h"

namespace extra {

void pcs_to_frame(const double white[3], double a[3][3])
{
    double to_d50[3][3];
    bradford(white, d50_white, to_d50);
    // Never singular: the Bradford cone matrix and two positive cone responses.
    invert3(to_d50, a);
}

void carry(const double a[3][3], const double pcs_matrix[3][3], double frame_matrix[3][3])
{
    // a stands on the left because it acts on the XYZ that pcs_matrix produces.
    multiply(a, pcs_matrix, frame_matrix);
}

void carry(const double a[3][3], Surface& surface)
{
    for (Xyz& p : surface.vertex) {
        // All three sums read the old coordinates, so p is replaced only afterwards.
        const double x = a[0][0] * p.x + a[0][1] * p.y + a[0][2] * p.z;
        const double y = a[1][0] * p.x + a[1][1] * p.y + a[1][2] * p.z;
        const double z = a[2][0] * p.x + a[2][1] * p.y + a[2][2] * p.z;
        p = {x, y, z};
    }
}

} // namespace extra
