/*
 * Builds ICC profiles in memory with Little-CMS as input for tests: matrix profiles, tables,
 * simulated presses, and profiles that a reader has to refuse. The builders start from an RGB
 * profile, an empty placeholder or a profile the library makes itself, then write or replace tags
 * and end in save, which closes the handle. Tables are pipelines of curves, a grid and curves
 * again; callbacks fill the grids node by node, taking their parameters through an untyped cargo
 * pointer that must stay valid during the sampling. Calls wrapped in check throw a runtime_error
 * when they fail.
 */
#include "test_profiles.h"

#include "color/bradford.h"
#include "color/spectra.h"

#include <lcms2.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace testprofiles {

const double srgb_xy[3][2] = {{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}};
const double p3_xy[3][2] = {{0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}};
const double d65_xy[2] = {0.3127, 0.3290};

// clang-format off
const double table_matrix[3][3] = {
    {19980.0 / 32768, 6725.0 / 32768, 4890.0 / 32768},
    {10195.0 / 32768, 20501.0 / 32768, 2072.0 / 32768},
    {638.0 / 32768, 1995.0 / 32768, 24407.0 / 32768},
};
// clang-format on

namespace {

// Takes the library's success flags and also its handles, which convert to false when null. The
// text completes the sentence "cannot ...".
void check(bool ok, const char* what)
{
    if (!ok) throw std::runtime_error(std::string("Little-CMS: cannot ") + what);
}

// Takes over the profile: the handle is closed here and must not be used afterwards. The first
// call, without a buffer, only finds the size; the second fills the bytes.
Bytes save(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    check(cmsSaveProfileToMem(profile, nullptr, &size), "size a profile");
    Bytes bytes(size);
    check(cmsSaveProfileToMem(profile, bytes.data(), &size), "save a profile");
    cmsCloseProfile(profile);
    return bytes;
}

// cmsWriteTag stores its own copy of the text, so the caller's is freed here. Writing again
// replaces an earlier description.
void describe(cmsHPROFILE profile, const char* text)
{
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", text);
    check(cmsWriteTag(profile, cmsSigProfileDescriptionTag, mlu), "write a description");
    cmsMLUfree(mlu);
}

// The primaries come in the order red, green, blue, and all three channels share one gamma curve.
// Little-CMS adapts the colorants from D65 to D50 and copies the curve, so it can be freed at
// once. The caller owns the returned handle.
cmsHPROFILE rgb_profile(const double xy[3][2], double gamma)
{
    const cmsCIExyY white = {d65_xy[0], d65_xy[1], 1};
    const cmsCIExyYTRIPLE primaries = {
        {xy[0][0], xy[0][1], 1}, {xy[1][0], xy[1][1], 1}, {xy[2][0], xy[2][1], 1}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    check(profile, "make an RGB profile");
    return profile;
}

// An empty profile of the given class, colour space and connection space.
cmsHPROFILE placeholder(double version, cmsProfileClassSignature c, cmsColorSpaceSignature space,
    cmsColorSpaceSignature pcs, const char* description)
{
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    check(profile, "make an empty profile");
    // The version is set before any tag is written, because cmsWriteTag chooses a tag's stored
    // type by it.
    cmsSetProfileVersion(profile, version);
    cmsSetDeviceClass(profile, c);
    cmsSetColorSpace(profile, space);
    cmsSetPCS(profile, pcs);
    describe(profile, description);
    // A default that press_profile later overwrites with the white of its paper.
    check(cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ()), "write a white");
    return profile;
}

// A stage of equal curves, one per channel; a gamma of 1.0 passes values through. The array limits
// channels to 15. The stage keeps copies of the curve, and whoever inserts it into a pipeline
// hands it over.
cmsStage* curves(int channels, double gamma)
{
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    cmsToneCurve* set[15];
    for (int i = 0; i < channels; i++) set[i] = curve;
    cmsStage* stage = cmsStageAllocToneCurves(nullptr, channels, set);
    cmsFreeToneCurve(curve);
    return stage;
}

// Fills a grid of two points a side, whose inputs are only 0 or 65535, so testing for non-zero is
// enough. Red counts 4, green 2 and blue 1: full red and blue without green read corner 5. Corner
// values must lie from 0 to just under 2 to fit the 16 bits.
int corner_node(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    const auto* corner = static_cast<const double(*)[3]>(cargo);
    const int index = (in[0] ? 4 : 0) + (in[1] ? 2 : 0) + (in[2] ? 1 : 0);
    // u1.15: 1.0 is 32768.
    for (int r = 0; r < 3; r++)
        out[r] = static_cast<cmsUInt16Number>(std::lround(corner[index][r] * 32768));
    // Zero would tell Little-CMS to stop sampling, and the table would count as not filled.
    return 1;
}

Bytes corner_table_profile(const double corner[8][3], double output_gamma, const char* description)
{
    cmsHPROFILE profile =
        placeholder(4.3, cmsSigColorSpaceClass, cmsSigRgbData, cmsSigXYZData, description);
    cmsPipeline* lut = cmsPipelineAlloc(nullptr, 3, 3);
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 2, 3, 3, nullptr);
    // Little-CMS passes the corners through as a pointer to non-const; corner_node only reads.
    void* cargo = const_cast<double(*)[3]>(corner);
    check(cmsStageSampleCLut16bit(clut, corner_node, cargo, 0), "fill a table");
    // A version 4 AToB tag holds its stages in a fixed order, here curves, grid, curves, so
    // identity curves are inserted even where nothing is to be bent.
    cmsPipelineInsertStage(lut, cmsAT_END, curves(3, 1.0));
    cmsPipelineInsertStage(lut, cmsAT_END, clut);
    // The curves act on encoded values v / e, with e the encoding's largest: a gamma of 2 gives (v
    // / e)^2, which decodes to v^2 / e.
    cmsPipelineInsertStage(lut, cmsAT_END, curves(3, output_gamma));
    check(cmsWriteTag(profile, cmsSigAToB0Tag, lut), "write a table");
    // The pipeline owns its inserted stages and frees them too; the tag written above is a copy.
    cmsPipelineFree(lut);
    return save(profile);
}

