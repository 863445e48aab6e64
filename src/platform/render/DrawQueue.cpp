/*
 * Collects a frame's fills and copies in drawing order, then sends the sink only what later opaque
 * items leave visible. Begin sets the output size, Fill and Draw clip each item to it and append,
 * and Flush works out visibility from the last item back before drawing from the first on. During
 * that backward walk rows_ holds, for each pixel row, the stretches already covered, and spans_
 * collects the visible rectangles, of which each cut item owns the range firstSpan to endSpan.
 */
#include "platform/render/DrawQueue.h"

#include <algorithm>
#include <cmath>

void DrawQueue::Begin(int width, int height, Color clear) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    items_.clear();
    copies_.clear();
    // Forced opaque, so the background is cut like other opaque fills and is not drawn under them.
    clear.a = 1.0f;
    Fill({0, 0, width_, height_}, clear);
}

void DrawQueue::Fill(const IntRect& rect, Color color) {
    int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    int x1 = std::min(rect.x + rect.w, width_), y1 = std::min(rect.y + rect.h, height_);
    if (x0 >= x1 || y0 >= y1 || color.a <= 0.0f) return;
    Item item;
    item.isFill = true;
    item.rect = {x0, y0, x1 - x0, y1 - y0};
    item.color = color;
    // A translucent fill hides nothing below it and is drawn whole or not at all.
    item.cut = item.covers = color.a >= 1.0f;
    items_.push_back(item);
}

void DrawQueue::Draw(const Copy& copy) {
    if (copy.oneToOne && copy.angle == 0.0) {
        // Exact pixels: cut into its visible parts at the flush, like a fill.
        const int x = static_cast<int>(std::lround(copy.x));
        const int y = static_cast<int>(std::lround(copy.y));
        const int x0 = std::max(x, 0), y0 = std::max(y, 0);
        const int x1 = std::min(x + copy.src.w, width_), y1 = std::min(y + copy.src.h, height_);
        if (x0 >= x1 || y0 >= y1) return;
        Copy c = copy;
        // The source moves along with the clipped edge: src.x 10 and width 8 drawn at x -3 become
        // src.x 13 and width 5 at x 0.
        c.src.x += x0 - x, c.src.y += y0 - y;
        c.src.w = x1 - x0, c.src.h = y1 - y0;
        c.x = static_cast<float>(x0), c.y = static_cast<float>(y0);
        c.w = static_cast<float>(c.src.w), c.h = static_cast<float>(c.src.h);
        Item item;
        item.rect = {x0, y0, x1 - x0, y1 - y0};
        item.copy = static_cast<int>(copies_.size());
        item.cut = true;
        // A copy that is not opaque is still cut by what lies above it, but hides nothing below.
        item.covers = copy.opaque;
        copies_.push_back(c);
        items_.push_back(item);
        return;
    }
    float minX = copy.x, minY = copy.y, maxX = copy.x + copy.w, maxY = copy.y + copy.h;
    if (copy.angle != 0.0) {
        // The turned rectangle's bounds, about its centre of rotation.
        const double a = copy.angle * 3.14159265358979 / 180.0;
        const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        const float px = copy.x + copy.center.x, py = copy.y + copy.center.y;
        minX = minY = 1e30f;
        maxX = maxY = -1e30f;
        for (Vec2 k : {Vec2{copy.x, copy.y}, Vec2{copy.x + copy.w, copy.y},
                       Vec2{copy.x, copy.y + copy.h}, Vec2{copy.x + copy.w, copy.y + copy.h}}) {
            const float dx = k.x - px, dy = k.y - py;
            // A 4 by 2 rectangle at the origin, turned 90 degrees about (2, 1), spans x 1 to 3 and
            // y -1 to 3.
            const float rx = px + dx * c - dy * s, ry = py + dx * s + dy * c;
            minX = std::min(minX, rx), maxX = std::max(maxX, rx);
            minY = std::min(minY, ry), maxY = std::max(maxY, ry);
        }
    }
    // One pixel of margin: the blitters round differently from us at the edges.
    const int x0 = std::max(static_cast<int>(std::floor(minX)) - 1, 0);
    const int y0 = std::max(static_cast<int>(std::floor(minY)) - 1, 0);
    const int x1 = std::min(static_cast<int>(std::ceil(maxX)) + 1, width_);
    const int y1 = std::min(static_cast<int>(std::ceil(maxY)) + 1, height_);
    if (x0 >= x1 || y0 >= y1) return;
    Item item;
    // Only these bounds are clipped, for the visibility test; the copy itself is stored unchanged.
    item.rect = {x0, y0, x1 - x0, y1 - y0};
    item.copy = static_cast<int>(copies_.size());
    copies_.push_back(copy);
    items_.push_back(item);
}

// True when later items hide the whole rectangle. Cover merges runs that overlap or touch, so a
// covered stretch always lies within a single run and one run per row decides. The rectangle must
// already be clipped, as its y values index rows_.
bool DrawQueue::Covered(const IntRect& r) const {
    for (int y = r.y; y < r.y + r.h; ++y) {
        const Runs& runs = rows_[static_cast<size_t>(y)];
        auto it = std::find_if(runs.begin(), runs.end(),
                               [&](const std::pair<int, int>& run) { return run.second > r.x; });
        if (it == runs.end() || it->first > r.x || it->second < r.x + r.w) return false;
    }
    return true;
}

