// A character-animation stand-in: named bool and trigger parameters driving simple procedural
// poses of a child of the object, all described by content.
//
// Parameters are declared in content (`bools`, `triggers`); setting or reading an undeclared one
// does nothing (reads false), as does using a bool name as a trigger or the reverse. A motion
// plays while its bool is true (fading in and out over `blend` seconds) or once for `duration`
// seconds when its trigger fires (the trigger is then consumed; a trigger no motion uses stays
// set until ResetTrigger). Poses are offsets from the target's rest placement, which is taken
// when the target starts being posed and restored when every motion on it has faded out. A
// disabled animator (a ragdoll took over) leaves its targets where they are.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/transient.h"

namespace engine {

struct AnimatorMotion {
    KF_RECORD(AnimatorMotion)
    // Bool or trigger parameter that plays the motion.
    std::string parameter;
    // Name of the posed object among the animator object's descendants (depth-first, the first
    // match); empty poses the animator's own object.
    std::string target;
    // "shift": move by axis * amount; "tilt": turn by amount degrees about axis;
    // "bob": move back and forth along axis * amount at `speed` cycles per second;
    // "sway": turn back and forth by up to amount degrees about axis at `speed` cycles per second.
    std::string kind = "bob";
    Vec3 axis{0, 1, 0};
    float amount = 0.1f;
    float speed = 1;
    // Trigger motions: seconds out and back.
    float duration = 0.5f;
    // Bool motions: seconds to fade in or out.
    float blend = 0.2f;
};
BOOST_DESCRIBE_STRUCT(AnimatorMotion, (), (parameter, target, kind, axis, amount, speed, duration, blend))

class Animator : public Component {
    KF_COMPONENT(Animator)
    std::vector<std::string> bools;
    std::vector<std::string> triggers;
    std::vector<AnimatorMotion> motions;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // True while a fired trigger waits to be consumed.
    bool IsTriggerSet(const std::string& name) const;

    // Advances the motions by the frame's delta time and writes the poses.
    void Update() override;
    // Why content cannot be played as authored ("" when it can).
    std::string Problem() const;

private:
    struct MotionState {
        float weight = 0;       // 0..1 share of the pose
        float triggerAge = -1;  // seconds into a trigger play; < 0 idle
    };
    struct TargetState {
        Ref<GameObject> object;
        bool posed = false;
        Vec3 restPosition;
        Quat restRotation;
    };
    struct State {
        std::map<std::string, bool> boolValues;
        std::map<std::string, bool> triggerSet;
        std::vector<MotionState> motions;
        std::map<std::string, TargetState> targets;
        double clock = 0;  // seconds this animator has run (oscillation phase)
        std::vector<size_t> consumed;  // motions that consumed a trigger this frame
    };
    bool IsBool(const std::string& name) const;
    bool IsTrigger(const std::string& name) const;
    GameObject* FindTarget(const std::string& name);
    Transient<State> state_;
};
BOOST_DESCRIBE_STRUCT(Animator, (), (bools, triggers, motions))

}  // namespace engine