// Each corner is the sum of the columns of m whose channels are on, so interpolating between the
// corners gives m times RGB. With table_matrix, corner 7 is (31595, 32768, 27040) / 32768, about
// (0.9642, 1, 0.8252), close to D50.
Bytes table_profile(const double m[3][3], double output_gamma, const char* description)
{
    double corner[8][3];
    for (int i = 0; i < 8; i++)
        for (int r = 0; r < 3; r++)
            corner[i][r] = (i & 4 ? m[r][0] : 0) + (i & 2 ? m[r][1] : 0) + (i & 1 ? m[r][2] : 0);
    return corner_table_profile(corner, output_gamma, description);
}

// The cargo is a transform with three 16-bit channels on both sides, the layout of the grid's
// nodes, so the values go through without conversion.
int lab_node(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    cmsDoTransform(static_cast<cmsHTRANSFORM>(cargo), in, out, 1);
    return 1;
}

// The most trivial profile with some tags: sRGB-like, for the classes and spaces set by hand.
cmsHPROFILE relabelled(cmsProfileClassSignature c, cmsColorSpaceSignature space)
{
    // Only the two header fields change; the colorants and curves of the RGB profile stay in
    // place.
    cmsHPROFILE profile = rgb_profile(srgb_xy, 2.2);
    cmsSetDeviceClass(profile, c);
    cmsSetColorSpace(profile, space);
    return profile;
}

} // namespace

void save_file(const Bytes& bytes, const std::string& path)
{
    // Test processes running side by side write the same files: each writes its own temporary
    // file and renames it into place, so that no process ever reads a file half written.
    const std::string temporary = path + "." + std::to_string(getpid()) + ".tmp";
    {
        // The enclosing block closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(temporary, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error(temporary + ": cannot be written");
    }
    // On POSIX, rename replaces an existing target in one step. If it fails, the temporary file is
    // removed before the exception, so that none is left behind.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error(path + ": cannot be written");
    }
}

