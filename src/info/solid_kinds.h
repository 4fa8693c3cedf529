#pragma once
// The one place where gamut-info's printing tells the kinds of solid apart, for the parts that
// run without the measurements. A kind added to the table is a compile warning here.

#include "color/solids.h"

namespace info {

// Whether the table gives the solid's corners and shares of the optimal solid: the image of an
// RGB cube, by a matrix or through a profile's tables.
inline bool has_corners(SolidKind kind)
{
    switch (kind) {
    case SolidKind::rgb:
    case SolidKind::sampled: return true;
    case SolidKind::optimal: return false;
    }
    return false;
}

} // namespace info
