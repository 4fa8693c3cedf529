#include "own/profile.h"

#include <lcms2.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace own {

// The context's user data: the first complaint Little-CMS logs in it, which becomes part of our
// one line instead of being printed on its own.
struct ProfileTransform::State {
    std::string complaint;
    cmsContext context = nullptr;
    cmsHTRANSFORM transform = nullptr;
    int channels = 3;
    // Little-CMS takes amounts of ink in percent in floating point, RGB in [0, 1].
    double scale = 1;
};

static void keep_complaint(cmsContext context, cmsUInt32Number, const char* text)
{
    auto* state = static_cast<ProfileTransform::State*>(cmsGetContextUserData(context));
    if (!state->complaint.empty() || !text) return;
    for (const char* c = text; *c; ++c)
        state->complaint.push_back(static_cast<unsigned char>(*c) < 0x20 ? ' ' : *c);
}

ProfileTransform::ProfileTransform()
    : state_(std::make_unique<State>())
{
    state_->context = cmsCreateContext(nullptr, state_.get());
    if (state_->context) cmsSetLogErrorHandlerTHR(state_->context, keep_complaint);
}

ProfileTransform::~ProfileTransform()
{
    if (state_->transform) cmsDeleteTransform(state_->transform);
    if (state_->context) cmsDeleteContext(state_->context);
}

int ProfileTransform::channels() const { return state_->channels; }

void ProfileTransform::apply(const double* device, double* xyz, std::size_t count) const
{
    // Little-CMS counts pixels in 32 bits.
    constexpr std::size_t chunk = 1 << 20;
    const auto channels = static_cast<std::size_t>(state_->channels);
    std::vector<double> scaled;
    for (std::size_t done = 0; done < count; done += chunk) {
        const std::size_t n = count - done < chunk ? count - done : chunk;
        const double* in = device + channels * done;
        if (state_->scale != 1) {
            scaled.assign(in, in + channels * n);
            for (double& v : scaled) v *= state_->scale;
            in = scaled.data();
        }
        cmsDoTransform(state_->transform, in, xyz + 3 * done, static_cast<cmsUInt32Number>(n));
    }
}

// Far beyond any colour a profile can mean (its white has Y = 1; the 16-bit encodings reach 2 in
// XYZ, and about 2.5 from Lab), and small enough that volumes of such colours keep their digits.
static bool within_reach(double v) { return std::abs(v) <= 16; }

std::string sample_surface(const ProfileTransform& transform, int n, Surface& surface)
{
    surface = cube_surface(n);
    // Xyz is three doubles, as the transform reads and writes them.
    static_assert(sizeof(Xyz) == 3 * sizeof(double));
    std::vector<Xyz> image(surface.vertex.size());
    transform.apply(&surface.vertex[0].x, &image[0].x, image.size());
    for (std::size_t i = 0; i < image.size(); i++) {
        const Xyz& p = image[i];
        const char* fault = nullptr;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            fault = "a colour that is not a finite number";
        else if (!within_reach(p.x) || !within_reach(p.y) || !within_reach(p.z))
            fault = "a colour far outside the connection space (X, Y or Z beyond 16)";
        if (fault) {
            const Xyz& rgb = surface.vertex[i];
            char where[96];
            std::snprintf(where, sizeof where, ", at RGB (%.4g, %.4g, %.4g)", rgb.x, rgb.y, rgb.z);
            return std::string("it gives ") + fault + where;
        }
    }
    surface.vertex = std::move(image);
    const double volume = signed_volume(surface);
    if (!(std::abs(volume) > 1e-9)) return "its solid has no volume";
    if (volume < 0) flip(surface);
    return "";
}

namespace {

std::string signature_text(std::uint32_t signature)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((signature >> shift) & 0xFF);
        text.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    }
    return text;
}

