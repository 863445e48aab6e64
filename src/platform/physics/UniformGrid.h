#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/Bounds2D.h"

/// A broad phase of boxes bucketed into square cells, rebuilt in one pass whenever the boxes
/// move (once per physics step for the fast triggers). Queries report each box once.
class UniformGrid {
  public:
    /// Replaces the contents; box i is reported as item i. tags, when given, holds a bit mask
    /// per box that a query can pass over (a collision layer's bit, say).
    void Build(std::span<const Bounds2D> boxes, std::span<const uint32_t> tags = {});
    /// Calls fn(item) once for every box whose cells meet the area (a superset of the boxes
    /// that overlap it; callers test the boxes themselves), leaving out the boxes whose tag
    /// meets skip. The tags lie beside the cells' lists, so a box left out costs no visit to
    /// anything of its own.
    template <class F>
    void Query(const Bounds2D& area, F&& fn, uint32_t skip = 0) {
        // A grid whose every box is skipped costs one test (a query passing over all the
        // aliens of a level, say).
        if (items_.empty() || (untagged_ == 0 && (allTags_ & ~skip) == 0)) return;
        int x0, y0, x1, y1;
        if (!CellRange(area, x0, y0, x1, y1)) return;
        ++queryId_;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                int cell = y * cols_ + x;
                for (uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                    if (tags_[i] & skip) continue;
                    uint32_t item = items_[i];
                    if (stamp_[item] == queryId_) continue;
                    stamp_[item] = queryId_;
                    fn(item);
                }
            }
    }
    float CellSize() const { return cell_; }

  private:
    bool CellRange(const Bounds2D& area, int& x0, int& y0, int& x1, int& y1) const;

    static constexpr float kDefaultCell = 4.0f;
    static constexpr int kMaxCells = 1 << 16;
    float cell_ = kDefaultCell;
    Vec2 origin_;
    int cols_ = 0, rows_ = 0;
    std::vector<uint32_t> cellStart_;
    std::vector<uint32_t> items_;
    std::vector<uint32_t> tags_;  // beside items_
    uint32_t allTags_ = 0;        // every tag's bits together
    uint32_t untagged_ = 0;       // how many boxes carry no tag (never skipped)
    std::vector<uint32_t> stamp_;
    std::vector<int> ranges_;
    std::vector<uint32_t> fill_;
    uint32_t queryId_ = 0;
};