// The version 2 form: the white tag holds D65 itself and no adaptation tag says how it became D50.
// The colorants remain the D50-adapted ones that rgb_profile made.
Bytes matrix_v2_srgb()
{
    cmsHPROFILE profile = rgb_profile(srgb_xy, 2.2);
    cmsSetProfileVersion(profile, 2.1);
    describe(profile, "sRGB from its primaries, version 2");
    cmsCIEXYZ d65;
    const cmsCIExyY white = {d65_xy[0], d65_xy[1], 1};
    cmsxyY2XYZ(&d65, &white);
    check(cmsWriteTag(profile, cmsSigMediaWhitePointTag, &d65), "write a white");
    // Null data makes cmsWriteTag delete the tag.
    check(cmsWriteTag(profile, cmsSigChromaticAdaptationTag, nullptr), "remove a tag");
    return save(profile);
}

// Keeps the adaptation tag that cmsCreateRGBProfile writes, unlike matrix_v2_srgb.
Bytes matrix_v4_p3()
{
    cmsHPROFILE profile = rgb_profile(p3_xy, 2.4);
    describe(profile, "P3-D65 from its primaries, version 4");
    return save(profile);
}

// The white is the medium's XYZ, not a chromaticity. The colorants are left alone, so the medium
// matters only to a reader that asks for the absolute intent.
Bytes matrix_v4_p3_on_medium(const double white[3])
{
    cmsHPROFILE profile = rgb_profile(p3_xy, 2.4);
    describe(profile, "P3-D65 on a medium");
    const cmsCIEXYZ medium = {white[0], white[1], white[2]};
    check(cmsWriteTag(profile, cmsSigMediaWhitePointTag, &medium), "write a white");
    return save(profile);
}

Bytes matrix_half_curves()
{
    cmsHPROFILE profile = rgb_profile(srgb_xy, 2.2);
    // Type 2: Y = (a X + b)^g
    const double half[3] = {1.0, 0.5, 0.0};
    // With g = 1, a = 0.5 and b = 0 the curve is Y = X / 2: full drive reaches only 0.5. All three
    // channels get it, which halves the solid along each colorant and leaves an eighth of the
    // volume.
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 2, half);
    for (auto tag : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag})
        check(cmsWriteTag(profile, tag, curve), "write a curve");
    cmsFreeToneCurve(curve);
    describe(profile, "Half curves");
    return save(profile);
}

Bytes matrix_singular()
{
    cmsHPROFILE profile = rgb_profile(srgb_xy, 2.2);
    // Copied by value, since the pointer from cmsReadTag belongs to the profile. Written as green
    // as well, it makes two columns of the colorant matrix equal and its determinant zero.
    cmsCIEXYZ red = *static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigRedColorantTag));
    check(cmsWriteTag(profile, cmsSigGreenColorantTag, &red), "write a colorant");
    return save(profile);
}

Bytes matrix_far_outside()
{
    cmsHPROFILE profile = rgb_profile(srgb_xy, 2.2);
    // The tag's s15.16 numbers can hold 100, so the colorant is saved as it stands and it is up to
    // the reader to refuse it.
    const cmsCIEXYZ red = {100, 50, 3};
    check(cmsWriteTag(profile, cmsSigRedColorantTag, &red), "write a colorant");
    return save(profile);
}

Bytes table_linear(const double m[3][3]) { return table_profile(m, 1.0, "Linear table"); }
Bytes table_squared(const double m[3][3]) { return table_profile(m, 2.0, "Squared table"); }
Bytes table_corners(const double corner[8][3])
{
    return corner_table_profile(corner, 1.0, "Corner table");
}

