// Extra content checks registered once by type name (the game's "every level has a castle"),
// applied to every Content the app opens: the game run and `check-content` validate alike.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/content/content.h"

namespace engine {

// A check of every loaded asset or component of one type.
struct ContentCheck {
    std::string typeName;
    Content::AssetCheck asset;          // set for an asset type
    Content::ComponentCheck component;  // set for a component type
    std::string loadsScene;             // for a component type: the scene it loads by name
};

// Components of type T load the scene `scene` by name: a pack without scenes/<scene>.json is
// reported wherever one is placed (Content::AddSceneDependency).
template <class T>
ContentCheck LoadsScene(std::string scene) {
    static_assert(std::is_base_of_v<Component, T>, "only components load scenes");
    return ContentCheck{T::kTypeName, {}, {}, std::move(scene)};
}

// The check `fn(const T&, ErrorSink&)` on every T (an asset or a component type); inside it,
// ErrorSink::Error(pointer, message) reports relative to the value's fields.
template <class T, class Fn>
ContentCheck CheckEvery(Fn fn) {
    ContentCheck c{T::kTypeName, {}, {}, {}};
    if constexpr (std::is_base_of_v<Asset, T>) {
        c.asset = [fn](const Asset& a, ErrorSink& e) {
            if (auto* t = dynamic_cast<const T*>(&a)) fn(*t, e);
        };
    } else {
        static_assert(std::is_base_of_v<Component, T>, "a content check is on an asset or a component type");
        c.component = [fn](const Component& k, ErrorSink& e) {
            if (auto* t = dynamic_cast<const T*>(&k)) fn(*t, e);
        };
    }
    return c;
}

void RegisterContentCheck(ContentCheck check);

// Content::Open with every registered check added.
std::unique_ptr<Content> OpenContent(const std::filesystem::path& root, std::string& error);

}  // namespace engine
