// The physics layer in one include: colliders, rigid bodies, the world's PhysicsModule with its
// queries, and planes.
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/plane.h"
#include "engine/physics/rigidbody.h"
