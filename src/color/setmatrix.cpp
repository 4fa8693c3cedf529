// Apart from the matrices themselves: only the viewer has a current model, and programs that
// use the colour library without the viewer's state must not pull it in.
#include "app/state.h"
#include "color/colorspace.h"

void setmatrix() { loadmatrices(model); }
