#include "platform/slicing/CapTriangulator.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ws {
namespace {

// Outlines whose holes line up with each other and with the outline's corners, so that bridges
// meet vertices head on and land on the feet of earlier bridges.
struct Layout {
    std::string name;
    std::vector<Vec2> outer;               // counter-clockwise
    std::vector<std::vector<Vec2>> holes;  // clockwise
    double area;
};

void PrintTo(const Layout& c, std::ostream* out) { *out << c.name; }

// A clockwise square hole from (x, y), `size` wide.
std::vector<Vec2> Hole(float x, float y, float size = 1) { return {{x, y}, {x, y + size}, {x + size, y + size}, {x + size, y}}; }

class CapTriangulatorLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(CapTriangulatorLayout, CoversTheOutlineMinusItsHolesOnce) {
    const Layout& c = GetParam();
    std::vector<Vec2> points;
    const auto loop = [&](const std::vector<Vec2>& corners) {
        std::vector<int> indices;
        for (const Vec2 p : corners) {
            indices.push_back(static_cast<int>(points.size()));
            points.push_back(p);
        }
        return indices;
    };
    const std::vector<int> outer = loop(c.outer);
    std::vector<std::vector<int>> holes;
    for (const auto& h : c.holes) holes.push_back(loop(h));
    std::vector<const std::vector<int>*> holePointers;
    for (const auto& h : holes) holePointers.push_back(&h);

    std::vector<int> triangles;
    CapTriangulator().Triangulate(points, outer, holePointers, triangles);

    // Every outline and hole edge in one triangle, the same way round; every other edge in two,
    // opposite ways; no triangle turned over; the area exact.
    std::map<std::pair<int, int>, int> edges;
    double area = 0;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c2 = triangles[t + 2];
        const Vec2 pa = points[static_cast<size_t>(a)], pb = points[static_cast<size_t>(b)], pc = points[static_cast<size_t>(c2)];
        const double twice = (static_cast<double>(pb.x) - pa.x) * (static_cast<double>(pc.y) - pa.y) -
                             (static_cast<double>(pb.y) - pa.y) * (static_cast<double>(pc.x) - pa.x);
        EXPECT_GT(twice, 0) << "triangle " << t / 3 << " is turned over or flat";
        area += twice / 2;
        ++edges[{a, b}];
        ++edges[{b, c2}];
        ++edges[{c2, a}];
    }
    std::map<std::pair<int, int>, int> border;
    for (const auto* l : [&] {
             std::vector<const std::vector<int>*> all{&outer};
             for (const auto& h : holes) all.push_back(&h);
             return all;
         }())
        for (size_t i = 0; i < l->size(); ++i) border[{(*l)[i], (*l)[(i + 1) % l->size()]}] = 1;
    for (const auto& [edge, count] : border) EXPECT_EQ(edges[edge], 1) << "border edge " << edge.first << "-" << edge.second;
    for (const auto& [edge, count] : edges) {
        if (border.count(edge)) continue;
        const auto back = edges.find({edge.second, edge.first});
        EXPECT_TRUE(count == 1 && back != edges.end() && back->second == 1)
            << "inner edge " << edge.first << "-" << edge.second << " is not shared by exactly two triangles";
    }
    EXPECT_NEAR(area, c.area, 1e-9);
}

const std::vector<Vec2> kSquare6{{0, 0}, {3, 0}, {6, 0}, {6, 3}, {6, 6}, {3, 6}, {0, 6}, {0, 3}};
const std::vector<Vec2> kSquare10{{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}};
// A 7 x 7 comb, three notches 1 wide and 2 deep along the top, a straight run along the foot.
const std::vector<Vec2> kComb{{0, 0}, {3.5f, 0}, {7, 0}, {7, 3.5f}, {7, 7}, {6, 7}, {6, 5}, {5, 5}, {5, 7}, {4, 7},
                              {4, 5}, {3, 5}, {3, 7}, {2, 7}, {2, 5}, {1, 5}, {1, 7}, {0, 7}};

INSTANTIATE_TEST_SUITE_P(
    Layouts, CapTriangulatorLayout,
    ::testing::Values(
        Layout{"ConcaveCombWithStraightRuns", kComb, {}, 49 - 3 * 2},
        // The second bridge meets (6, 3), already the foot of the first: it must leave from the
        // visit of that corner that faces it.
        Layout{"BridgeLandsOnAnEarlierBridge", kSquare6, {Hole(4.25f, 1.25f, 0.5f), Hole(2, 2)}, 36 - 0.25 - 1},
        // Holes side by side at one height: each ray runs along the top of the next hole.
        Layout{"HolesInARow", kSquare10, {Hole(5, 4), Hole(5.25f, 8.25f, 0.5f), Hole(3, 4), Hole(1, 3)}, 100 - 3.25},
        Layout{"HolesInAComb", kComb, {Hole(1, 1), Hole(3, 1), Hole(5, 1), Hole(3, 3)}, 49 - 3 * 2 - 4}),
    [](const ::testing::TestParamInfo<Layout>& info) { return info.param.name; });

}  // namespace
}  // namespace ws
