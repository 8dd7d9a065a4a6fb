// Keeping the aim readout on screen: the panel floats at an offset from the node placed over the
// aim's anchor, and near a screen edge (the camera framing a castle at the side) it would leave
// the screen; the node is moved just enough to keep the whole panel in view.
#pragma once

#include "engine/core/math.h"

namespace game {

// The anchored position (relative to the root's centre) nearest to `placed` at which a panel
// centred `offset` from it with size `size` lies inside a root of size `rootSize`. A panel
// larger than the root is centred on it along that axis.
engine::Vec2 KeepPanelInside(engine::Vec2 placed, engine::Vec2 offset, engine::Vec2 size, engine::Vec2 rootSize);

}  // namespace game