// Samples the sRGB matrix profile through a Little-CMS transform into a Lab grid, 17^3 = 4913
// nodes, so that the table has realistic curvature.
Bytes table_lab()
{
    cmsHPROFILE profile =
        placeholder(4.3, cmsSigOutputClass, cmsSigRgbData, cmsSigLabData, "Lab table of 17 points");
    const Bytes srgb_bytes = matrix_v2_srgb();
    cmsHPROFILE srgb = cmsOpenProfileFromMem(srgb_bytes.data(), srgb_bytes.size());
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    // Without optimisation each node is computed through the profile's curves and matrix, not
    // through a precalculated table that would add its own interpolation error.
    cmsHTRANSFORM to_lab = cmsCreateTransform(
        srgb, TYPE_RGB_16, lab, TYPE_Lab_16, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    check(to_lab, "make a transform to Lab");
    cmsPipeline* lut = cmsPipelineAlloc(nullptr, 3, 3);
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 17, 3, 3, nullptr);
    check(cmsStageSampleCLut16bit(clut, lab_node, to_lab, 0), "fill a table");
    cmsPipelineInsertStage(lut, cmsAT_END, curves(3, 1.0));
    cmsPipelineInsertStage(lut, cmsAT_END, clut);
    cmsPipelineInsertStage(lut, cmsAT_END, curves(3, 1.0));
    check(cmsWriteTag(profile, cmsSigAToB0Tag, lut), "write a table");
    cmsPipelineFree(lut);
    // The transform is the cargo of lab_node, so it can go only once the grid is sampled.
    cmsDeleteTransform(to_lab);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    return save(profile);
}

namespace {

// XYZ (D65 white at Y = 1) of the print of RGB, ink = 1 - channel.
void print_xyz(const double rgb[3], double xyz[3])
{
    // One bell-shaped absorption per ink, with its centre and width in nm and its density at the
    // centre. The first ink, driven by red, absorbs around 610 nm.
    const double peak[3] = {610, 530, 445}, width[3] = {60, 45, 40}, most[3] = {1.4, 1.3, 1.5};
    double sx = 0, sy = 0, sz = 0, white = 0;
    // 81 samples 5 nm apart, from 380 to 780 nm, matching the tables indexed below.
    for (int i = 0; i < 81; i++) {
        const double nm = 380 + 5 * i;
        double density = 0;
        for (int k = 0; k < 3; k++) {
            const double u = (nm - peak[k]) / width[k];
            // Densities of overlapping inks add up. Where rgb is (0, 1, 1) only the first ink is
            // printed: at 610 nm the density is 1.4, and 0.88 * 10^-1.4, about 0.035 of the light,
            // comes back.
            density += (1 - rgb[k]) * most[k] * std::exp(-u * u);
        }
        const double light = 0.88 * std::pow(10.0, -density) * d65[i];
        sx += light * xbar[i];
        sy += light * ybar[i];
        sz += light * zbar[i];
        white += d65[i] * ybar[i];
    }
    // Divided by the Y of the light itself, not of the paper, so bare paper has Y = 0.88 rather
    // than 1.
    xyz[0] = sx / white;
    xyz[1] = sy / white;
    xyz[2] = sz / white;
}

// Computes a print's colour under D65, adapts it to D50 with the matrix in the cargo and stores it
// as u1.15. Bare paper has Y = 0.88, stored as 28836.
int print_node(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    const auto& adapt = static_cast<const Matrix3*>(cargo)->m;
    const double rgb[3] = {in[0] / 65535.0, in[1] / 65535.0, in[2] / 65535.0};
    double xyz[3];
    print_xyz(rgb, xyz);
    for (int r = 0; r < 3; r++) {
        const double pcs = adapt[r][0] * xyz[0] + adapt[r][1] * xyz[1] + adapt[r][2] * xyz[2];
        out[r] = static_cast<cmsUInt16Number>(std::lround(pcs * 32768));
    }
    return 1;
}

} // namespace

