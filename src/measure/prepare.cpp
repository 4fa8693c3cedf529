/*
 * Runs the full preparation once, the forms before the optimal solid's slices.
 */
#include "measure/sections/slices.h"

namespace measure {

void prepare()
{
    static bool done = false;
    if (done) return;
    done = true;
    prepare_forms();
    optcompute();
    detail::buildslices();
    detail::buildouter();
}

} // namespace measure
