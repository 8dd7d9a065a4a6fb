// A tiny world with physics for the tests: objects with one collider each, frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace phys_test {

using namespace engine;

// Builds small physics scenes for tests. The collider helpers go through Object, which names,
// parents and places a new object, then attach one collider and set its shape; the caller gets a
// raw pointer and may add a body to it. Nothing is simulated until Frames steps the world.
struct PhysicsWorld {
    World world;
    PhysicsModule& physics() { return world.Module<PhysicsModule>(); }

    GameObject* Object(const std::string& name, Vec3 pos, GameObject* parent = nullptr) {
        GameObject* g = world.CreateObject(name);
        if (parent) g->transform().SetParent(&parent->transform(), false);
        // Set after parenting, so pos is a world position even for a child: a head at y 4 under a
        // unit at y 3 sits 1 above it.
        g->transform().SetPosition(pos);
        return g;
    }
    BoxCollider* Box(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}, GameObject* parent = nullptr) {
        auto* c = Object(name, pos, parent)->AddComponent<BoxCollider>();
        c->size = size;
        return c;
    }
    SphereCollider* Sphere(const std::string& name, Vec3 pos, float radius = 0.5f, GameObject* parent = nullptr) {
        auto* c = Object(name, pos, parent)->AddComponent<SphereCollider>();
        c->radius = radius;
        return c;
    }
    CapsuleCollider* Capsule(const std::string& name, Vec3 pos, float radius, float height, int direction = 1) {
        auto* c = Object(name, pos)->AddComponent<CapsuleCollider>();
        c->radius = radius;
        c->height = height;
        c->direction = direction;
        return c;
    }
    // A convex hull given as the corners of a box of `size` (centred on the object).
    MeshCollider* HullBox(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}) {
        auto* c = Object(name, pos)->AddComponent<MeshCollider>();
        std::vector<Vec3> pts;
        // Bits 0, 1 and 2 of i pick the sign of x, y and z: i = 5 with size {2, 4, 6} gives (1,
        // -2, 3).
        for (int i = 0; i < 8; ++i)
            pts.push_back({(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                           (i & 4 ? 0.5f : -0.5f) * size.z});
        c->SetConvexPoints(pts);
        return c;
    }
    void Frames(int n, double dt = 1.0 / 60.0) {
        // Frames are not physics steps: 6 default frames make 0.1 s, which is 5 steps of 0.02 s,
        // and a single frame may run none.
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

// Names of the hit objects, in hit order.
inline std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    // A hit whose collider is gone still adds an entry, so indices match those of hits.
    for (const auto& h : hits) out.push_back(h.collider ? h.collider->gameObject().name : "<dead>");
    return out;
}

// Compares per axis, not by distance; an eps of 0 demands exact equality. A mismatch does not stop
// the test.
inline void ExpectNear(Vec3 a, Vec3 b, float eps, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

}  // namespace phys_test