Bytes table_print()
{
    cmsHPROFILE profile =
        placeholder(4.3, cmsSigOutputClass, cmsSigRgbData, cmsSigXYZData, "Three inks on paper");
    // D65 of the 5 nm tables onto D50.
    Xyz white = {0, 1, 0};
    double sy = 0;
    for (int i = 0; i < 81; i++) {
        white.x += d65[i] * xbar[i];
        white.z += d65[i] * zbar[i];
        sy += d65[i] * ybar[i];
    }
    // The white is summed from the same tables as in print_xyz, not taken from d65_xy, so that
    // bare paper lands on the neutral axis of D50 without a tint from the difference.
    white.x /= sy;
    white.z /= sy;
    Matrix3 adapt = bradford(white, d50_white);
    cmsPipeline* lut = cmsPipelineAlloc(nullptr, 3, 3);
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 17, 3, 3, nullptr);
    check(cmsStageSampleCLut16bit(clut, print_node, &adapt, 0), "fill a table");
    cmsPipelineInsertStage(lut, cmsAT_END, curves(3, 1.0));
    cmsPipelineInsertStage(lut, cmsAT_END, clut);
    cmsPipelineInsertStage(lut, cmsAT_END, curves(3, 1.0));
    check(cmsWriteTag(profile, cmsSigAToB0Tag, lut), "write a table");
    cmsPipelineFree(lut);
    return save(profile);
}

Bytes table_overflowing()
{
    cmsHPROFILE profile =
        placeholder(4.3, cmsSigColorSpaceClass, cmsSigRgbData, cmsSigXYZData, "Overflowing table");
    // Little-CMS reads float elements up to 1e20 only, and evaluates them in single precision:
    // three stages of 1e19 overflow to infinity, and the last subtracts infinities.
    const double huge[9] = {1e19, 0, 0, 0, 1e19, 0, 0, 0, 1e19};
    // Two stages scale by 1e38, still below the largest float of about 3.4e38; that is why a third
    // is needed to overflow.
    const double cancel[9] = {1e19, -1e19, 0, 0, 1e19, 0, 0, 0, 1e19};
    cmsPipeline* lut = cmsPipelineAlloc(nullptr, 3, 3);
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocMatrix(nullptr, 3, 3, huge, nullptr));
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocMatrix(nullptr, 3, 3, huge, nullptr));
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocMatrix(nullptr, 3, 3, cancel, nullptr));
    // DToB1 holds floating-point elements for the relative colorimetric intent. A 16-bit AToB
    // table could not carry values of this size.
    check(cmsWriteTag(profile, cmsSigDToB1Tag, lut), "write a float table");
    cmsPipelineFree(lut);
    return save(profile);
}

Bytes table_far_outside()
{
    cmsHPROFILE profile =
        placeholder(4.3, cmsSigColorSpaceClass, cmsSigRgbData, cmsSigXYZData, "Far outside");
    // Finite, unlike the values of table_overflowing, but well past the bound of 16, so the two
    // profiles reach different refusals.
    const double hundred[9] = {100, 0, 0, 0, 100, 0, 0, 0, 100};
    cmsPipeline* lut = cmsPipelineAlloc(nullptr, 3, 3);
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocMatrix(nullptr, 3, 3, hundred, nullptr));
    check(cmsWriteTag(profile, cmsSigDToB1Tag, lut), "write a float table");
    cmsPipelineFree(lut);
    return save(profile);
}

Bytes table_black()
{
    // All eight corners fall on black: a well-formed table whose solid shrinks to a point.
    const double zero[3][3] = {};
    return table_profile(zero, 1.0, "Black table");
}

