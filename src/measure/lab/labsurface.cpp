/*
 * Brings a triangle surface into the frame and files its triangles by their range of y, so that a
 * level plane need look at only one bin. The constructor counts the triangles per bin, turns the
 * counts into offsets in first_ and then fills items_. near_begin() and near_end() bound one bin's
 * stretch of items_ and must be called with the same level. A triangle spanning several bins is
 * listed in each.
 */
#include "measure/lab/labsurface.h"

#include <algorithm>
#include <cmath>

#include "color/lab.h"

namespace measure {

LabSurface::LabSurface(const std::vector<Vec3>& xyz_vertices,
    const std::vector<std::array<int, 3>>& triangles, const std::vector<Vec3>& xyz_corners,
    const double (&t)[3][3])
    : triangle_(triangles)
{
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) t_[r][c] = t[r][c];
    vertex_.reserve(xyz_vertices.size());
    for (const Vec3& v : xyz_vertices) vertex_.push_back(apply(t, v));
    for (const Vec3& v : xyz_corners) corner_l_.push_back(116 * lab_f(apply(t, v).y) - 16);
    if (vertex_.empty()) return;
    low_ = high_ = vertex_[0].y;
    for (const Vec3& v : vertex_) {
        low_ = std::min(low_, v.y);
        high_ = std::max(high_, v.y);
    }
    // About as many bins as a section cuts triangles, so that a level looks at few beyond those.
    bins_ = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(triangle_.size()))), 1, 1024);
    first_.assign(static_cast<std::size_t>(bins_ + 1), 0);
    auto span = [&](const std::array<int, 3>& tri) {
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (int v : tri) {
            lo = std::min(lo, vertex_[v].y);
            hi = std::max(hi, vertex_[v].y);
        }
        return std::pair{bin(lo), bin(hi)};
    };
    for (const auto& tri : triangle_) {
        const auto [b0, b1] = span(tri);
        for (int b = b0; b <= b1; b++) first_[b + 1]++;
    }
    // Running sums turn counts into starts: counts 2, 0, 3 become 0, 2, 2, 5.
    for (int b = 0; b < bins_; b++) first_[b + 1] += first_[b];
    items_.resize(static_cast<std::size_t>(first_[bins_]));
    std::vector<int> next(first_.begin(), first_.end() - 1);
    for (int k = 0; k < static_cast<int>(triangle_.size()); k++) {
        const auto [b0, b1] = span(triangle_[k]);
        for (int b = b0; b <= b1; b++) items_[next[b]++] = k;
    }
}

int LabSurface::bin(double level) const
{
    if (!(high_ > low_)) return 0;
    const double at = (level - low_) / (high_ - low_) * bins_;
    // The top level would land one past the last bin, so it is clamped back, as are levels outside
    // the surface.
    return std::clamp(static_cast<int>(at), 0, bins_ - 1);
}

const int* LabSurface::near_begin(double level) const
{
    // Without triangles first_ may be empty too, so it is not read and the range comes out empty.
    return items_.data() + (items_.empty() ? 0 : first_[bin(level)]);
}

const int* LabSurface::near_end(double level) const
{
    return items_.data() + (items_.empty() ? 0 : first_[bin(level) + 1]);
}

} // namespace measure