std::uint32_t big_endian(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The signatures come as enumerations from Little-CMS but hold any four bytes of the file: they
// are looked at as numbers only, never as an enumeration's value.

// What is wrong with the class of profile, "" for the four that describe a device's colours.
std::string wrong_class(std::uint32_t c)
{
    const char* what;
    switch (c) {
    case cmsSigDisplayClass:
    case cmsSigInputClass:
    case cmsSigOutputClass:
    case cmsSigColorSpaceClass: return "";
    case cmsSigLinkClass: what = "a device link profile"; break;
    case cmsSigAbstractClass: what = "an abstract profile"; break;
    case cmsSigNamedColorClass: what = "a named colour profile"; break;
    default: return "a profile of unknown class '" + signature_text(c) + "'";
    }
    return std::string(what) +
        "; only display, input, output and colour space profiles can be shown";
}

// The number of inks of a colour space of inks, 0 for the others.
int ink_count(std::uint32_t s)
{
    switch (s) {
    case cmsSigCmykData: return 4;
    case cmsSigCmyData: return 3;
    default: return 0;
    }
}

const char* space_name(std::uint32_t s)
{
    switch (s) {
    case cmsSigCmykData: return "CMYK";
    case cmsSigCmyData: return "CMY";
    default: return "RGB";
    }
}

// The number of colours of the signatures '2CLR' .. 'FCLR' and 'MCH2' .. 'MCHF', 0 for others.
int many_colours(std::uint32_t s)
{
    const std::uint32_t tail = s & 0xFFFFFF, digit = s >> 24;
    const std::uint32_t head = s & 0xFFFFFF00, last = s & 0xFF;
    auto hex = [](std::uint32_t c) -> int {
        if (c >= '2' && c <= '9') return static_cast<int>(c - '0');
        if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
        return 0;
    };
    if (tail == 0x434C52) return hex(digit);  // "?CLR"
    if (head == 0x4D434800) return hex(last); // "MCH?"
    return 0;
}

std::string wrong_space(std::uint32_t s)
{
    std::string what;
    switch (s) {
    case cmsSigRgbData:
    case cmsSigCmykData:
    case cmsSigCmyData: return "";
    case cmsSigGrayData: what = "a grey profile"; break;
    case cmsSigLabData: what = "a Lab profile"; break;
    case cmsSigXYZData: what = "an XYZ profile"; break;
    default:
        if (const int n = many_colours(s); n > 0)
            what = "a profile of " + std::to_string(n) + " colours ('" + signature_text(s) + "')";
        else
            what = "a profile of colour space '" + signature_text(s) + "'";
        break;
    }
    return what + "; only RGB, CMYK and CMY profiles can be shown";
}

std::string description_of(cmsHPROFILE profile)
{
    char text[256] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, sizeof text);
    std::string description;
    for (const char* c = text; *c; ++c) description.push_back(*c >= 0x20 && *c < 0x7F ? *c : '?');
    const auto first = description.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    description.erase(0, first);
    if (description.size() > 30) description.resize(30);
    description.erase(description.find_last_not_of(' ') + 1);
    return description;
}

// Whether a curve takes 0 to 0 and 1 to 1 and never turns back: then the curves carry the unit
// cube onto itself, and the solid is the cube under the colorant matrix.
bool runs_zero_to_one(const cmsToneCurve* curve)
{
    return curve && std::abs(cmsEvalToneCurveFloat(curve, 0.0f)) <= 1e-4 &&
        std::abs(cmsEvalToneCurveFloat(curve, 1.0f) - 1) <= 1e-4 && cmsIsToneCurveMonotonic(curve);
}

// Whether profile's solid is the cube under the colorant tags, read into matrix: the tags there,
// the curves running from 0 to 1, and Little-CMS's transform agreeing at black and at the three
// primaries. The absolute intent scales X, Y and Z each by the medium's white over D50; its
// matrix is the tags' rows so scaled, the scale read from the transform of white.
bool colorant_matrix(
    cmsHPROFILE profile, const ProfileTransform& transform, bool absolute, Matrix3& to_xyz)
{
    const cmsTagSignature colorant[3] = {
        cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    const cmsTagSignature curve[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    auto& matrix = to_xyz.m;
    for (int c = 0; c < 3; c++) {
        const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, colorant[c]));
        if (!xyz ||
            !runs_zero_to_one(static_cast<const cmsToneCurve*>(cmsReadTag(profile, curve[c]))))
            return false;
        matrix[0][c] = xyz->X;
        matrix[1][c] = xyz->Y;
        matrix[2][c] = xyz->Z;
    }
    const double rgb[5][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    double xyz[5][3];
    transform.apply(&rgb[0][0], &xyz[0][0], 5);
    if (absolute)
        for (int r = 0; r < 3; r++) {
            const double tags = matrix[r][0] + matrix[r][1] + matrix[r][2];
            if (!(std::abs(tags) > 1e-9)) return false;
            for (double& v : matrix[r]) v *= xyz[4][r] / tags;
        }
    for (int r = 0; r < 3; r++) {
        if (!(std::abs(xyz[0][r]) <= 1e-4)) return false;
        for (int c = 0; c < 3; c++)
            if (!(std::abs(xyz[c + 1][r] - matrix[r][c]) <= 1e-4)) return false;
    }
    return true;
}

} // namespace

