/*
 * Loads the matrices of solid number model, which must be set first.
 */
#include "app/setmatrix.h"

#include "app/state.h"
#include "color/colorspace.h"
#include "color/solids.h"

void setmatrix() { loadmatrices(solid(model).matrices); }
