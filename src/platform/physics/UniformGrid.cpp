#include "platform/physics/UniformGrid.h"

#include <algorithm>
#include <cmath>

bool UniformGrid::CellRange(const Bounds2D& area, int& x0, int& y0, int& x1, int& y1) const {
    const float inv = 1.0f / cell_;
    const float fx0 = (area.min.x - origin_.x) * inv;
    const float fy0 = (area.min.y - origin_.y) * inv;
    const float fx1 = (area.max.x - origin_.x) * inv;
    const float fy1 = (area.max.y - origin_.y) * inv;
    // Written so that NaN fails too; clamped as floats so far-off boxes cannot overflow an int.
    // No floor is needed (it costs a call on the plain x86-64 target, once per query): the
    // column and row counts are whole, so the tests on the raw values agree with the tests on
    // their floors, and a value clamped to at least 0 truncates to its floor.
    if (!(fx1 >= 0.0f && fy1 >= 0.0f && fx0 < cols_ && fy0 < rows_)) return false;
    x0 = static_cast<int>(std::max(fx0, 0.0f));
    y0 = static_cast<int>(std::max(fy0, 0.0f));
    x1 = static_cast<int>(std::min(fx1, static_cast<float>(cols_ - 1)));
    y1 = static_cast<int>(std::min(fy1, static_cast<float>(rows_ - 1)));
    return true;
}

void UniformGrid::Build(std::span<const Bounds2D> boxes, std::span<const uint32_t> tags) {
    items_.clear();
    tags_.clear();
    allTags_ = untagged_ = 0;
    cols_ = rows_ = 0;
    // Boxes at non-finite places (a body that blew up) are left out of the grid.
    auto finite = [](const Bounds2D& b) {
        return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) &&
               std::isfinite(b.max.y);
    };
    bool any = false;
    Bounds2D all;
    for (const Bounds2D& b : boxes) {
        if (!finite(b)) continue;
        all = any ? all.Union(b) : b;
        any = true;
    }
    if (!any || !std::isfinite(all.max.x - all.min.x) || !std::isfinite(all.max.y - all.min.y))
        return;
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
        if (!finite(boxes[i]) || !CellRange(boxes[i], r[0], r[1], r[2], r[3]))
            r[0] = r[1] = 1, r[2] = r[3] = 0;
        for (int y = r[1]; y <= r[3]; ++y)
            for (int x = r[0]; x <= r[2]; ++x) ++cellStart_[y * cols_ + x + 1];
    }
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    items_.resize(cellStart_[cells]);
    tags_.resize(cellStart_[cells]);
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const int* r = &ranges_[i * 4];
        const uint32_t tag = i < tags.size() ? tags[i] : 0;
        if (r[0] <= r[2] && r[1] <= r[3]) {
            allTags_ |= tag;
            untagged_ += tag == 0;
        }
        for (int y = r[1]; y <= r[3]; ++y)
            for (int x = r[0]; x <= r[2]; ++x) {
                const uint32_t at = fill_[y * cols_ + x]++;
                items_[at] = static_cast<uint32_t>(i);
                tags_[at] = tag;
            }
    }
    if (stamp_.size() < boxes.size()) stamp_.resize(boxes.size(), queryId_);
}
