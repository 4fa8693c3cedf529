#pragma once
// The colorimetry every program starts with: the sample counts, the 0.5 nm resampling of the
// spectral tables and the reference white, in that order.
void colorsetup();
