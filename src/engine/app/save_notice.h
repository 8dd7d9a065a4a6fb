// Tells the player when progress is not being kept: while writes to the preference store fail
// (the database locked by another program past its busy timeout, a full disk), a line across
// the top of the screen says so, and the log says why once for each spell of failures.
#pragma once

#include "engine/core/object.h"

namespace engine {

class GameObject;
class PrefsStore;
class World;

class SaveNotice {
public:
    // The notice's text, shown while saves fail.
    static constexpr const char* kText = "Progress is not being saved";
    // After every frame: shows the notice while `prefs` reports failing saves (again after a
    // scene change removed it), removes it once a save succeeds. Null prefs: nothing to show.
    void Update(World& world, const PrefsStore* prefs);
    bool shown() const { return static_cast<bool>(node_); }

private:
    Ref<GameObject> node_;
    bool failing_ = false;
};

}  // namespace engine
