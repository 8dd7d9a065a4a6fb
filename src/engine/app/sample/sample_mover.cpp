#include "engine/app/sample/sample_mover.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/type_record.h"

// The type record of every type this folder registers, built here once.
KF_TYPE(engine::SampleMover)

namespace engine {

void SampleMover::Awake() {
    if (GameObject* t = target.get()) {
        start_ = t->transform().localPosition();
        startRotation_ = t->transform().localRotation();
    }
    if (Button* b = button.get()) {
        // The button may outlive this component: reach it through a handle.
        Ref<SampleMover> self(this);
        b->AddListener([self] {
            if (SampleMover* m = self.get()) m->OnClick();
        });
    }
}

void SampleMover::Start() { Log::Debug("SampleMover ready"); }

void SampleMover::Update() {
    GameObject* t = target.get();
    if (!t) return;
    Transform& tr = t->transform();
    // An accumulated angle, not read back from the rotation: Euler read-back wraps and drifts.
    angle_ = std::fmod(angle_ + direction_ * degreesPerSecond * world()->deltaTime(), 360.0f);
    tr.SetLocalRotation(Quat::AngleAxis(angle_, Vec3::Up()) * startRotation_);
    // A zero or negative period means no bob, since phase stays 0. With a period of 2, time 0.5
    // gives phase 0.25, the top of the sine.
    const float phase = bobPeriod > 0 ? static_cast<float>(world()->time() / bobPeriod) : 0.0f;
    Vec3 p = start_;
    p.y += bobHeight * std::sin(phase * 2.0f * 3.14159265f);
    tr.SetLocalPosition(p);
}

void SampleMover::OnClick() {
    direction_ = -direction_;
    ++clicks;
    if (Text* l = label.get()) l->text = "Clicks: " + std::to_string(clicks);
    Log::Debug("SampleMover click " + std::to_string(clicks));
}

void RegisterAppTypes() { RegisterType<SampleMover>(); }

}  // namespace engine