// Builds a ProfileTransform, which only a friend can.
class ProfileReader {
public:
    static std::string read(
        const unsigned char* data, std::size_t size, const ProfileRequest& request, Profile& out);
};

std::string ProfileReader::read(
    const unsigned char* data, std::size_t size, const ProfileRequest& request, Profile& out)
{
    const int cells = request.cells > 0 ? request.cells : surface_cells;
    if (size < 128 || std::memcmp(data + 36, "acsp", 4) != 0) return "not an ICC profile";
    const std::uint32_t declared = big_endian(data);
    if (declared > size)
        return "a truncated profile: " + std::to_string(size) + " bytes of the " +
            std::to_string(declared) + " its header gives";

    if (declared < 132)
        return "a corrupt profile: its header gives a size of " + std::to_string(declared) +
            " bytes";
    // Little-CMS passes over tags that lie beyond the end, as if they were not there.
    const std::uint32_t tags = big_endian(data + 128);
    if (tags > (declared - 132) / 12) return "a corrupt profile: its tag table lies beyond its end";
    for (std::uint32_t t = 0; t < tags; t++) {
        const unsigned char* entry = data + 132 + 12 * t;
        const std::uint64_t end = std::uint64_t(big_endian(entry + 4)) + big_endian(entry + 8);
        if (end > declared)
            return "a corrupt profile: tag '" + signature_text(big_endian(entry)) +
                "' lies beyond its end";
    }

    std::shared_ptr<ProfileTransform> transform(new ProfileTransform);
    ProfileTransform::State& state = *transform->state_;
    if (!state.context) return "Little-CMS cannot start";
    auto corrupt = [&state](const char* otherwise) {
        return "a corrupt profile: " +
            (state.complaint.empty() ? std::string(otherwise) : state.complaint);
    };

    cmsHPROFILE profile =
        cmsOpenProfileFromMemTHR(state.context, data, static_cast<cmsUInt32Number>(size));
    if (!profile) return corrupt("Little-CMS cannot open it");
    // Closed on every way out; the transform keeps what it needs.
    struct Closer {
        cmsHPROFILE p;
        ~Closer() { cmsCloseProfile(p); }
    } closer{profile};

    if (auto why = wrong_class(cmsGetDeviceClass(profile)); !why.empty()) return why;
    const std::uint32_t space = cmsGetColorSpace(profile);
    if (auto why = wrong_space(space); !why.empty()) return why;
    const int inks = ink_count(space);
    const std::string what = std::string("a ") + space_name(space) + " profile";
    const std::uint32_t pcs = cmsGetPCS(profile);
    if (pcs != cmsSigXYZData && pcs != cmsSigLabData)
        return "a corrupt profile: its connection space is '" + signature_text(pcs) +
            "', not XYZ or Lab";
    // The tags Little-CMS takes for the colorimetric intents, in its order of preference.
    const bool table = cmsIsTag(profile, cmsSigDToB1Tag) || cmsIsTag(profile, cmsSigAToB1Tag) ||
        cmsIsTag(profile, cmsSigAToB0Tag);
    if (inks > 0 && !table) return what + " with no table from its inks to colours";
    if (!table && !cmsIsMatrixShaper(profile))
        return "an RGB profile with neither colorants and curves nor a table to give its colours";
    // Little-CMS says only that it cannot link the profiles when one of these is unreadable.
    if (!table)
        for (auto tag : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag,
                 cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag})
            if (!cmsReadTag(profile, tag))
                return corrupt(("tag '" + signature_text(tag) + "' cannot be read").c_str());

    Profile result;
    result.inks = inks;
    if (inks > 0) {
        // Little-CMS finds the largest sum of inks that its table from colours to inks lays
        // down; a profile without one, or a sum beyond the inks, leaves the inks unlimited.
        const double detected = std::round(cmsDetectTAC(profile) * 10) / 10;
        state.complaint.clear();
        result.detected_limit = detected > 100 && detected <= 100.0 * inks ? detected : 0;
        result.ink_limit = request.ink_limit > 0 ? request.ink_limit
            : result.detected_limit > 0          ? result.detected_limit
                                                 : 100.0 * inks;
        if (!(result.ink_limit > 100 && result.ink_limit <= 100.0 * inks)) {
            char text[160];
            std::snprintf(text, sizeof text,
                "an ink limit of %g %% for %s profile; it must be above 100 %% and at most %d %%",
                result.ink_limit, space_name(space), 100 * inks);
            return text;
        }
        state.channels = inks;
        state.scale = 100;
    }

    cmsHPROFILE xyz = cmsCreateXYZProfileTHR(state.context);
    if (!xyz) return corrupt("Little-CMS cannot make its XYZ profile");
    const cmsUInt32Number format = inks == 4 ? TYPE_CMYK_DBL
        : inks == 3 ? (FLOAT_SH(1) | COLORSPACE_SH(PT_CMY) | CHANNELS_SH(3) | BYTES_SH(0))
                    : TYPE_RGB_DBL;
    state.transform = cmsCreateTransformTHR(state.context, profile, format, xyz, TYPE_XYZ_DBL,
        request.absolute ? INTENT_ABSOLUTE_COLORIMETRIC : INTENT_RELATIVE_COLORIMETRIC,
        cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    cmsCloseProfile(xyz);
    if (!state.transform) return corrupt("Little-CMS cannot make a transform of it");

    result.description = description_of(profile);
    result.version = cmsGetProfileVersion(profile);
    if (inks > 0) {
        result.kind = ProfileKind::inks;
        for (auto& row : result.matrix.m)
            for (double& v : row) v = std::nan("");
        if (auto why = ink_surface(
                *transform, result.ink_limit / 100, cells, result.surface, request.ink_sampling);
            !why.empty())
            return why;
    } else if (!table && colorant_matrix(profile, *transform, request.absolute, result.matrix)) {
        result.kind = ProfileKind::matrix;
        const char* far =
            "its colorants lie far outside the connection space (X, Y or Z beyond 16)";
        for (auto& row : result.matrix.m)
            for (double v : row)
                if (!within_reach(v)) return far;
        // Singular, or so nearly that its volume is as good as none.
        if (singular(result.matrix) || !(std::abs(determinant(result.matrix)) > 1e-9))
            return "its colorant matrix is singular";
    } else {
        result.kind = ProfileKind::sampled;
        for (auto& row : result.matrix.m)
            for (double& v : row) v = std::nan("");
        if (auto why = sample_surface(*transform, cells, result.surface); !why.empty()) return why;
    }
    // A complaint about a tag that the transform did not need (a broken description) is no fault.
    result.transform = std::move(transform);
    out = std::move(result);
    return "";
}

std::string read_profile(const void* data, std::size_t size, std::string_view name,
    Profile& profile, const ProfileRequest& request)
{
    auto why = ProfileReader::read(static_cast<const unsigned char*>(data), size, request, profile);
    return why.empty() ? why : std::string(name) + ": " + why;
}

std::string read_profile(
    const void* data, std::size_t size, std::string_view name, Profile& profile, int cells)
{
    ProfileRequest request;
    request.cells = cells;
    return read_profile(data, size, name, profile, request);
}

std::string read_profile(const std::string& path, Profile& profile, const ProfileRequest& request)
{
    // Larger than any profile: a table of 33^3 points in 16 bits takes some 200 kB.
    constexpr std::size_t largest = 64 << 20;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return path + ": cannot be opened: " + std::strerror(errno);
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && bytes.size() <= largest)
        bytes.insert(bytes.end(), buffer, buffer + got);
    const int error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (error) return path + ": cannot be read: " + std::strerror(error);
    if (bytes.size() > largest) return path + ": larger than any profile (over 64 MiB)";
    return read_profile(bytes.data(), bytes.size(), path, profile, request);
}

} // namespace own
