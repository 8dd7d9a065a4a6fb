// The cached world placement of transforms: after any mix of moves, re-parenting, activation
// changes and reads, every transform reads what its chain of local placements gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {

// World placement computed from the local placements alone, walking the parents every time.
struct Reference {
    Mat4 matrix;
    Quat rot;
    Vec3 scale;
};
// Starts at the transform and multiplies each parent in from the left, so a leaf under mid under
// top gives top * mid * leaf. It uses local values alone and therefore cannot be misled by a stale
// cache.
Reference Expected(const Transform& t) {
    Reference r{t.localMatrix(), t.localRotation(), t.localScale()};
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        r.matrix = p->localMatrix() * r.matrix;
        r.rot = p->localRotation() * r.rot;
        // Scales are multiplied axis by axis without regard to rotation, which is the meaning
        // lossyScale is held to.
        r.scale = Scale(p->localScale(), r.scale);
    }
    return r;
}

// Position, rotation and scale against the chain of local placements. Read without asking for
// the matrix first, they are cached apart from it, and a child's must still come out right when
// no matrix on its chain was built.
void ExpectPlacementMatches(const Transform& t, const char* when) {
    Reference r = Expected(t);
    Vec3 p = t.position();
    ASSERT_NEAR(p.x, r.matrix.m[12], 1e-3f) << t.gameObject().name << " " << when;
    ASSERT_NEAR(p.y, r.matrix.m[13], 1e-3f) << t.gameObject().name << " " << when;
    ASSERT_NEAR(p.z, r.matrix.m[14], 1e-3f) << t.gameObject().name << " " << when;
    Quat q = t.rotation();
    ASSERT_NEAR(std::fabs(q.x * r.rot.x + q.y * r.rot.y + q.z * r.rot.z + q.w * r.rot.w), 1.0f, 1e-4f)
        << t.gameObject().name << " " << when;
    Vec3 s = t.lossyScale();
    ASSERT_NEAR(s.x, r.scale.x, 1e-4f) << t.gameObject().name << " " << when;
    ASSERT_NEAR(s.y, r.scale.y, 1e-4f) << t.gameObject().name << " " << when;
    ASSERT_NEAR(s.z, r.scale.z, 1e-4f) << t.gameObject().name << " " << when;
}

// The matrix first, then the rest.
void ExpectMatches(const Transform& t, const char* when) {
    Reference r = Expected(t);
    const Mat4& m = t.localToWorldMatrix();
    for (int i = 0; i < 16; ++i) ASSERT_NEAR(m.m[i], r.matrix.m[i], 1e-3f) << t.gameObject().name << " " << when;
    ExpectPlacementMatches(t, when);
}

struct Counting : TransformObserver {
    int moved = 0, reparented = 0;
    void TransformMoved(Transform&, bool re) override {
        ++moved;
        if (re) ++reparented;
    }
};

TEST(TransformCache, RandomEditsAndReadsAlwaysMatchTheChainOfLocalPlacements) {
    World w;
    std::vector<GameObject*> all;
    for (int i = 0; i < 8; ++i) {
        GameObject* g = w.CreateObject("n" + std::to_string(i));
        if (i > 0) g->transform().SetParent(&all[(i - 1) / 2]->transform(), false);
        all.push_back(g);
    }
    uint32_t s = 12345;
    auto next = [&](uint32_t n) {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) % n;
    };
    auto f = [&] { return static_cast<float>(next(2001)) / 100.0f - 10.0f; };
    const char* kinds[] = {"local move", "world move", "rotate", "world rotate", "scale", "re-parent keeping world",
                           "re-parent in place", "detach", "deactivate", "activate", "read"};
    for (int step = 0; step < 600; ++step) {
        GameObject* g = all[next(8)];
        Transform& t = g->transform();
        const uint32_t kind = next(11);
        switch (kind) {
            case 0: t.SetLocalPosition({f(), f(), f()}); break;
            case 1: t.SetPosition({f(), f(), f()}); break;
            case 2: t.SetLocalEulerAngles({f() * 9, f() * 9, f() * 9}); break;
            case 3: t.SetRotation(Quat::Euler(f() * 9, f() * 9, f() * 9)); break;
            case 4: t.SetLocalScale({1 + next(3) * 0.5f, 1, 1 + next(2) * 0.25f}); break;
            case 5: t.SetParent(&all[next(8)]->transform(), true); break;  // cycles are refused
            case 6: t.SetParent(&all[next(8)]->transform(), false); break;
            case 7: t.SetParent(nullptr); break;
            case 8: g->SetActive(false); break;
            case 9: g->SetActive(true); break;
            default:
                if (next(2)) ExpectMatches(t, "read");
                else ExpectPlacementMatches(t, "read without the matrix");
                break;
        }
        // Reading only some of them leaves the rest stale for a while.
        if (next(3) == 0) {
            const bool matrixFirst = next(2);
            for (GameObject* o : all)
                if (matrixFirst) ExpectMatches(o->transform(), kinds[kind]);
                else ExpectPlacementMatches(o->transform(), kinds[kind]);
        }
    }
    for (GameObject* o : all) ExpectMatches(o->transform(), "end");
}

