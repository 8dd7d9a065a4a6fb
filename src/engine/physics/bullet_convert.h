// Conversions between engine math and the physics library's (declarations only: the library's
// headers are included by the .cpp files that call these).
#pragma once

#include "engine/core/math.h"

class btVector3;
class btQuaternion;
class btTransform;

namespace engine::physics_detail {

btVector3 ToBt(Vec3 v);
btQuaternion ToBt(Quat q);
btTransform ToBt(Vec3 p, Quat q);
Vec3 FromBt(const btVector3& v);
Quat FromBt(const btQuaternion& q);

}  // namespace engine::physics_detail
