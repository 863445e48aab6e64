#include "platform/render/DrawQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using IntRect = DrawQueue::IntRect;

/// What a flush hands over, in order: 'o' opaque fill, 'b' blended fill, 'c' copy.
struct Drawn {
    char kind;
    IntRect rect;
    Color color;
};

std::vector<Drawn> Flush(DrawQueue& q) {
    std::vector<Drawn> out;
    DrawQueue::Sink sink;
    sink.opaqueFill = [&](const IntRect& r, Color c) { out.push_back({'o', r, c}); };
    sink.blendFill = [&](const IntRect& r, Color c) { out.push_back({'b', r, c}); };
    sink.copy = [&](const DrawQueue::Copy& c) {
        out.push_back({'c',
                       {static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w),
                        static_cast<int>(c.h)},
                       c.color});
    };
    q.Flush(sink);
    return out;
}

int64_t Area(const std::vector<Drawn>& drawn, char kind) {
    int64_t a = 0;
    for (const Drawn& d : drawn)
        if (d.kind == kind) a += static_cast<int64_t>(d.rect.w) * d.rect.h;
    return a;
}

DrawQueue::Copy CopyAt(int x, int y, int w, int h) {
    DrawQueue::Copy c;
    c.x = static_cast<float>(x), c.y = static_cast<float>(y);
    c.w = static_cast<float>(w), c.h = static_cast<float>(h);
    return c;
}

int64_t AreaOf(const std::vector<Drawn>& drawn, Color color) {
    int64_t a = 0;
    for (const Drawn& d : drawn)
        if (d.color == color) a += static_cast<int64_t>(d.rect.w) * d.rect.h;
    return a;
}

constexpr Color kOpaque{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Color kFar{0.5f, 0.6f, 0.8f, 1.0f};
constexpr Color kNear{0.3f, 0.6f, 0.4f, 1.0f};
constexpr Color kHalf{1.0f, 1.0f, 1.0f, 0.5f};

TEST(DrawQueue, ABackgroundThatCoversTheScreenLeavesNoClear) {
    DrawQueue q;
    q.Begin(100, 50, Color::Black());
    q.Fill({0, 0, 100, 30}, kOpaque);   // sky
    q.Fill({0, 30, 100, 20}, kOpaque);  // ground
    auto drawn = Flush(q);
    ASSERT_EQ(drawn.size(), 2u);  // the clear is gone
    EXPECT_EQ(Area(drawn, 'o'), 100 * 50);
    EXPECT_EQ(q.OpaquePixelsAsked(), 2 * 100 * 50);  // clear + sky + ground
    EXPECT_EQ(q.OpaquePixelsDrawn(), 100 * 50);
}

TEST(DrawQueue, FarLayersKeepOnlyWhatNearerOpaqueLayersLeaveShowing) {
    struct Case {
        const char* what;
        IntRect far, near;
        int64_t farShown;
    };
    const Case cases[] = {
        {"apart", {0, 0, 10, 10}, {20, 0, 10, 10}, 100},
        {"covered whole", {5, 5, 10, 10}, {0, 0, 30, 30}, 0},
        {"right half covered", {0, 0, 20, 10}, {10, 0, 30, 10}, 100},
        {"hole in the middle", {0, 0, 30, 30}, {10, 10, 10, 10}, 900 - 100},
        {"bottom rows covered", {0, 0, 10, 10}, {0, 6, 10, 4}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawQueue q;
        q.Begin(64, 48, Color::Black());
        q.Fill({0, 0, 64, 48}, kOpaque);  // a full backdrop, so the clear drops out
        q.Fill(c.far, kFar);
        q.Fill(c.near, kNear);
        auto drawn = Flush(q);
        const int64_t nearArea = static_cast<int64_t>(c.near.w) * c.near.h;
        EXPECT_EQ(AreaOf(drawn, kNear), nearArea);
        EXPECT_EQ(AreaOf(drawn, kFar), c.farShown);
        EXPECT_EQ(AreaOf(drawn, kOpaque), 64 * 48 - nearArea - c.farShown);
        // Each pixel is written once, whatever overlaps.
        EXPECT_EQ(q.OpaquePixelsDrawn(), 64 * 48);
    }
}

TEST(DrawQueue, TranslucentDrawsNeverHideAndAreHiddenOnlyWhenCovered) {
    DrawQueue q;
    q.Begin(100, 100, Color::Black());
    q.Draw(CopyAt(10, 10, 20, 20));  // under the panel below: hidden
    q.Draw(CopyAt(60, 60, 20, 20));  // beside it: drawn
    q.Fill({0, 0, 50, 50}, kOpaque);
    q.Fill({0, 0, 100, 100}, kHalf);  // a veil over everything hides nothing
    auto drawn = Flush(q);
    std::string kinds;
    for (const Drawn& d : drawn) kinds += d.kind;
    // The clear (what the panel leaves), the copy beside it, the panel, the veil.
    EXPECT_EQ(kinds.back(), 'b');
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 'c'), 1);
    EXPECT_EQ(q.CopiesHidden(), 1);
    EXPECT_EQ(Area(drawn, 'o'), 100 * 100);
    EXPECT_EQ(Area(drawn, 'b'), 100 * 100);
}

