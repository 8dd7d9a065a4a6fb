// Pictures of UI images as GL textures, loaded by content path on first use and kept while the
// renderer lives (a game has a few dozen). Internal to the GL renderer.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine::gl {

struct Texture {
    unsigned id = 0;            // 0: the picture could not be loaded
    int width = 0, height = 0;  // pixels
};

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The content root sprite paths are resolved against; forgets every texture.
    void SetRoot(const std::filesystem::path& root);
    // The texture of a sprite ("ui/button.png"): premultiplied alpha, mipmapped, clamped at the
    // edges. Null when the path is not a picture inside the root, the file is missing or does
    // not decode, or the picture is larger than the GPU's textures; that is logged once per
    // path and not retried.
    const Texture* Get(const std::string& sprite);
    size_t size() const { return textures_.size(); }

private:
    void Clear();

    std::filesystem::path root_;
    std::unordered_map<std::string, Texture> textures_;
};

}  // namespace engine::gl