Bytes cmyk()
{
    cmsHPROFILE profile =
        placeholder(4.3, cmsSigOutputClass, cmsSigCmykData, cmsSigLabData, "CMYK");
    cmsPipeline* lut = cmsPipelineAlloc(nullptr, 4, 3);
    cmsPipelineInsertStage(lut, cmsAT_END, curves(4, 1.0));
    // Without initial data the grid's nodes are all zero, so every mix of inks gives the same
    // encoded Lab with L* = 0, and the profile has no range of lightness.
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocCLut16bit(nullptr, 2, 4, 3, nullptr));
    cmsPipelineInsertStage(lut, cmsAT_END, curves(3, 1.0));
    check(cmsWriteTag(profile, cmsSigAToB0Tag, lut), "write a table");
    cmsPipelineFree(lut);
    return save(profile);
}

Bytes grey()
{
    const cmsCIExyY white = {d65_xy[0], d65_xy[1], 1};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE profile = cmsCreateGrayProfile(&white, curve);
    cmsFreeToneCurve(curve);
    check(profile, "make a grey profile");
    return save(profile);
}

Bytes lab_colour_space()
{
    cmsHPROFILE profile = cmsCreateLab4Profile(nullptr);
    check(profile, "make a Lab profile");
    // Little-CMS makes its Lab profile an abstract one. With the class changed, a reader gets past
    // the class and has to refuse the Lab colour space; abstract_lab keeps the class for the other
    // refusal.
    cmsSetDeviceClass(profile, cmsSigColorSpaceClass);
    return save(profile);
}

Bytes abstract_lab()
{
    cmsHPROFILE profile = cmsCreateLab4Profile(nullptr);
    check(profile, "make a Lab profile");
    return save(profile);
}

Bytes device_link()
{
    cmsHPROFILE a = rgb_profile(srgb_xy, 2.2);
    cmsHPROFILE b = rgb_profile(p3_xy, 2.2);
    cmsHTRANSFORM t =
        cmsCreateTransform(a, TYPE_RGB_16, b, TYPE_RGB_16, INTENT_RELATIVE_COLORIMETRIC, 0);
    check(t, "make a transform");
    // The link carries its own copy of the transform's steps, so the transform and both source
    // profiles can be released before it is saved.
    cmsHPROFILE link = cmsTransform2DeviceLink(t, 4.3, 0);
    check(link, "make a device link");
    cmsDeleteTransform(t);
    cmsCloseProfile(a);
    cmsCloseProfile(b);
    return save(link);
}

Bytes named_colour_class() { return save(relabelled(cmsSigNamedColorClass, cmsSigRgbData)); }

} // namespace testprofiles

