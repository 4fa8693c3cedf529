/*
 * Runs the spectral start-up steps in sequence, filling shared global state.
 */
#include "color/colorsetup.h"

#include "color/refwhite.h"
#include "color/spectra.h"

void colorsetup()
{
    nmax = 81;
    // Ten steps in each of the 80 intervals, plus the last node: 10 * 80 + 1.
    nmax10 = 801;
    interp();
    refwhite();
}