// Placing in one call leaves the transform as SetRotation then SetPosition would (at the root,
// and under a turned, scaled parent), and tells an observer once.
TEST(TransformCache, SetPositionAndRotationEqualsTheTwoSettersInOneChange) {
    struct Case {
        const char* name;
        bool underParent;
    };
    for (const Case& c : {Case{"root", false}, Case{"child", true}}) {
        World w;
        GameObject* parent = w.CreateObject("parent");
        parent->transform().SetLocalPosition({3, -2, 5});
        parent->transform().SetLocalEulerAngles({10, 70, -30});
        parent->transform().SetLocalScale({2, 1, 0.5f});
        GameObject* one = w.CreateObject("one");
        GameObject* two = w.CreateObject("two");
        if (c.underParent) {
            one->transform().SetParent(&parent->transform(), false);
            two->transform().SetParent(&parent->transform(), false);
        }
        Counting obs;
        one->transform().SetObserver(&obs, 1);
        (void)one->transform().position();
        const Vec3 p{4, 1, -7};
        const Quat q = Quat::Euler(-20, 135, 15);
        one->transform().SetPositionAndRotation(p, q);
        two->transform().SetRotation(q);
        two->transform().SetPosition(p);
        EXPECT_EQ(one->transform().localPosition(), two->transform().localPosition()) << c.name;
        const Quat a = one->transform().localRotation(), b = two->transform().localRotation();
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << c.name;
        EXPECT_EQ(obs.moved, 1) << c.name;
        ExpectPlacementMatches(one->transform(), c.name);
        ExpectMatches(one->transform(), c.name);
    }
}

TEST(TransformCache, ObserversLearnOfMovesAboveThemAndOfReparenting) {
    World w;
    GameObject* top = w.CreateObject("top");
    GameObject* mid = w.CreateObject("mid");
    GameObject* leaf = w.CreateObject("leaf");
    GameObject* other = w.CreateObject("other");
    mid->transform().SetParent(&top->transform(), false);
    leaf->transform().SetParent(&mid->transform(), false);
    Counting obs;
    // The read that follows brings the leaf's cache up to date, and that is what makes the next
    // move above it worth reporting.
    leaf->transform().SetObserver(&obs, 7);
    (void)leaf->transform().position();

    top->transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(obs.moved, 1);
    // Stale and already told: a second move before anyone reads costs nothing more.
    top->transform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(obs.moved, 1);
    // This read makes the leaf current again, so the move further down is reported as the second
    // one.
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 2);
    mid->SetActive(false);
    top->transform().SetLocalPosition({3, 0, 0});  // inactive objects are moved all the same
    EXPECT_EQ(obs.moved, 2);
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 3);

    // Re-parenting is told even to a stale observer, flagged as such.
    other->transform().SetLocalPosition({0, 5, 0});
    mid->transform().SetParent(&other->transform(), false);
    EXPECT_EQ(obs.reparented, 1);
    // The 3 came from top, which is no longer above the leaf; the 5 comes from its new ancestor.
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 0);
    EXPECT_FLOAT_EQ(leaf->transform().position().y, 5);
    EXPECT_EQ(leaf->transform().observerSlot(), 7u);
}

}  // namespace
