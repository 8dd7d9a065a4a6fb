// Clears the level's own content before a load: the children of the node the scene names as
// the per-level content (ContentRoot). The level object is never destroyed (the whole game reads
// it through LevelsData.CurrentLevel), and neither are the level's authored parts (its LevelRef
// and the points under it).
#pragma once

#include "levels/levels_system.h"

namespace game {

class LevelClearLogic : public engine::Component {
    KF_COMPONENT(LevelClearLogic)
    // The node whose children are the content of one level; none: nothing to clear.
    engine::Ref<engine::GameObject> ContentRoot;

    // Creation: subscribes LevelClear.
    void Awake() override;
    // The content's children go inactive at once and are destroyed at the end of the frame; a
    // second request in the same frame finds nothing more to do.
    void LevelClear();
};
BOOST_DESCRIBE_STRUCT(LevelClearLogic, (), (ContentRoot))

}  // namespace game
