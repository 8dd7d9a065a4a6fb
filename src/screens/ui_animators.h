// Animators that view templates carry to move, scale or fade their elements with no code in the
// screens. Which element carries which, with which curve and timing, is authored; their start
// operations are public so authored callbacks can trigger them.
//
// The timeline animators (AnimationBase, AnimationMove, AnimationScale) apply their curve at
// the current TimeLine every frame, playing or not, so a stopped one holds its pose (the start
// pose before its first play, the end pose after a finished one). A Duration of 0 or less
// jumps straight to the end. The others move at a constant speed (UIAnimator) or over a normalised
// time (AnimatorUIAlpha, AnimatorUIMove).
#pragma once

#include "core/hook_order.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/render/animation_curve.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

enum class AnimationAxis : int32_t { None = 0, XY = 1, X = 2, Y = 3 };
enum class TypeUIAnimation : int32_t { None = 0, Move = 1 };

// Shared by every view animator: they run after every screen.
class ViewAnimator : public engine::Component {
public:
    KF_HOOK_ORDER(Animator)
};

// A timeline with nothing to drive: CurrentValue follows the curve (in the per-frame hook, so
// late hooks read this frame's value).
class AnimationBase : public ViewAnimator {
    KF_COMPONENT(AnimationBase)
    engine::AnimationCurve Curve;
    engine::Vec3 Value0;  // not used
    engine::Vec3 Value1;  // not used
    float Duration = 1;
    bool Loop = false;
    bool AutoPlay = false;
    float TimeLine = 0;
    float CurrentValue = 0;

    // Creation: takes its UI node; starts when AutoPlay.
    void Awake() override;
    void Update() override;
    void Play();

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    bool _play = false;
};
BOOST_DESCRIBE_STRUCT(AnimationBase, (), (Curve, Value0, Value1, Duration, Loop, AutoPlay, TimeLine, CurrentValue))

// Moves its node's local position from Value0 to Value1 along the curve (clamped to 0..1);
// the reference points, when set, supply both ends at every start.
class AnimationMove : public ViewAnimator {
    KF_COMPONENT(AnimationMove)
    engine::AnimationCurve Curve;
    engine::Ref<engine::GameObject> RefPoint1;
    engine::Ref<engine::GameObject> RefPoint2;
    engine::Vec3 Value0;
    engine::Vec3 Value1;
    float Duration = 1;
    bool Loop = false;
    bool AutoPlay = false;
    float TimeLine = 0;

    // Each time it is enabled: starts when AutoPlay.
    void OnEnable() override;
    void LateUpdate() override;
    // Restarts, re-reading the reference points; a loop restarts this way every cycle.
    void Play();

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    bool _play = false;
};
BOOST_DESCRIBE_STRUCT(AnimationMove, (),
                      (Curve, RefPoint1, RefPoint2, Value0, Value1, Duration, Loop, AutoPlay, TimeLine))

// Scales its node by 1 + curve * (EndScale - 1) (not clamped) on the chosen axes.
class AnimationScale : public ViewAnimator {
    KF_COMPONENT(AnimationScale)
    engine::AnimationCurve Curve;
    AnimationAxis Axis = AnimationAxis::None;
    float EndScale = 1.5f;
    float Duration = 0.5f;
    bool PlayOnAwake = false;
    bool Loop = false;
    float TimeLine = 0;

    // Each time it is enabled: starts when PlayOnAwake.
    void OnEnable() override;
    void LateUpdate() override;
    void Play();

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    bool _play = false;
};
BOOST_DESCRIBE_STRUCT(AnimationScale, (), (Curve, Axis, EndScale, Duration, PlayOnAwake, Loop, TimeLine))

// Slides its node's anchored position at constant speed toward MoveEnd (PlayForward) or
// MoveStart (PlayBack), from wherever it is, and stops exactly on the end point. A Duration of
// 0 or less snaps to the end point at once.
class UIAnimator : public ViewAnimator {
    KF_COMPONENT(UIAnimator)
    // Not read. (Named apart from Type(), every component's type record.)
    TypeUIAnimation AnimationType = TypeUIAnimation::None;
    float Duration = 1;
    engine::Vec2 MoveStart;
    engine::Vec2 MoveEnd;

    // Creation: takes its UI node and the velocity (MoveEnd - MoveStart) / Duration.
    void Awake() override;
    void LateUpdate() override;
    void PlayForward() { _direct = 1; }
    void PlayBack() { _direct = -1; }

private:
    engine::Ref<engine::RectTransform> _rt;
    engine::Vec2 _step;
    int _direct = 0;  // 1 forward, -1 back, 0 stopped
};
BOOST_DESCRIBE_STRUCT(UIAnimator, (), (AnimationType, Duration, MoveStart, MoveEnd))

// Fades the canvas group on its object from Value0 to Value1 along the curve (clamped to 0..1).
// A Duration of 0 or less never advances: the group stays at the time-0 alpha.
class AnimatorUIAlpha : public ViewAnimator {
    KF_COMPONENT(AnimatorUIAlpha)
    float Value0 = 0;
    float Value1 = 0;
    engine::AnimationCurve Curve;
    float Duration = 0;
    bool PlayOnStart = false;

    // Creation: idle; takes the canvas group on its own object.
    void Awake() override;
    // Before the first frame: starts when PlayOnStart.
    void Start() override;
    void LateUpdate() override;
    // Restarts the fade from time 0.
    void Play();

private:
    engine::Ref<engine::CanvasGroup> _cg;
    float _time = -1;  // -1 idle, 0..1 fading, 1 finished
    float _speed = 0;  // per second
};
BOOST_DESCRIBE_STRUCT(AnimatorUIAlpha, (), (Value0, Value1, Curve, Duration, PlayOnStart))

// Moves its node's local position once from Point0 to Point1 along the curve (clamped), from
// its creation; it keeps writing the end pose after arriving.
class AnimatorUIMove : public ViewAnimator {
    KF_COMPONENT(AnimatorUIMove)
    engine::Vec3 Point0;
    engine::Vec3 Point1;
    engine::AnimationCurve Curve;
    float Duration = 0;

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::RectTransform> _rt;
    float _time = 0;
    float _speed = 0;
};
BOOST_DESCRIBE_STRUCT(AnimatorUIMove, (), (Point0, Point1, Curve, Duration))

}  // namespace game
