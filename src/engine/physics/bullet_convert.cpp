/*
 * Copies vectors, quaternions and placements between engine math and Bullet component by
 * component, x, y, z, w in the same order and units.
 */
#include "engine/physics/bullet_convert.h"

#include <LinearMath/btTransform.h>

namespace engine::physics_detail {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace engine::physics_detail
