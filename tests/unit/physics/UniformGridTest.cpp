/*
 * Compares a uniform grid's queries with a plain loop over the same boxes. A grid is built from a
 * list of boxes, and a query hands back indexes into that list through a callback. Since one box
 * can lie in several cells, the tests sort the indexes to find repeats and misses. The second test
 * adds the tags that let a query pass over some boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/physics/UniformGrid.h"

TEST(UniformGridTest, QueriesReportEveryOverlappingBoxExactlyOnce) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-200.0f, 200.0f), size(0.1f, 30.0f);
    std::vector<Bounds2D> boxes;
    for (int i = 0; i < 300; ++i) {
        Vec2 min{pos(rng), pos(rng)};
        boxes.push_back({min, min + Vec2{size(rng), size(rng)}});
    }
    boxes.push_back({{-1e6f, -1.0f}, {1e6f, 1.0f}});  // a level-long floor: the cells grow to fit
    const float nan = std::numeric_limits<float>::quiet_NaN();
    boxes.push_back({{nan, nan}, {nan, nan}});  // left out, never reported
    UniformGrid grid;
    grid.Build(boxes);
    EXPECT_GT(grid.CellSize(), 4.0f);
    for (int q = 0; q < 200; ++q) {
        Vec2 min{pos(rng), pos(rng)};
        Bounds2D area{min, min + Vec2{size(rng), size(rng)}};
        std::vector<uint32_t> seen;
        grid.Query(area, [&](uint32_t i) { seen.push_back(i); });
        std::vector<uint32_t> sorted = seen;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
            << "reported twice";
        // Misses fail here, but an index whose box does not overlap the area is accepted, except
        // for the NaN box checked below.
        for (uint32_t i = 0; i < boxes.size(); ++i) {
            if (!boxes[i].Overlaps(area)) continue;
            ASSERT_TRUE(std::binary_search(sorted.begin(), sorted.end(), i)) << "missed box " << i;
        }
        // Indexes follow the push order: 0 to 299 are random, 300 is the floor and 301 the NaN
        // box.
        EXPECT_FALSE(std::binary_search(sorted.begin(), sorted.end(), uint32_t(boxes.size() - 1)));
    }
    // Building again replaces the earlier content, so an empty list must leave nothing to report.
    grid.Build({});
    int reported = 0;
    grid.Query({{-1, -1}, {1, 1}}, [&](uint32_t) { ++reported; });
    EXPECT_EQ(reported, 0);
}

TEST(UniformGridTest, AQueryPassesOverTheBoxesWhoseTagItSkips) {
    // Boxes spanning several cells, tagged by a layer bit each; a skipped tag is never reported,
    // the rest are, once each.
    std::vector<Bounds2D> boxes;
    std::vector<uint32_t> tags;
    for (int i = 0; i < 12; ++i) {
        boxes.push_back({{static_cast<float>(i), 0.0f}, {static_cast<float>(i) + 9.0f, 9.0f}});
        tags.push_back(1u << (i % 3));
    }
    // The second grid tags only the first half: untagged boxes are never skipped, even when
    // every tag there is.
    const std::vector<uint32_t> halfTags(tags.begin(), tags.begin() + 6);
    const std::vector<uint32_t>& allTags = tags;
    for (const std::vector<uint32_t>* given : {&allTags, &halfTags}) {
        UniformGrid grid;
        grid.Build(boxes, *given);
        for (uint32_t skip : {0u, 1u, 2u | 4u, 1u | 2u | 4u}) {
            std::vector<uint32_t> seen;
            grid.Query(
                {{0.0f, 0.0f}, {30.0f, 9.0f}}, [&](uint32_t i) { seen.push_back(i); }, skip);
            std::sort(seen.begin(), seen.end());
            std::vector<uint32_t> expected;
            // Skip 1 drops boxes 0, 3, 6 and 9 when all are tagged, but just 0 and 3 when the tags
            // stop at box 5. The area spans all 12 boxes, so the lists can be compared exactly.
            for (uint32_t i = 0; i < boxes.size(); ++i)
                if (i >= given->size() || !((*given)[i] & skip)) expected.push_back(i);
            EXPECT_EQ(seen, expected) << "skip " << skip << ", tagged " << given->size();
        }
    }
}
