#pragma once
// ICC profiles made with Little-CMS for the tests and the fuzzers' seeds: each with what its
// solid is known to be.

#include <string>
#include <vector>

namespace testprofiles {

using Bytes = std::vector<unsigned char>;

// Writes bytes to the file at path; throws when it cannot.
void save_file(const Bytes& bytes, const std::string& path);

// Chromaticities of sRGB and P3-D65 (red, green, blue), and the D65 white they share.
extern const double srgb_xy[3][2];
extern const double p3_xy[3][2];
extern const double d65_xy[2];

// Little-CMS's largest XYZ in 16 bits, 1 + 32767/32768: the XYZ of a table's output 1.0.
constexpr double xyz_encoding_max = 65535.0 / 32768.0;

// Matrix and curves from sRGB's primaries and D65 (cmsCreateRGBProfile), saved as version 2.1
// with a D65 media white and no chromatic adaptation tag, as the classic display profiles are.
Bytes matrix_v2_srgb();
// P3-D65's, as Little-CMS makes it for version 4.3: a D50 media white and a chromatic
// adaptation tag (D65 to D50).
Bytes matrix_v4_p3();
// The same with a media white of the given XYZ (D50 connection space), as measured on a medium
// darker and yellower than D50: the absolute intent scales X, Y and Z each by it over D50.
Bytes matrix_v4_p3_on_medium(const double white[3]);

// A table whose colours follow a linear map in PCS XYZ: an A2B0 table of 2 x 2 x 2 points in 16
// bits (u1.15 XYZ), between curves that do nothing. m's entries and all sums of its columns must
// be multiples of 2^-15 below 2, for the table to hold them exactly; then the solid is the cube
// under m, to the rounding of the 16-bit arithmetic (inputs to 1/65535, outputs to 2^-15).
Bytes table_linear(const double m[3][3]);
// A table of 2 x 2 x 2 points with the given XYZ at the cube's corners (RGB bits r g b make the
// index, red the highest), multiples of 2^-15 below 2. Little-CMS interpolates it tetrahedrally:
// linearly on each of the six tetrahedra around the cube's diagonal from black to white.
Bytes table_corners(const double corner[8][3]);
// The linear table followed by the curve v -> v^2 on each output: XYZ = (m rgb)^2 /
// xyz_encoding_max.
Bytes table_squared(const double m[3][3]);
// A printer-like profile: a Lab table of 17^3 points sampled from matrix_v2_srgb's colours.
Bytes table_lab();
// A printer's gamut: three inks (cyan, magenta, yellow; RGB 1 is no ink) on a paper that
// reflects 88 %, their densities adding up, under D65 from the 5 nm tables, carried to the
// connection space by Bradford; a table of 17^3 points in 16 bits. Its solid has curved faces,
// its dark colours crowded together, and lies inside the optimal solid.
Bytes table_print();
// A floating-point table (D2B1) whose colours overflow to infinity and to NaN.
Bytes table_overflowing();
// A floating-point table whose colours reach 100 times the white.
Bytes table_far_outside();
// A table whose every colour is black.
Bytes table_black();

// sRGB's colorants, but with curves that end at 0.5: the solid is the cube under half the
// colorant matrix, which only sampling gives.
Bytes matrix_half_curves();
// sRGB's profile with the green colorant equal to the red: a singular matrix.
Bytes matrix_singular();
// sRGB's profile with a red colorant of X = 100.
Bytes matrix_far_outside();

// An XYZ matrix whose entries and column sums are multiples of 2^-15: Adobe RGB's colorants in
// PCS XYZ, rounded.
extern const double table_matrix[3][3];

// A press whose colours have a closed form: on a paper of XYZ press_paper (D50 connection space,
// as measured), ink i multiplies X, Y and Z each by 10^(-press_density[i][j] amount), as inks that
// multiply reflectances in three broad bands do; black (ink 3) darkens all three alike.
extern const double press_paper[3];
extern const double press_density[4][3];

struct Press {
    int inks = 4;          // 4: CMYK; 3: CMY, the first three inks
    double black_turn = 1; // black's amount turns back beyond this: it acts as 2 turn - amount
    double detected = 0;   // the largest sum of inks (percent) of its table from colours to
                           // inks, which Little-CMS detects; 0: no such table
    const char* description = "Closed-form press";
};

// The press's XYZ of amounts (each 0..1), in the connection space: as measured (absolute), or
// with the paper carried onto D50 (relative, X, Y and Z each scaled).
void press_xyz(const Press& press, const double* amount, bool absolute, double xyz[3]);

// Its output profile, version 4.3, PCS XYZ, media white press_paper. The A2B0 table holds the
// closed form to its 16-bit rounding: input curves that do nothing (black's turns back), a table
// of 2 points per ink of each channel's density over its largest (linear in the amounts, so
// that interpolation is exact), and output curves of 4096 points from density to XYZ. With
// detected > 0 a B2A0 table gives every ink detected / inks percent up to Y = 1/8, none at Y = 2.
Bytes press_profile(const Press& press);

// Profiles that hold no RGB colours.
Bytes cmyk();
Bytes grey();
Bytes lab_colour_space();
Bytes abstract_lab();
Bytes device_link();
Bytes named_colour_class();
// A CMYK output profile with only a table from colours to inks.
Bytes cmyk_without_inks_to_colours();
// An output profile of five colours ('5CLR').
Bytes five_colours();

} // namespace testprofiles
