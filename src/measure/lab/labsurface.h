#pragma once
// A closed surface of triangles in the normalized adapted frame of CIELAB (color/lab.h), filed
// by lightness, for the gamut rings and the ray volumes of solids known only by their surface
// (a profile's sampled cube image).

#include <array>
#include <vector>

#include "measure/geometry/vec3.h"

namespace measure {

class LabSurface {
public:
    // Vertices in the frame's XYZ, triangles counter-clockwise seen from outside; corners:
    // points where the surface folds sharply (a cube image's eight corners), whose lightnesses
    // the integrations in L* break at.
    LabSurface(const std::vector<Vec3>& xyz_vertices,
        const std::vector<std::array<int, 3>>& triangles, const std::vector<Vec3>& xyz_corners,
        const double (&t)[3][3]);

    const std::vector<Vec3>& vertex() const { return vertex_; }
    const std::vector<std::array<int, 3>>& triangle() const { return triangle_; }
    // The frame: vertices are t times the XYZ given.
    const double (&frame() const)[3][3] { return t_; }
    // Lowest and highest y of the frame.
    double low() const { return low_; }
    double high() const { return high_; }
    // The corners' lightnesses, L*.
    const std::vector<double>& corner_lightness() const { return corner_l_; }

    // The triangles that a plane y = level may cut: all with some vertex below and some at or
    // above it are among them.
    const int* near_begin(double level) const;
    const int* near_end(double level) const;

private:
    int bin(double level) const;

    std::vector<Vec3> vertex_;
    std::vector<std::array<int, 3>> triangle_;
    double t_[3][3];
    double low_ = 0, high_ = 0;
    std::vector<double> corner_l_;
    int bins_ = 1;
    std::vector<int> first_, items_; // per bin of y, its triangles
};

} // namespace measure
