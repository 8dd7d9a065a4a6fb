// Answers CameraEvents.OnInit (raised by nothing; the answer does no work).
#pragma once

#include "services/camera_system.h"

namespace game {

class CameraInitLogic : public engine::Component {
    KF_COMPONENT(CameraInitLogic)
    void Awake() override;
    void OnInit() {}
};
BOOST_DESCRIBE_STRUCT(CameraInitLogic, (), ())

}  // namespace game
