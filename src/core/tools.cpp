/*
 * Works on the scene through the current world: makes objects from templates, copies components,
 * empties nodes and searches by name, with two plain helpers for splitting text and clamping
 * angles. The functions keep no state of their own, and those that take a template or a node to
 * search or clear accept null and do nothing or return null.
 */
#include "core/tools.h"

#include <cmath>

namespace game {

using engine::GameObject;
using engine::Transform;

void Tools::SetZero(GameObject* obj) {
    if (!obj) return;
    Transform& t = obj->transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(engine::Quat::Identity());
    t.SetLocalScale({1, 1, 1});
}

GameObject* Tools::AddObject(Transform* parent) { return World()->CreateObject("GameObject", parent); }

GameObject* Tools::AddObject(const GameObject* obj, Transform* parent, bool active) {
    return obj ? World()->Instantiate(*obj, parent, active, true) : nullptr;
}

GameObject* Tools::AddObject(const std::string& objName, Transform* parent, bool active) {
    const GameObject* tmpl = engine::Resources::Load(objName);
    return tmpl ? AddObject(tmpl, parent, active) : nullptr;
}

engine::Component* Tools::CopyComponentErased(const engine::Component* original, GameObject* destination) {
    const engine::TypeInfo& type = original->Type();
    engine::Component* dst = nullptr;
    // Compares type records by address, so only the exact type matches; a component of a derived
    // type is passed over and a new one is added.
    for (const auto& c : destination->components())
        if (&c->Type() == &type) {
            dst = c.get();
            break;
        }
    if (!dst) dst = destination->AddComponent(type);
    if (!dst) return nullptr;
    if (type.copyFields) type.copyFields(dst, original);
    // Set separately from the field copy, so it carries over even when the type has no copyFields.
    dst->enabled = original->enabled;
    return dst;
}

void Tools::RemoveObjects(Transform* root, bool immediate) {
    if (!root) return;
    engine::World* w = World();
    if (immediate) {
        // Walk from the back: destroying at once shrinks the list being walked.
        while (root->childCount() > 0) {
            GameObject& child = root->GetChild(root->childCount() - 1)->gameObject();
            child.SetActive(false);
            w->DestroyImmediate(&child);
        }
        return;
    }
    // Destruction is deferred to the end of the frame, so the child list keeps its length and a
    // forward walk is sound. Deactivating first takes the children out of play at once.
    for (int i = 0; i < root->childCount(); ++i) {
        GameObject& child = root->GetChild(i)->gameObject();
        child.SetActive(false);
        w->Destroy(&child);
    }
}

namespace {
// Tests a node before its children, and children in list order, so the first match on the way down
// wins, including the starting node.
template <class Match>
Transform* FindDepthFirst(Transform* t, const Match& match) {
    if (match(t->gameObject().name)) return t;
    for (int i = 0; i < t->childCount(); ++i)
        if (Transform* r = FindDepthFirst(t->GetChild(i), match)) return r;
    return nullptr;
}
}  // namespace

Transform* Tools::FindChild(Transform* obj, const std::string& childName) {
    if (!obj) return nullptr;
    return FindDepthFirst(obj, [&](const std::string& n) { return n == childName; });
}

Transform* Tools::ContainsChild(Transform* obj, const std::string& childName) {
    if (!obj) return nullptr;
    // Matches any part of the name, so an empty childName matches obj itself.
    return FindDepthFirst(obj, [&](const std::string& n) { return n.find(childName) != std::string::npos; });
}

std::vector<std::string> Tools::ParseStr(const std::string& data, const std::string& split) {
    std::vector<std::string> out;
    // An empty separator is found at every position without moving start, so the loop below would
    // never end.
    if (split.empty()) {
        out.push_back(data);
        return out;
    }
    size_t start = 0;
    for (;;) {
        size_t at = data.find(split, start);
        if (at == std::string::npos) {
            // The tail is added even when empty: "a,,b" split at "," gives "a", "", "b", and empty
            // data gives one empty piece.
            out.push_back(data.substr(start));
            return out;
        }
        out.push_back(data.substr(start, at - start));
        start = at + split.size();
    }
}

// Moves the range by whole turns to lie nearest the angle, then clamps; the result stays in the
// angle's own turn. For the range -30 to 30, start is -180; angle 300 gives floor 360, the range
// becomes 330 to 390, and the result is 330. Angle 350 comes back unchanged.
float Tools::ClampAngle(float angle, float min, float max) {
    float start = (min + max) * 0.5f - 180.0f;
    float floor = static_cast<float>(engine::FloorToInt((angle - start) / 360.0f)) * 360.0f;
    min += floor;
    max += floor;
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

}  // namespace game
