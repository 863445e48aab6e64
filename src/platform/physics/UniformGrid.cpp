#include "platform/physics/UniformGrid.h"

#include <algorithm>
#include <cmath>

bool UniformGrid::CellRange(const Bounds2D& area, int& x0, int& y0, int& x1, int& y1) const {
    float inv = 1.0f / cell_;
    float fx0 = std::floor((area.min.x - origin_.x) * inv), fy0 = std::floor((area.min.y - origin_.y) * inv);
    float fx1 = std::floor((area.max.x - origin_.x) * inv), fy1 = std::floor((area.max.y - origin_.y) * inv);
    if (fx1 < 0 || fy1 < 0 || fx0 >= cols_ || fy0 >= rows_) return false;
    x0 = std::max(0, static_cast<int>(fx0));
    y0 = std::max(0, static_cast<int>(fy0));
    x1 = std::min(cols_ - 1, static_cast<int>(fx1));
    y1 = std::min(rows_ - 1, static_cast<int>(fy1));
    return true;
}

void UniformGrid::Build(const std::vector<Bounds2D>& boxes) {
    items_.clear();
    cols_ = rows_ = 0;
    if (boxes.empty()) return;
    Bounds2D all = boxes[0];
    for (const Bounds2D& b : boxes) all = all.Union(b);
    origin_ = all.min;
    Vec2 size = all.Size();
    // Grow the cells until the grid stays small, so one huge level cannot cost memory.
    cell_ = kDefaultCell;
    for (;;) {
        cols_ = static_cast<int>(size.x / cell_) + 1;
        rows_ = static_cast<int>(size.y / cell_) + 1;
        if (static_cast<long long>(cols_) * rows_ <= kMaxCells) break;
        cell_ *= 2.0f;
    }
    size_t cells = static_cast<size_t>(cols_) * rows_;
    cellStart_.assign(cells + 1, 0);
    ranges_.resize(boxes.size() * 4);
    // Counting pass, prefix sums, then the fill pass: two sweeps, no per-cell vectors.
    for (size_t i = 0; i < boxes.size(); ++i) {
        int* r = &ranges_[i * 4];
        CellRange(boxes[i], r[0], r[1], r[2], r[3]);
        for (int y = r[1]; y <= r[3]; ++y)
            for (int x = r[0]; x <= r[2]; ++x) ++cellStart_[y * cols_ + x + 1];
    }
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    items_.resize(cellStart_[cells]);
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const int* r = &ranges_[i * 4];
        for (int y = r[1]; y <= r[3]; ++y)
            for (int x = r[0]; x <= r[2]; ++x) items_[fill_[y * cols_ + x]++] = static_cast<uint32_t>(i);
    }
    if (stamp_.size() < boxes.size()) stamp_.resize(boxes.size(), queryId_);
}