// Appends the parts of x0 to x1 in row y that no run covers yet, then, if cover is set, adds the
// stretch to the runs. Runs are half-open, sorted and separated by gaps. With runs 2-5 and 8-10,
// the stretch 3-9 yields the visible piece 5-8 and leaves the single run 2-10.
void DrawQueue::Cover(int y, int x0, int x1, std::vector<IntRect>& visible, bool cover) {
    Runs& runs = rows_[static_cast<size_t>(y)];
    int cursor = x0;
    size_t first = runs.size(), last = 0;  // the runs the new one touches
    for (size_t i = 0; i < runs.size(); ++i) {
        const auto [a, b] = runs[i];
        // Strict comparisons here and below let a run that merely touches the stretch count, so
        // the two get merged.
        if (b < x0) continue;
        if (a > x1) break;
        first = std::min(first, i);
        last = i + 1;
        if (a > cursor) visible.push_back({cursor, y, a - cursor, 1});
        cursor = std::max(cursor, b);
    }
    if (cursor < x1) visible.push_back({cursor, y, x1 - cursor, 1});
    if (!cover) return;
    // Nothing was touched, so the stretch becomes a run of its own, placed to keep the order.
    if (first >= last) {
        auto at = std::find_if(runs.begin(), runs.end(),
                               [&](const std::pair<int, int>& run) { return run.first > x1; });
        runs.insert(at, {x0, x1});
        return;
    }
    const int from = std::min(x0, runs[first].first), to = std::max(x1, runs[last - 1].second);
    runs[first] = {from, to};
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(first) + 1,
               runs.begin() + static_cast<std::ptrdiff_t>(last));
}

void DrawQueue::Flush(const Sink& sink) {
    // Grows but never shrinks, so the rows keep their memory between frames.
    if (rows_.size() < static_cast<size_t>(height_)) rows_.resize(static_cast<size_t>(height_));
    for (Runs& r : rows_) r.clear();
    spans_.clear();
    opaqueDrawn_ = opaqueAsked_ = 0;
    copiesHidden_ = 0;

    // Nearest first: each opaque fill keeps only what nothing drawn after it covers.
    std::vector<IntRect> row;
    std::vector<size_t> open, nextOpen;
    bool coverLater = false;  // nothing drawn after the last opaque fill can be hidden
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        const IntRect& r = item.rect;
        if (!item.cut) {
            // These items are not split: one visible pixel is enough to draw them whole.
            // coverLater saves the row scan while nothing opaque has been met.
            item.hidden = coverLater && Covered(r);
            if (item.hidden && !item.isFill) ++copiesHidden_;
            continue;
        }
        coverLater |= item.covers;
        item.firstSpan = static_cast<int>(spans_.size());
        open.clear();
        for (int y = r.y; y < r.y + r.h; ++y) {
            row.clear();
            Cover(y, r.x, r.x + r.w, row, item.covers);
            // Rows whose visible part is the same grow one rectangle downwards.
            nextOpen.clear();
            for (const IntRect& piece : row) {
                // open holds only spans that reached the row above, so growing one never bridges a
                // gap. Indices are used because spans_ may reallocate.
                auto match = std::find_if(open.begin(), open.end(), [&](size_t k) {
                    return spans_[k].x == piece.x && spans_[k].w == piece.w;
                });
                if (match != open.end()) {
                    ++spans_[*match].h;
                    nextOpen.push_back(*match);
                } else {
                    nextOpen.push_back(spans_.size());
                    spans_.push_back(piece);
                }
            }
            open.swap(nextOpen);
        }
        item.endSpan = static_cast<int>(spans_.size());
        item.hidden = item.endSpan == item.firstSpan;
        if (item.hidden && !item.isFill) ++copiesHidden_;
        if (!item.covers) continue;
        // Asked counts the area before cutting and drawn the area after it; the difference is the
        // overdraw saved.
        opaqueAsked_ += static_cast<int64_t>(r.w) * r.h;
        for (int k = item.firstSpan; k < item.endSpan; ++k)
            opaqueDrawn_ += static_cast<int64_t>(spans_[k].w) * spans_[k].h;
    }

    // Back in queue order, so blended items land on what was drawn before them. The sink must not
    // add to this queue, as that could invalidate the loop.
    for (const Item& item : items_) {
        if (item.hidden) continue;
        if (!item.isFill && item.cut) {
            // Each visible part is the same part of the source.
            const Copy& whole = copies_[static_cast<size_t>(item.copy)];
            for (int k = item.firstSpan; k < item.endSpan; ++k) {
                const IntRect& p = spans_[k];
                Copy part = whole;
                // An item at x 100 with src.x 8 draws its piece at x 104 from src.x 12.
                part.src = {whole.src.x + p.x - item.rect.x, whole.src.y + p.y - item.rect.y, p.w,
                            p.h};
                part.x = static_cast<float>(p.x), part.y = static_cast<float>(p.y);
                part.w = static_cast<float>(p.w), part.h = static_cast<float>(p.h);
                sink.copy(part);
            }
        } else if (!item.isFill) {
            sink.copy(copies_[static_cast<size_t>(item.copy)]);
        } else if (item.color.a < 1.0f) {
            sink.blendFill(item.rect, item.color);
        } else {
            for (int k = item.firstSpan; k < item.endSpan; ++k)
                sink.opaqueFill(spans_[k], item.color);
        }
    }
    // The queue is used up: a second Flush without new items draws nothing.
    items_.clear();
    copies_.clear();
}
