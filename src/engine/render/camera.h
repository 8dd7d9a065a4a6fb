// The camera: projection settings and the conversions between world, viewport and screen.
//
// Conventions: the camera looks along its object's +z with +y up (left-handed). Screen points are
// pixels with the origin at the bottom-left; viewport points run 0..1 across the view with
// the same origin. A point's z in viewport and screen space is its distance in world units in
// front of the camera, measured along the view direction (negative behind it). The pixel size is
// the world's screen size (Input), so game code and the drawn frame agree.
#pragma once

#include "engine/core/reflect.h"
#include "engine/render/ray.h"

namespace engine {

class World;

class Camera : public Component {
    KF_COMPONENT(Camera)
    bool orthographic = false;
    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60;
    // Half the view's height in world units (orthographic).
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Candidate for Camera::Main (a UI or preview camera clears it).
    bool mainCamera = true;
    // Resolution of the 3D scene against the screen (the UI is always drawn at the screen's):
    // this share of each side, and no taller than renderHeightMax pixels (0: no cap). See
    // render_scale.h.
    float renderScale = 1;
    int renderHeightMax = 0;

    // The main camera: the first active, enabled camera with mainCamera set, in hierarchy
    // order of the scene roots; null when there is none.
    static Camera* Main(World& world);
    static Camera* Main();  // in World::Current()

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Mat4 worldToCameraMatrix() const;   // view matrix: rotation and position, no scale
    Mat4 projectionMatrix() const;      // GL clip space, for aspect()
    Mat4 projectionMatrix(float aspectRatio) const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // z: distance in front of the camera.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // Ray from the near plane through the point: from the camera's eye (perspective) or along
    // the view direction (orthographic). Unit direction.
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screenPixels) const;

private:
    // Half extents of the view at unit distance (perspective) or in world units (orthographic).
    Vec2 HalfExtents() const;
};
BOOST_DESCRIBE_STRUCT(Camera, (), (orthographic, fieldOfView, orthographicSize, nearClipPlane, farClipPlane,
                                   backgroundColor, mainCamera, renderScale, renderHeightMax))

}  // namespace engine
