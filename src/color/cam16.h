#pragma once
// CAM16 (Li, Li, Wang, Zu, Luo, Cui, Melgosa, Brill and Pointer, "Comprehensive color solutions:
// CAM16, CAT16, and CAM16-UCS", Color Res. Appl. 42 (2017) 703-718) and its uniform colour space
// CAM16-UCS (the same paper, with the coefficients of Luo, Cui and Li 2006: K_L = 1, c1 = 0.007,
// c2 = 0.0228).
//
// The post-adaptation compression is applied to |R_c| with the sign kept, so that colours whose
// cone responses are negative (the optimal solid holds some near the spectrum's ends) stay
// finite; for the same reason J is worked out from |A| with the sign of A kept, and t from |t|.

#include "color/xyz.h"

// The viewing conditions, worked out once.
struct Cam16Conditions {
    double d_rgb[3]; // the degree of adaptation per cone response, D Y_w / RGB_w + 1 - D
    double fl;       // the luminance-level adaptation factor F_L
    double n, z, nbb, ncb;
    double c, nc;         // surround: impact and chromatic induction factor
    double aw;            // the achromatic response of the white
    double chroma_factor; // (1.64 - 0.29^n)^0.73
    double fl_root;       // F_L^0.25
};

// White XYZ_w (Y_w = 100 in the paper's use), adapting luminance L_A in cd/m^2, background Y_b
// and the surround (F, c, N_c); D is the paper's formula, clipped to 0..1.
Cam16Conditions cam16_conditions(
    const Xyz& white, double la, double yb, double f, double c, double nc);

// The lightness J, colourfulness M and hue angle h (radians, -pi..pi as atan2 gives it) of XYZ
// on the conditions' scale. Also the chroma C, for the paper's worked examples.
struct Cam16 {
    double J, C, M, h;
};
Cam16 cam16(const Cam16Conditions& v, const Xyz& xyz);

// J' = 1.7 J / (1 + 0.007 J), M' = ln(1 + 0.0228 M) / 0.0228, a' = M' cos h, b' = M' sin h.
void cam16_ucs(const Cam16& c, double jab[3]);