namespace testprofiles {

// XYZ of the bare paper, used for absolute colours and the white tag. The densities below have one
// row per ink and one column for each of X, Y and Z.
const double press_paper[3] = {0.83, 0.88, 0.70};
// clang-format off
const double press_density[4][3] = {
    {0.70, 0.42, 0.28}, // cyan
    {0.32, 0.78, 0.45}, // magenta
    {0.07, 0.16, 0.88}, // yellow
    {1.30, 1.30, 1.30}, // black
};
// clang-format on

namespace {

// Black rises with k up to black_turn, then falls at the same rate: with a turn of 0.75, k = 1
// prints only 0.5. A turn of 1 or more leaves k unchanged; one below 0.5 would make the amount
// negative at k = 1.
double black_amount(const Press& press, double k)
{
    return k <= press.black_turn ? k : 2 * press.black_turn - k;
}

// Density of all the press's inks printed solid, the scale of the table's 16 bits. For X it is
// 0.70 + 0.32 + 0.07 = 1.09 with three inks and 2.39 with black.
double largest_density(const Press& press, int j)
{
    double sum = 0;
    for (int i = 0; i < press.inks; i++) sum += press_density[i][j];
    return sum;
}

// Stores density as a fraction of largest_density. The sum is linear in each ink, so two grid
// points a side are enough. The black turn is not applied here, because the input curves have
// already done it.
int density_node(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    const auto& press = *static_cast<const Press*>(cargo);
    for (int j = 0; j < 3; j++) {
        double density = 0;
        for (int i = 0; i < press.inks; i++) density += press_density[i][j] * (in[i] / 65535.0);
        out[j] =
            static_cast<cmsUInt16Number>(std::lround(density / largest_density(press, j) * 65535));
    }
    return 1;
}

// Spreads the detected total, in percent, evenly over the inks at the nodes with Y = 0 and prints
// nothing at the others: 300 percent on four inks is 0.75 each. The share must not exceed 1, or it
// would not fit 16 bits.
int limit_node(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    const auto& press = *static_cast<const Press*>(cargo);
    const double amount = in[1] == 0 ? press.detected / 100 / press.inks : 0;
    for (int i = 0; i < press.inks; i++)
        out[i] = static_cast<cmsUInt16Number>(std::lround(amount * 65535));
    return 1;
}

} // namespace

// The closed form of the table that press_profile writes: ink amounts from 0 to 1, densities
// summed, and 10^-density of the white. Only the fourth ink goes through black_amount. A change to
// the ink model has to be made in both places.
void press_xyz(const Press& press, const double* amount, bool absolute, double xyz[3])
{
    const double d50[3] = {0.9642, 1.0, 0.8249};
    for (int j = 0; j < 3; j++) {
        double density = 0;
        for (int i = 0; i < press.inks; i++)
            density += press_density[i][j] * (i == 3 ? black_amount(press, amount[i]) : amount[i]);
        xyz[j] = (absolute ? press_paper[j] : d50[j]) * std::pow(10.0, -density);
    }
}

// Splits the model over the table's three stages: input curves bend the black, the grid adds
// densities, output curves turn density into XYZ. This keeps the exponential out of the coarse
// grid, which would interpolate it badly.
Bytes press_profile(const Press& press)
{
    const cmsColorSpaceSignature space = press.inks == 4 ? cmsSigCmykData : cmsSigCmyData;
    cmsHPROFILE profile =
        placeholder(4.3, cmsSigOutputClass, space, cmsSigXYZData, press.description);
    const cmsCIEXYZ paper = {press_paper[0], press_paper[1], press_paper[2]};
    check(cmsWriteTag(profile, cmsSigMediaWhitePointTag, &paper), "write a white");

    cmsToneCurve* input[4];
    for (int i = 0; i < press.inks; i++) {
        cmsUInt16Number node[17];
        for (int n = 0; n < 17; n++) {
            // Nodes lie at multiples of 1/16, with straight lines between them. A black_turn on
            // such a multiple keeps its sharp peak; one between two nodes would have it cut off.
            const double k = n / 16.0;
            node[n] = static_cast<cmsUInt16Number>(
                std::lround((i == 3 ? black_amount(press, k) : k) * 65535));
        }
        input[i] = cmsBuildTabulatedToneCurve16(nullptr, 17, node);
    }
    cmsToneCurve* output[3];
    for (int j = 0; j < 3; j++) {
        // Relative XYZ over the encoding's largest, of density s times the largest.
        const double d50[3] = {0.9642, 1.0, 0.8249};
        // The exponential is sampled finely because the curve is straight between its nodes.
        std::vector<cmsUInt16Number> node(4096);
        for (std::size_t n = 0; n < node.size(); n++) {
            const double s = n / 4095.0;
            // At s = 0 this is D50, not the paper: the table is media-relative, and the white tag
            // written above supplies the paper for the absolute intent.
            const double xyz = d50[j] * std::pow(10.0, -s * largest_density(press, j));
            node[n] = static_cast<cmsUInt16Number>(std::lround(xyz / xyz_encoding_max * 65535));
        }
        output[j] = cmsBuildTabulatedToneCurve16(nullptr, 4096, node.data());
    }
    cmsPipeline* lut = cmsPipelineAlloc(nullptr, press.inks, 3);
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 2, press.inks, 3, nullptr);
    // Little-CMS passes the cargo as a pointer to non-const; the nodes only read it.
    void* cargo = const_cast<Press*>(&press);
    check(cmsStageSampleCLut16bit(clut, density_node, cargo, 0), "fill a table");
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, press.inks, input));
    cmsPipelineInsertStage(lut, cmsAT_END, clut);
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, output));
    check(cmsWriteTag(profile, cmsSigAToB0Tag, lut), "write a table");
    cmsPipelineFree(lut);
    // The stages hold copies of the curves, so the originals are freed separately from the
    // pipeline.
    for (int i = 0; i < press.inks; i++) cmsFreeToneCurve(input[i]);
    for (auto* c : output) cmsFreeToneCurve(c);

    // Only a press with a limit to detect gets a table from colours back to inks; otherwise the
    // profile has no BToA0 tag.
    if (press.detected > 0) {
        cmsPipeline* back = cmsPipelineAlloc(nullptr, 3, press.inks);
        cmsStage* limit = cmsStageAllocCLut16bit(nullptr, 2, 3, press.inks, nullptr);
        check(cmsStageSampleCLut16bit(limit, limit_node, cargo, 0), "fill a table");
        // Flat below Y = 1/8: Little-CMS detects the limit through the perceptual intent, whose
        // black lies a little above Y = 0.
        cmsUInt16Number node[17];
        // Nodes 0 and 1 are both 0, then the curve climbs by 1/15 per node to 1 at node 16. Node 1
        // is 1/16 of the encoding's range of about 2, hence Y = 1/8.
        for (int n = 0; n < 17; n++)
            node[n] =
                static_cast<cmsUInt16Number>(n == 0 ? 0 : std::lround((n - 1) / 15.0 * 65535));
        cmsToneCurve* identity = cmsBuildGamma(nullptr, 1.0);
        cmsToneCurve* flat_black = cmsBuildTabulatedToneCurve16(nullptr, 17, node);
        // Only Y gets the flat start, since limit_node decides by Y alone; X and Z pass unchanged.
        cmsToneCurve* in[3] = {identity, flat_black, identity};
        cmsPipelineInsertStage(back, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, in));
        cmsFreeToneCurve(identity);
        cmsFreeToneCurve(flat_black);
        cmsPipelineInsertStage(back, cmsAT_END, limit);
        cmsPipelineInsertStage(back, cmsAT_END, curves(press.inks, 1.0));
        check(cmsWriteTag(profile, cmsSigBToA0Tag, back), "write a table");
        cmsPipelineFree(back);
    }
    return save(profile);
}

