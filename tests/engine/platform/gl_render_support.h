// An offscreen GL context shared by the rendering tests, and small scene builders.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/gl_renderer.h"
#include "engine/platform/window.h"
#include "engine/render/mesh.h"

namespace plat_test {

// Opens one offscreen window and renderer for the whole test program; tests skip (with the
// reason) only when no GL ES 3.0 context can be created at all.
struct Gl {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::string why;

    static Gl& Get() {
        static Gl gl = [] {
            Gl g;
            engine::WindowOptions o;
            o.width = 64;
            o.height = 64;
            o.offscreen = true;
            auto opened = engine::Window::Open(o);
            if (!opened.window) {
                g.why = opened.status.error;
                return g;
            }
            g.window = std::move(opened.window);
            auto created = engine::GlRenderer::Create();
            if (!created.renderer) {
                g.why = created.status.error;
                return g;
            }
            g.renderer = std::move(created.renderer);
            return g;
        }();
        return gl;
    }
};

#define KF_REQUIRE_GL()                                                        \
    do {                                                                       \
        if (!plat_test::Gl::Get().renderer)                                    \
            GTEST_SKIP() << "no GL ES 3.0 context: " << plat_test::Gl::Get().why; \
    } while (0)

// A camera at (0, 0, -5) looking along +z with a 60 degree vertical field of view.
inline engine::DrawCamera FrontCamera(int w, int h) {
    engine::DrawCamera c;
    c.present = true;
    c.position = {0, 0, -5};
    c.view = engine::Mat4::TRS(c.position, engine::Quat::Identity(), engine::Vec3::One()).Inverse();
    c.projection = engine::Mat4::Perspective(60, static_cast<float>(w) / h, 0.3f, 100);
    c.viewProjection = c.projection * c.view;
    c.viewport = {0, 0, w, h};
    c.clearColor = {0, 0, 0.4f, 1};
    return c;
}

inline engine::DrawItem Item(const engine::Mesh* mesh, engine::Vec3 pos, engine::Vec3 scale, engine::Color color,
                             engine::Quat rot = engine::Quat::Identity()) {
    engine::DrawItem it;
    it.mesh = mesh;
    it.materialColor = color;
    it.color = color;
    it.world = engine::Mat4::TRS(pos, rot, scale);
    it.cameraDistance = (pos - engine::Vec3{0, 0, -5}).Length();
    return it;
}

// A pixel by screen coordinates (origin bottom-left) of a top-row-first image.
inline engine::Rgba8 At(const engine::RgbaImage& img, int x, int yFromBottom) {
    return img.at(x, img.height - 1 - yFromBottom);
}

inline ::testing::AssertionResult Near(engine::Rgba8 got, engine::Rgba8 want, int tol = 3) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b)
                                         << ")";
}

}  // namespace plat_test
