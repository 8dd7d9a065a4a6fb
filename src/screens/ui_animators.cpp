#include "screens/ui_animators.h"

#include <cmath>

#include "engine/core/world.h"

namespace game {

namespace {

float FrameDelta(const engine::Component& c) {
    const engine::World* w = c.world();
    return w ? w->deltaTime() : 0.0f;
}

// Timeline start shared by the three timeline animators: a duration of 0 jumps to the end (so
// does a negative one, which would otherwise run the timeline backwards for ever).
void StartTimeline(float duration, bool& play, float& timeLine) {
    play = duration > 0;
    timeLine = play ? 0.0f : 1.0f;
}

// Advances a playing timeline. At its end it wraps to 0 when looping, else stops at 1; true
// when it reached its end this frame.
bool AdvanceTimeline(float dt, float duration, bool loop, bool& play, float& timeLine) {
    if (!play) return false;
    timeLine += dt / duration;
    if (timeLine < 1) return false;
    if (loop) {
        timeLine = 0;
    } else {
        play = false;
        timeLine = 1;
    }
    return true;
}

}  // namespace

// ---- AnimationBase

void AnimationBase::Awake() {
    _rectTransform = GetComponent<engine::RectTransform>();
    if (AutoPlay) Play();
}

void AnimationBase::Play() { StartTimeline(Duration, _play, TimeLine); }

void AnimationBase::Update() {
    AdvanceTimeline(FrameDelta(*this), Duration, Loop, _play, TimeLine);
    CurrentValue = Curve.Evaluate(TimeLine);
}

// ---- AnimationMove

void AnimationMove::OnEnable() {
    if (AutoPlay) Play();
}

void AnimationMove::Play() {
    if (engine::GameObject* p = RefPoint1.get()) Value0 = p->transform().localPosition();
    if (engine::GameObject* p = RefPoint2.get()) Value1 = p->transform().localPosition();
    _rectTransform = GetComponent<engine::RectTransform>();
    StartTimeline(Duration, _play, TimeLine);
}

void AnimationMove::LateUpdate() {
    // A loop starts again from the reference points' places now.
    if (AdvanceTimeline(FrameDelta(*this), Duration, Loop, _play, TimeLine) && Loop) Play();
    const float c = engine::Clamp01(Curve.Evaluate(TimeLine));
    transform().SetLocalPosition(Value0 + (Value1 - Value0) * c);
}

// ---- AnimationScale

void AnimationScale::OnEnable() {
    if (PlayOnAwake) Play();
}

void AnimationScale::Play() {
    _rectTransform = GetComponent<engine::RectTransform>();
    StartTimeline(Duration, _play, TimeLine);
}

void AnimationScale::LateUpdate() {
    AdvanceTimeline(FrameDelta(*this), Duration, Loop, _play, TimeLine);
    const float s = 1 + Curve.Evaluate(TimeLine) * (EndScale - 1);
    switch (Axis) {
        case AnimationAxis::XY: transform().SetLocalScale({s, s, 1}); break;
        case AnimationAxis::X: transform().SetLocalScale({s, 1, 1}); break;
        case AnimationAxis::Y: transform().SetLocalScale({1, s, 1}); break;
        case AnimationAxis::None: break;
    }
}

// ---- UIAnimator

void UIAnimator::Awake() {
    _rt = GetComponent<engine::RectTransform>();
    _step = Duration > 0 ? (MoveEnd - MoveStart) / Duration : engine::Vec2{};
}

void UIAnimator::LateUpdate() {
    engine::RectTransform* rt = _rt.get();
    if (_direct == 0 || !rt) return;
    const engine::Vec2 target = _direct > 0 ? MoveEnd : MoveStart;
    // No time to slide in: the end point at once (a division by zero would fling the node).
    if (!(Duration > 0)) {
        rt->anchoredPosition = target;
        _direct = 0;
        return;
    }
    const engine::Vec2 d = _step * static_cast<float>(_direct) * FrameDelta(*this);
    if ((target - rt->anchoredPosition).Length() < d.Length()) {
        rt->anchoredPosition = target;
        _direct = 0;
        return;
    }
    rt->anchoredPosition = rt->anchoredPosition + d;
}

// ---- AnimatorUIAlpha

void AnimatorUIAlpha::Awake() {
    _time = -1;
    _cg = GetComponent<engine::CanvasGroup>();
}

void AnimatorUIAlpha::Start() {
    if (PlayOnStart) Play();
}

void AnimatorUIAlpha::Play() {
    _time = 0;
    _speed = Duration > 0 ? 1 / Duration : 0;
}

void AnimatorUIAlpha::LateUpdate() {
    if (_time < 0 || _time >= 1) return;
    _time = std::fmin(_time + FrameDelta(*this) * _speed, 1.0f);
    if (engine::CanvasGroup* cg = _cg.get())
        cg->alpha = Value0 + engine::Clamp01(Curve.Evaluate(_time)) * (Value1 - Value0);
}

// ---- AnimatorUIMove

void AnimatorUIMove::Awake() {
    _rt = GetComponent<engine::RectTransform>();
    _time = 0;
    _speed = Duration > 0 ? 1 / Duration : 0;
}

void AnimatorUIMove::LateUpdate() {
    _time = std::fmin(_time + FrameDelta(*this) * _speed, 1.0f);
    transform().SetLocalPosition(Point0 + (Point1 - Point0) * engine::Clamp01(Curve.Evaluate(_time)));
}

}  // namespace game
