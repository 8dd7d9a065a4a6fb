// Files that content names by path but the content loader does not read: the picture of a UI
// image, the clip of a sound. The renderer and the audio output open them; the loader only makes
// sure they are there. A field registered here is checked wherever content is loaded (the game
// and `check-content` alike): a path that is malformed, leaves the content root or names no file
// is a problem at that field ("prefabs/X.json:/prefab/components/1/fields/sprite: ...").
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/reflect.h"

namespace engine {

class Content;

enum class MediaKind { Picture, Sound };

// The file endings each kind accepts (what SDL2_image and libsndfile read).
std::span<const std::string_view> MediaExtensions(MediaKind kind);

// Resolves a media path against the canonical content root. Returns the problem ("'x' is not a
// content path: ...", "ui/x.png: missing file"), or nullopt with `out` set to the file.
std::optional<std::string> ResolveMediaFile(const std::filesystem::path& root, const std::string& path, MediaKind kind,
                                            std::filesystem::path& out);

// One string field of an asset or component type that names a media file (empty = none).
struct MediaField {
    std::string typeName;
    std::string field;
    MediaKind kind = MediaKind::Picture;
    std::function<const std::string*(const Asset&)> ofAsset;          // set for an asset type
    std::function<const std::string*(const Component&)> ofComponent;  // set for a component type
};

//   RegisterMediaField(MediaFieldOf(&Image::sprite, "sprite", MediaKind::Picture));
template <class T>
MediaField MediaFieldOf(std::string T::*member, const char* field, MediaKind kind) {
    MediaField f{T::kTypeName, field, kind, {}, {}};
    if constexpr (std::is_base_of_v<Asset, T>) {
        f.ofAsset = [member](const Asset& a) -> const std::string* {
            auto* t = dynamic_cast<const T*>(&a);
            return t ? &(t->*member) : nullptr;
        };
    } else {
        static_assert(std::is_base_of_v<Component, T>, "a media field belongs to an asset or a component type");
        f.ofComponent = [member](const Component& c) -> const std::string* {
            auto* t = dynamic_cast<const T*>(&c);
            return t ? &(t->*member) : nullptr;
        };
    }
    return f;
}

// Registering the same type and field again does nothing.
void RegisterMediaField(MediaField field);

// Adds the check of every registered media field to `content` (OpenContent does this).
void AddMediaChecks(Content& content);

}  // namespace engine
