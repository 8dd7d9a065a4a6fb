// Templates loaded by name from the content's resource folders (the content library installs
// the loader). Templates live outside any world and are only ever copied.
#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

class Resources {
public:
    using Loader = std::function<GameObject*(const std::string& name)>;
    static void SetLoader(Loader loader);
    // The template named `name`, or null (logged) when there is none.
    static GameObject* Load(const std::string& name);
};

}  // namespace engine
