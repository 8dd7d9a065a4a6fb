// The scene as JSON, for the script's `dump FILE`: every root in order, each object with its
// name, active flags, local placement, components (type and reflected fields in print form) and
// children. References print as type and path, so a dump stays small and diffs well.
#pragma once

#include <string>

#include "engine/core/json.h"
#include "engine/services/status.h"

namespace engine {

class World;
class GameObject;

Json DumpObject(const GameObject& g);
Json DumpScene(const World& world);
// Writes DumpScene as indented JSON through ReplaceFileContents: a failed write never leaves a
// half-written dump, and a target that is not a regular file (a directory, a FIFO, a device, a
// symbolic link) is refused.
Status WriteSceneDump(const World& world, const std::string& file);

}  // namespace engine
