/*
 * Turns sprite paths into GL textures on demand: a lookup that misses resolves the path under the
 * root, decodes the file, premultiplies it and uploads it with mipmaps. Every path tried leaves
 * one map entry, and an id of zero marks a failure. Lookups fail until a root is set, and setting
 * one drops all entries. The GL context must be current for loading, clearing and destruction.
 */
#include "engine/platform/gl_texture_cache.h"

#include <GLES3/gl3.h>

#include "engine/content/media_files.h"
#include "engine/core/log.h"
#include "engine/platform/image_file.h"

namespace engine::gl {

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [path, t] : textures_)
        if (t.id) glDeleteTextures(1, &t.id);
    textures_.clear();
}

void TextureCache::SetRoot(const std::filesystem::path& root) {
    // Keys do not include the root, so entries kept from the old one would return its pictures or
    // failures. Pointers handed out by Get end here.
    Clear();
    std::error_code ec;
    root_ = std::filesystem::weakly_canonical(root, ec);
    if (ec) root_ = root;
}

const Texture* TextureCache::Get(const std::string& sprite) {
    if (auto it = textures_.find(sprite); it != textures_.end()) return it->second.id ? &it->second : nullptr;
    // The entry goes in before loading, so each early return below leaves id 0 behind. Later
    // insertions keep the reference valid, even when the map rehashes.
    Texture& t = textures_[sprite];  // a failure is remembered too
    auto fail = [&](const std::string& why) -> const Texture* {
        Log::Warn("ui: picture '" + sprite + "' is drawn as its plain colour: " + why);
        return nullptr;
    };
    if (root_.empty()) return fail("the renderer has no content root");
    std::filesystem::path file;
    if (auto why = ResolveMediaFile(root_, sprite, MediaKind::Picture, file)) return fail(*why);
    LoadedImage loaded = LoadImageFile(file);
    if (!loaded.status) return fail(loaded.status.error);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (loaded.image.width > maxSize || loaded.image.height > maxSize)
        return fail(std::to_string(loaded.image.width) + "x" + std::to_string(loaded.image.height) +
                    " is larger than the GPU's textures (" + std::to_string(maxSize) + ")");
    // Done before the mipmaps are built, so that fully transparent texels add no colour to the
    // smaller levels.
    PremultiplyAlpha(loaded.image);

    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, loaded.image.width, loaded.image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 loaded.image.rgba.data());
    // Icons are drawn well below their size on small screens: mipmaps keep them smooth.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.width = loaded.image.width;
    t.height = loaded.image.height;
    return &t;
}

}  // namespace engine::gl
