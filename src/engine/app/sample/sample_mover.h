// The sample scene's one behaviour, so the runner has something real to run before the game
// exists: it spins and bobs its target, and a click on its button reverses the spin, counts the
// click on the label and writes a debug line.
#pragma once

#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace engine {

class SampleMover : public Component {
    KF_COMPONENT(SampleMover)
    Ref<GameObject> target;
    Ref<Button> button;
    Ref<Text> label;
    float degreesPerSecond = 90;  // spin about the world up axis
    float bobHeight = 0.25f;      // world units above and below the start height
    float bobPeriod = 2;          // seconds
    int clicks = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnClick();

private:
    Vec3 start_{};
    Quat startRotation_{};
    float angle_ = 0;
    float direction_ = 1;
};
BOOST_DESCRIBE_STRUCT(SampleMover, (), (target, button, label, degreesPerSecond, bobHeight, bobPeriod, clicks))

// Registers the app's own component types.
void RegisterAppTypes();

}  // namespace engine