// Has a table from Lab to four inks but none the other way, so the inks' colours cannot be looked
// up. The grid's contents stay zero, as only the tag's presence counts.
Bytes cmyk_without_inks_to_colours()
{
    cmsHPROFILE profile =
        placeholder(4.3, cmsSigOutputClass, cmsSigCmykData, cmsSigLabData, "Only to inks");
    cmsPipeline* lut = cmsPipelineAlloc(nullptr, 3, 4);
    cmsPipelineInsertStage(lut, cmsAT_END, curves(3, 1.0));
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocCLut16bit(nullptr, 2, 3, 4, nullptr));
    cmsPipelineInsertStage(lut, cmsAT_END, curves(4, 1.0));
    check(cmsWriteTag(profile, cmsSigBToA0Tag, lut), "write a table");
    cmsPipelineFree(lut);
    return save(profile);
}

// A complete table from five channels to Lab, so what sets the profile apart is its number of
// colours, not a missing tag.
Bytes five_colours()
{
    cmsHPROFILE profile =
        placeholder(4.3, cmsSigOutputClass, cmsSig5colorData, cmsSigLabData, "Five inks");
    cmsPipeline* lut = cmsPipelineAlloc(nullptr, 5, 3);
    cmsPipelineInsertStage(lut, cmsAT_END, curves(5, 1.0));
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocCLut16bit(nullptr, 2, 5, 3, nullptr));
    cmsPipelineInsertStage(lut, cmsAT_END, curves(3, 1.0));
    check(cmsWriteTag(profile, cmsSigAToB0Tag, lut), "write a table");
    cmsPipelineFree(lut);
    return save(profile);
}

} // namespace testprofiles