TEST(DrawQueue, ATurnedCopyIsHiddenOnlyWhenItsTurnedBoundsAre) {
    DrawQueue q;
    q.Begin(100, 100, Color::Black());
    DrawQueue::Copy turned = CopyAt(40, 45, 20, 10);
    turned.angle = 90.0;  // about its centre: 10 wide, 20 tall
    turned.center = {10, 5};
    q.Draw(turned);
    q.Fill({30, 42, 40, 16}, kOpaque);  // covers it unturned, not turned
    Flush(q);
    EXPECT_EQ(q.CopiesHidden(), 0);

    q.Begin(100, 100, Color::Black());
    q.Draw(turned);
    q.Fill({40, 30, 20, 40}, kOpaque);
    Flush(q);
    EXPECT_EQ(q.CopiesHidden(), 1);
}

// Copies pixel for pixel are cut as fills are: each visible part copies the same part of its
// source, an opaque one hides what lies under it, one with clear pixels hides nothing.
TEST(DrawQueue, OneToOneCopiesAreCutToWhatShowsAndOnlyOpaqueOnesHide) {
    DrawQueue q;
    q.Begin(100, 60, Color::Black());
    q.Fill({0, 0, 100, 60}, kFar);                 // the sky behind a mountain
    DrawQueue::Copy edge = CopyAt(10, 0, 30, 20);  // the outline, clear above it
    edge.src = {100, 0, 30, 20};
    edge.oneToOne = true;
    DrawQueue::Copy body = CopyAt(10, 20, 30, 20);  // opaque below it
    body.src = {100, 20, 30, 20};
    body.oneToOne = body.opaque = true;
    q.Draw(edge);
    q.Draw(body);
    q.Fill({30, 10, 70, 20}, kNear);  // a nearer hill over the right of both
    std::vector<DrawQueue::Copy> parts;
    std::vector<Drawn> fills;
    DrawQueue::Sink sink;
    sink.opaqueFill = [&](const IntRect& r, Color c) { fills.push_back({'o', r, c}); };
    sink.blendFill = [&](const IntRect& r, Color c) { fills.push_back({'b', r, c}); };
    sink.copy = [&](const DrawQueue::Copy& c) { parts.push_back(c); };
    q.Flush(sink);

    int64_t edgeShown = 0, bodyShown = 0;
    for (const DrawQueue::Copy& p : parts) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(p.src.x - 100, static_cast<int>(p.x) - 10);  // the same part of the source
        EXPECT_EQ(p.src.y, static_cast<int>(p.y));
        EXPECT_EQ(p.src.w, static_cast<int>(p.w));
        EXPECT_EQ(p.src.h, static_cast<int>(p.h));
        EXPECT_TRUE(p.x + p.w <= 30 || p.y >= 30 || p.y + p.h <= 10) << "under the hill";
        (p.opaque ? bodyShown : edgeShown) += p.src.w * p.src.h;
    }
    EXPECT_EQ(edgeShown, 600 - 100);
    EXPECT_EQ(bodyShown, 600 - 100);
    // The sky shows round the opaque body and the hill only, and under the outline's clear part.
    EXPECT_EQ(AreaOf(fills, kFar), 6000 - 500 - 1400);
    EXPECT_EQ(AreaOf(fills, Color::Black()), 0);
    EXPECT_EQ(q.OpaquePixelsDrawn(), 6000);
}

}  // namespace
