/*
 * Turns a world point, a scene object, a button or a script path into the screen pixel a pointer
 * would press, or into a message saying why there is none. The two path functions resolve the text
 * first, then hand the object or point to the three point functions, which return false with
 * `error` set. World objects are projected by the main camera, while UI nodes on a canvas use
 * their own screen rect. `out` may already be written when a call fails as off screen, so the
 * result decides, not `out`.
 */
#include "engine/app/screen_points.h"

#include <cmath>
#include <sstream>

#include "engine/app/print_path.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"

namespace engine {
namespace {

std::string Pixels(Vec2 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

// The edges count as on screen: with a width of 800, x = 800 passes and 800.5 does not.
bool OnScreen(const World& world, Vec2 p) {
    const Input& in = world.input();
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.y >= 0 && p.x <= in.screenWidth() &&
           p.y <= in.screenHeight();
}

}  // namespace

bool WorldScreenPoint(World& world, Vec3 point, Vec2& out, std::string& error) {
    Camera* cam = Camera::Main(world);
    if (!cam) {
        error = "no main camera to project the point with";
        return false;
    }
    Vec3 s = cam->WorldToScreenPoint(point);
    // Written as a negated test so that a NaN depth is refused along with zero and negative ones.
    if (!(s.z > 0)) {
        error = "the point is behind the camera";
        return false;
    }
    out = {s.x, s.y};
    if (!OnScreen(world, out)) {
        error = "the point is off screen at " + Pixels(out);
        return false;
    }
    return true;
}

bool ObjectScreenPoint(World& world, GameObject& object, Vec2& out, std::string& error) {
    // A RectTransform without a canvas has no screen rect to use here and is projected like any
    // other object.
    if (RectTransform* rt = object.GetComponent<RectTransform>(); rt && rt->canvas()) {
        if (!object.activeInHierarchy()) {
            error = "the UI node '" + object.Path() + "' is not active";
            return false;
        }
        out = rt->screenRect().center();
        if (!OnScreen(world, out)) {
            error = "the UI node '" + object.Path() + "' is off screen at " + Pixels(out);
            return false;
        }
        return true;
    }
    return WorldScreenPoint(world, object.transform().position(), out, error);
}

bool ButtonScreenPoint(World& world, GameObject& object, Vec2& out, std::string& error) {
    Button* button = object.GetComponent<Button>();
    if (!button) button = object.GetComponentInChildren<Button>(true);
    if (!button) {
        error = "'" + object.Path() + "' has no Button";
        return false;
    }
    UiClickPoint p = FindClickPoint(world, *button);
    if (!p.ok()) {
        error = "the button '" + button->gameObject().Path() + "' cannot be clicked: " +
                (p.problem.empty() ? "it is not on screen" : p.problem);
        return false;
    }
    out = p.center;
    return true;
}

PathScreen PathScreenPoint(World& world, const std::string& path) {
    PathScreen r;
    const PathPoint p = ResolvePathPoint(world, path);
    if (!p.ok) {
        r.pathError = p.error;
        return r;
    }
    // The returned bool can be dropped because a failure fills `screenError`, which ok() reads.
    if (p.object) ObjectScreenPoint(world, *p.object, r.point, r.screenError);
    else WorldScreenPoint(world, p.point, r.point, r.screenError);
    return r;
}

PathScreen PathButtonPoint(World& world, const std::string& path) {
    PathScreen r;
    const PathObject o = ResolvePathObject(world, path);
    if (!o.object) r.pathError = o.error;
    else ButtonScreenPoint(world, *o.object, r.point, r.screenError);
    return r;
}

}  // namespace engine
