// An RGB solid holds its own surface: the images of the cube's corners and edge midpoints
// through the solid's own matrix test inside it (its primaries among them, which a test through
// the rounded inverse put outside), a colour within 1e-9 of a face counts as on it, and one a
// little farther is out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "color/solids.h"
#include "measure/measure.h"

namespace {

using measure::Point;

Point image(const Matrix3& m, const double rgb[3])
{
    double o[3];
    for (int r = 0; r < 3; r++)
        o[r] = (m.m[r][0] * rgb[0] + m.m[r][1] * rgb[1]) + m.m[r][2] * rgb[2];
    return {o[0], o[1], o[2]};
}

TEST(RgbBox, CornersAndEdgeMidpointsAreInsideAndAColourJustPastAFaceIsNot)
{
    measure::prepare();
    for (int model = 1; model <= 4; model++) {
        const Matrix3 m = solid(model).matrices.to_xyz();
        Matrix3 inv;
        invert(m, inv);
        // every point of the cube whose components are 0, 0.5 or 1 with at most one 0.5: the
        // eight corners and twelve edge midpoints
        for (int code = 0; code < 27; code++) {
            const double rgb[3] = {code % 3 / 2.0, code / 3 % 3 / 2.0, code / 9 / 2.0};
            if ((rgb[0] == 0.5) + (rgb[1] == 0.5) + (rgb[2] == 0.5) > 1) continue;
            EXPECT_TRUE(measure::inside(model, image(m, rgb)))
                << solid(model).name << " at " << rgb[0] << ", " << rgb[1] << ", " << rgb[2];
        }
        // the centre of each face, pushed out along the face's normal
        for (int axis = 0; axis < 3; axis++)
            for (int side = 0; side < 2; side++) {
                double rgb[3] = {0.5, 0.5, 0.5};
                rgb[axis] = side;
                const Point c = image(m, rgb);
                const double* n = inv.m[axis]; // grows towards component axis's 1
                const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                const double out = side ? 1 : -1;
                for (const auto& [d, in] : {std::pair{0.5e-9, true}, {1e-7, false}}) {
                    const double s = out * d / len;
                    const Point p{c.x + s * n[0], c.y + s * n[1], c.z + s * n[2]};
                    EXPECT_EQ(measure::inside(model, p), in)
                        << solid(model).name << ", face " << axis << "=" << side << ", " << d
                        << " past it";
                }
            }
    }
}

} // namespace
