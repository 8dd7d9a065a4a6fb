/*
 * Each update makes two passes over the motions: the first turns parameters into a weight per
 * motion, the second adds up the weighted motions of each target on top of its rest placement. The
 * setters only record values, so a change shows at the next `Update`. Motion states are matched to
 * motions by index and target states by name.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace engine {

namespace {
bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
const char* const kKinds[] = {"shift", "tilt", "bob", "sway"};
bool KnownKind(const std::string& k) {
    for (const char* n : kKinds)
        if (k == n) return true;
    return false;
}
}  // namespace

bool Animator::IsBool(const std::string& name) const { return Contains(bools, name); }
bool Animator::IsTrigger(const std::string& name) const { return Contains(triggers, name); }

void Animator::SetBool(const std::string& name, bool value) {
    if (IsBool(name)) state_->boolValues[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    if (!IsBool(name)) return false;
    auto it = state_->boolValues.find(name);
    return it != state_->boolValues.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
    if (IsTrigger(name)) state_->triggerSet[name] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (IsTrigger(name)) state_->triggerSet[name] = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = state_->triggerSet.find(name);
    return IsTrigger(name) && it != state_->triggerSet.end() && it->second;
}

GameObject* Animator::FindTarget(const std::string& name) {
    auto& t = state_->targets[name];
    // A target found earlier is reused while its reference resolves, even if it was renamed since.
    // Otherwise the search runs again and posed is cleared, so a replacement object gets its own
    // rest placement.
    if (GameObject* g = t.object.get()) return g;
    GameObject* found = nullptr;
    if (name.empty()) {
        found = &gameObject();
    } else {
        gameObject().Walk([&](GameObject& g) {
            if (found) return false;
            if (&g != &gameObject() && g.name == name) found = &g;
            return !found;
        });
    }
    t.object.Reset(found);
    t.posed = false;
    return found;
}

void Animator::Update() {
    State& s = *state_;
    World* w = world();
    float dt = w ? w->deltaTime() : 0.0f;
    s.clock += dt;
    s.motions.resize(motions.size());

    // Weights first: a trigger consumed by any motion is consumed for all of them. The list is
    // kept between frames, so a warm animator allocates nothing.
    std::vector<size_t>& consumed = s.consumed;
    consumed.clear();
    for (size_t i = 0; i < motions.size(); ++i) {
        const AnimatorMotion& m = motions[i];
        MotionState& ms = s.motions[i];
        if (IsBool(m.parameter)) {
            float target = GetBool(m.parameter) ? 1.0f : 0.0f;
            // With blend 0.2 and dt 0.05 the weight moves 0.25 a frame, so a full fade takes about
            // four. A blend of 0 gives a step of 1, which reaches the target at once.
            float step = m.blend > 0 ? dt / m.blend : 1.0f;
            ms.weight = ms.weight < target ? std::min(target, ms.weight + step) : std::max(target, ms.weight - step);
        } else if (IsTrigger(m.parameter)) {
            if (IsTriggerSet(m.parameter)) {
                // Firing again in mid-play restarts the motion from zero weight.
                ms.triggerAge = 0;
                consumed.push_back(i);
            } else if (ms.triggerAge >= 0) {
                ms.triggerAge += dt;
            }
            if (ms.triggerAge >= 0 && m.duration > 0 && ms.triggerAge < m.duration) {
                // Half a sine wave: with duration 0.5 the weight peaks at 1 after 0.25 seconds and
                // is back near 0 at the end.
                ms.weight = std::sin(kPi * ms.triggerAge / m.duration);
            } else {
                ms.triggerAge = -1;
                ms.weight = 0;
            }
        } else {
            ms.weight = 0;
        }
    }
    for (size_t i : consumed) s.triggerSet[motions[i].parameter] = false;

    // Poses, one target at a time, in the order motions name them.
    for (size_t i = 0; i < motions.size(); ++i) {
        const std::string& name = motions[i].target;
        bool seen = false;
        for (size_t k = 0; k < i && !seen; ++k) seen = motions[k].target == name;
        if (seen) continue;
        bool any = false;
        for (size_t k = i; k < motions.size(); ++k)
            if (motions[k].target == name && s.motions[k].weight > 0 && KnownKind(motions[k].kind)) any = true;
        TargetState& ts = s.targets[name];
        // Once every weight is 0, a target still marked posed gets one more pass. Its offset and
        // turn are then neutral, so the rest placement is written back and the mark cleared; after
        // that the target is left alone.
        if (!any && !ts.posed) continue;
        GameObject* g = FindTarget(name);
        if (!g) continue;
        Transform& tr = g->transform();
        // Rest is taken only on entering a pose. Taking it every frame would include the offset
        // already applied, and the target would drift.
        if (!ts.posed) {
            ts.restPosition = tr.localPosition();
            ts.restRotation = tr.localRotation();
        }
        Vec3 offset{};
        Quat turn = Quat::Identity();
        for (size_t k = i; k < motions.size(); ++k) {
            const AnimatorMotion& m = motions[k];
            float wgt = s.motions[k].weight;
            if (m.target != name || wgt <= 0) continue;
            // Wrapped to one cycle while still a double, so the phase keeps its precision however
            // long the clock has run.
            float phase = static_cast<float>(std::fmod(s.clock * m.speed, 1.0)) * 2.0f * kPi;
            // bob stays on one side of rest: its factor is 0 at the start of a cycle, 0.5 at a
            // quarter and 1 at half. sway swings to both sides.
            if (m.kind == "shift") offset += m.axis * (m.amount * wgt);
            else if (m.kind == "bob") offset += m.axis * (m.amount * wgt * (0.5f - 0.5f * std::cos(phase)));
            else if (m.kind == "tilt") turn = turn * Quat::AngleAxis(m.amount * wgt, m.axis);
            else if (m.kind == "sway") turn = turn * Quat::AngleAxis(m.amount * wgt * std::sin(phase), m.axis);
        }
        tr.SetLocalPosition(ts.restPosition + offset);
        tr.SetLocalRotation(ts.restRotation * turn);
        ts.posed = any;
    }
}

std::string Animator::Problem() const {
    for (size_t i = 0; i < motions.size(); ++i) {
        const AnimatorMotion& m = motions[i];
        std::string where = "motions[" + std::to_string(i) + "]: ";
        if (!KnownKind(m.kind)) return where + "unknown kind '" + m.kind + "' (expected shift, tilt, bob or sway)";
        if (!IsBool(m.parameter) && !IsTrigger(m.parameter))
            return where + "parameter '" + m.parameter + "' is not declared in bools or triggers";
    }
    // Update tests for a bool first, so a name in both lists would never play as a trigger.
    for (const auto& b : bools)
        if (IsTrigger(b)) return "parameter '" + b + "' is declared both as a bool and as a trigger";
    return "";
}

}  // namespace engine
