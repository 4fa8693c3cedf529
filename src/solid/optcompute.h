#pragma once
// Surface of the optimal colour solid of D65: six families of 301 closed curves of 801 points.

constexpr int nlevel = 301; // levels per slicing

// [level index][start index]; family 1/2 slice Y, 3/4 slice X, 5/6 slice Z; odd up, even down
extern double kjx1[nlevel][801], kjy1[nlevel][801], kjz1[nlevel][801];
extern double kjx2[nlevel][801], kjy2[nlevel][801], kjz2[nlevel][801];
extern double kjx3[nlevel][801], kjy3[nlevel][801], kjz3[nlevel][801];
extern double kjx4[nlevel][801], kjy4[nlevel][801], kjz4[nlevel][801];
extern double kjx5[nlevel][801], kjy5[nlevel][801], kjz5[nlevel][801];
extern double kjx6[nlevel][801], kjy6[nlevel][801], kjz6[nlevel][801];

// Fills all eighteen arrays; run once.
void optcompute();
