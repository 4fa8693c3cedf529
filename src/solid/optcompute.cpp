#include "solid/optcompute.h"

#include "color/refwhite.h"
#include "color/spectra.h"
#include "solid/bandwalk.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Each array (just under 2 MB) starts on a 2 MB boundary so that the kernel can back it with
// one huge page: the first call then takes a few dozen page faults instead of some 8500.
#define KJALIGN alignas(2097152)
KJALIGN double kjx1[nlevel][801];
KJALIGN double kjy1[nlevel][801];
KJALIGN double kjz1[nlevel][801];
KJALIGN double kjx2[nlevel][801];
KJALIGN double kjy2[nlevel][801];
KJALIGN double kjz2[nlevel][801];
KJALIGN double kjx3[nlevel][801];
KJALIGN double kjy3[nlevel][801];
KJALIGN double kjz3[nlevel][801];
KJALIGN double kjx4[nlevel][801];
KJALIGN double kjy4[nlevel][801];
KJALIGN double kjz4[nlevel][801];
KJALIGN double kjx5[nlevel][801];
KJALIGN double kjy5[nlevel][801];
KJALIGN double kjz5[nlevel][801];
KJALIGN double kjx6[nlevel][801];
KJALIGN double kjy6[nlevel][801];
KJALIGN double kjz6[nlevel][801];
#undef KJALIGN

namespace {

double (*const fam[6][3])[801] = {{kjx1, kjy1, kjz1}, {kjx2, kjy2, kjz2}, {kjx3, kjy3, kjz3},
    {kjx4, kjy4, kjz4}, {kjx5, kjy5, kjz5}, {kjx6, kjy6, kjz6}};

double lev[nlevel];

// A hint only: where huge pages are unavailable, or an array's 2 MB block runs past the end
// of the mapping, the kernel refuses and the array keeps ordinary pages.
void hintpages()
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    for (auto& fm : fam)
        for (auto* a : fm) madvise(static_cast<void*>(a), 2097152, MADV_HUGEPAGE);
#endif
}

// Levels of one slicing, ascending. For Y the white is 1 and is not multiplied in.
void setlevels(double w, bool isy)
{
    for (int i = 0; i < nlevel; i++) {
        double l;
        if (i == 0)
            l = isy ? 0.001 : w * 0.001;
        else if (i == nlevel - 1)
            l = isy ? 0.999 : 0.999 * w;
        else
            l = isy ? i * 0.0033333 : (i * 0.0033333) * w;
        lev[i] = l;
    }
}

} // namespace

// Each (family, start) is one walk around the sample circle that emits the crossing point of
// every level in turn; see bandwalk.h.
void optcompute()
{
    hintpages();
    bandprep();
    const double white[3] = {1.0, xxn, zzn}; // Y, X, Z slicing
    for (int g = 0; g < 3; g++) {
        setlevels(white[g], g == 0);
        for (int f = 2 * g + 1; f <= 2 * g + 2; f++) {
            for (int j = 0; j < nmax10; j++) {
                double* const out[3] = {
                    &fam[f - 1][0][0][j], &fam[f - 1][1][0][j], &fam[f - 1][2][0][j]};
                bandwalk(f, j, lev, nlevel, out, 801, nullptr);
            }
        }
    }
}
