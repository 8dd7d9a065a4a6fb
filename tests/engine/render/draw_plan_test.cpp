// The order and the instanced batches a frame's items go out in.
#include <gtest/gtest.h>

#include "engine/render/draw_plan.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

class DrawPlanTest : public ::testing::Test {
protected:
    // An item of `mesh` whose far side is `far` from the camera and whose origin is `origin`.
    void Add(const Mesh* mesh, float far, bool transparent = false, float origin = -1, Vec3 scale = {1, 1, 1}) {
        DrawItem it;
        it.mesh = mesh;
        it.world = Mat4::TRS({}, Quat::Identity(), scale);
        it.transparent = transparent;
        it.farDistance = far;
        it.cameraDistance = origin < 0 ? far : origin;
        list.items.push_back(it);
    }
    // The plan as "item indices" per batch.
    std::vector<std::vector<uint32_t>> Batches() {
        PlanDraws(list, plan);
        std::vector<std::vector<uint32_t>> out;
        for (const DrawBatch& b : plan.batches)
            out.emplace_back(plan.order.begin() + static_cast<std::ptrdiff_t>(b.first),
                             plan.order.begin() + static_cast<std::ptrdiff_t>(b.first + b.count));
        return out;
    }
    std::shared_ptr<Mesh> box = Mesh::CreatePrimitive("box", {1, 1, 1});
    std::shared_ptr<Mesh> ball = Mesh::CreatePrimitive("sphere", {1, 1, 1});
    std::shared_ptr<Mesh> ground = Mesh::CreatePrimitive("plane", {100, 0, 100});
    DrawList list;
    DrawPlan plan;
};

TEST_F(DrawPlanTest, OpaqueItemsBatchByMeshAndGoOutNearestFirst) {
    Add(ground.get(), 90);  // 0: the backdrop, far side far away
    Add(box.get(), 30);     // 1
    Add(ball.get(), 12);    // 2
    Add(box.get(), 10);     // 3
    Add(ball.get(), 40);    // 4
    using B = std::vector<std::vector<uint32_t>>;
    // Boxes first (their nearest is 10), nearest box first; then balls; the ground last.
    EXPECT_EQ(Batches(), (B{{3, 1}, {2, 4}, {0}}));
    EXPECT_EQ(plan.opaqueItems, 5u);
    for (const DrawBatch& b : plan.batches) EXPECT_FALSE(b.transparent);
}

TEST_F(DrawPlanTest, TransparentItemsComeLastFarthestFirstAndMergeOnlyWithNeighbours) {
    Add(box.get(), 5);                          // 0 opaque
    Add(ball.get(), 0, true, 20);               // 1
    Add(ball.get(), 0, true, 18);               // 2
    Add(box.get(), 0, true, 15);                // 3
    Add(ball.get(), 0, true, 10);               // 4
    using B = std::vector<std::vector<uint32_t>>;
    // Back to front by origin distance: the two far balls merge, the box between splits them
    // from the near one.
    EXPECT_EQ(Batches(), (B{{0}, {1, 2}, {3}, {4}}));
    EXPECT_EQ(plan.opaqueItems, 1u);
    EXPECT_FALSE(plan.batches[0].transparent);
    EXPECT_TRUE(plan.batches[1].transparent && plan.batches[3].transparent);
}

TEST_F(DrawPlanTest, MirroredItemsAreTheirOwnBatchAndUndrawableItemsDropOut) {
    Mesh empty;  // no vertices, no indices
    Add(box.get(), 10);
    Add(box.get(), 11, false, -1, {-1, 1, 1});
    Add(&empty, 5);
    Add(nullptr, 5);
    Add(box.get(), 12);
    list.items.back().subMesh = 3;  // past the box's one sub-mesh
    using B = std::vector<std::vector<uint32_t>>;
    EXPECT_EQ(Batches(), (B{{0}, {1}}));
    EXPECT_FALSE(plan.batches[0].mirrored);
    EXPECT_TRUE(plan.batches[1].mirrored);
    EXPECT_TRUE(Mirrors(Mat4::TRS({}, Quat::Identity(), {1, -1, 1})));
    EXPECT_FALSE(Mirrors(Mat4::TRS({}, Quat::Euler({0, 180, 0}), {2, 2, 2})));
}

TEST_F(DrawPlanTest, ItemsWhollyOutsideTheViewAreLeftOut) {
    // A camera at the origin looking along +z, 60 degrees of view, square.
    list.camera.present = true;
    list.camera.viewProjection = Mat4::Perspective(60, 1, 0.3f, 100) * Mat4::Identity();
    struct Case {
        const char* name;
        Vec3 centre;
        float radius;
        bool drawn;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 1, true},
        {"behind", {0, 0, -10}, 1, false},
        {"far to the side", {20, 0, 10}, 1, false},
        {"off the side but reaching in", {7, 0, 10}, 2, true},
        {"above", {0, 30, 10}, 1, false},
        {"past the far plane", {0, 0, 150}, 10, false},
        {"unknown bounds", {0, 0, -10}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SphereInView(list.camera.viewProjection, c.centre, c.radius), c.drawn);
        Add(box.get(), 10);
        list.items.back().boundsCentre = c.centre;
        list.items.back().boundsRadius = c.radius;
    }
    PlanDraws(list, plan);
    EXPECT_EQ(plan.order, (std::vector<uint32_t>{0, 3, 6}));
    EXPECT_EQ(plan.culled, 4u);
}

TEST_F(DrawPlanTest, ReplanningReusesTheSameStorage) {
    for (int i = 0; i < 50; ++i) Add(i % 2 ? box.get() : ball.get(), static_cast<float>(i), i % 5 == 0);
    PlanDraws(list, plan);
    const auto* order = plan.order.data();
    const auto* scratch = plan.scratch.data();
    const auto first = plan.order;
    PlanDraws(list, plan);
    EXPECT_EQ(plan.order, first);
    EXPECT_EQ(plan.order.data(), order);
    EXPECT_EQ(plan.scratch.data(), scratch);
}

}  // namespace
}  // namespace engine
