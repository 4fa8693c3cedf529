/*
 * Predicts colour appearance in three stages. cam16_conditions reduces the white and surround to
 * factors computed once, cam16 uses them to turn an XYZ into lightness, chroma, colourfulness and
 * hue, and cam16_ucs bends that result into near-uniform coordinates. The white and the colours go
 * through the same cones, compress and achromatic steps, so XYZ must be on one scale throughout.
 */
#include "color/cam16.h"

#include <algorithm>
#include <cmath>

namespace {

// M16, XYZ to the CAT16 cone responses (Li et al. 2017, eq. 2).
// R          G         B
constexpr double m16[3][3] = {
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
};

void cones(const Xyz& p, double out[3])
{
    for (int r = 0; r < 3; r++) out[r] = m16[r][0] * p.x + m16[r][1] * p.y + m16[r][2] * p.z;
}

// The compression, sign kept: 400 s (F_L |x| / 100)^0.42 / ((F_L |x| / 100)^0.42 + 27.13) + 0.1.
double compress(double fl, double x)
{
    // With fl = 1, x = 100 gives p = 1 and 400 / 28.13 + 0.1, about 14.32; x = -100 gives about
    // -14.12, because the 0.1 is added after the sign.
    const double p = std::pow(fl * std::fabs(x) / 100, 0.42);
    const double v = 400 * p / (p + 27.13);
    return (x < 0 ? -v : v) + 0.1;
}

double achromatic(const double a[3], double nbb)
{
    // The 0.305 cancels the 0.1 that compress adds to each response: 0.2 + 0.1 + 0.1 / 20 = 0.305,
    // so black has a response of 0.
    return (2 * a[0] + a[1] + a[2] / 20 - 0.305) * nbb;
}

} // namespace

Cam16Conditions cam16_conditions(
    const Xyz& white, double la, double yb, double f, double c, double nc)
{
    Cam16Conditions v{};
    // la must be positive: at 0, fl is 0 and the white's achromatic response vanishes, which cam16
    // divides by.
    const double k = 1 / (5 * la + 1);
    const double k4 = k * k * k * k;
    v.fl = 0.2 * k4 * (5 * la) + 0.1 * (1 - k4) * (1 - k4) * std::cbrt(5 * la);
    v.n = yb / white.y;
    v.z = 1.48 + std::sqrt(v.n);
    v.nbb = 0.725 * std::pow(1 / v.n, 0.2);
    v.ncb = v.nbb;
    v.c = c;
    v.nc = nc;
    const double d = std::clamp(f * (1 - (1 / 3.6) * std::exp((-la - 42) / 92)), 0.0, 1.0);
    double rgbw[3], aw[3];
    cones(white, rgbw);
    for (int i = 0; i < 3; i++) {
        // With d = 1 the white's three responses all become white.y; with d = 0 the factor is 1
        // and nothing is adapted.
        v.d_rgb[i] = d * white.y / rgbw[i] + 1 - d;
        aw[i] = compress(v.fl, v.d_rgb[i] * rgbw[i]);
    }
    v.aw = achromatic(aw, v.nbb);
    v.chroma_factor = std::pow(1.64 - std::pow(0.29, v.n), 0.73);
    v.fl_root = std::pow(v.fl, 0.25);
    return v;
}

Cam16 cam16(const Cam16Conditions& v, const Xyz& xyz)
{
    double rgb[3], a[3];
    cones(xyz, rgb);
    for (int i = 0; i < 3; i++) a[i] = compress(v.fl, v.d_rgb[i] * rgb[i]);
    // The weights of ca and of cb each sum to zero, so the 0.1 offsets drop out and equal
    // responses give no hue signal.
    const double ca = a[0] - 12 * a[1] / 11 + a[2] / 11;
    const double cb = (a[0] + a[1] - 2 * a[2]) / 9;
    const double h = std::atan2(cb, ca);
    const double et = (std::cos(h + 2) + 3.8) / 4;
    const double A = achromatic(a, v.nbb);
    // The white itself has |A| = aw and so J = 100, whatever the exponent.
    const double j = 100 * std::pow(std::fabs(A) / v.aw, v.c * v.z);
    const double J = A < 0 ? -j : j;
    const double t = (50000.0 / 13 * v.nc * v.ncb * et * std::sqrt(ca * ca + cb * cb)) /
        (a[0] + a[1] + 21.0 / 20 * a[2]);
    const double C = std::pow(std::fabs(t), 0.9) * std::sqrt(std::fabs(J) / 100) * v.chroma_factor;
    return {J, C, C * v.fl_root, h};
}

void cam16_ucs(const Cam16& c, double jab[3])
{
    const double mp = std::log(1 + 0.0228 * c.M) / 0.0228;
    // J = 100 stays at 170 / 1.7 = 100.
    jab[0] = 1.7 * c.J / (1 + 0.007 * c.J);
    jab[1] = mp * std::cos(c.h);
    jab[2] = mp * std::sin(c.h);
}
