/*
 * Checks the string fields that name pictures and sounds. Registered fields sit in one
 * process-wide list, and AddMediaChecks turns each into a validator that fetches the string
 * through the field's accessor and hands it to ResolveMediaFile. A field registered after that
 * call is not checked on that Content.
 */
#include "engine/content/media_files.h"

#include <vector>

#include "engine/content/content.h"
#include "engine/content/content_path.h"

namespace engine {
namespace {

std::vector<MediaField>& Registered() {
    static std::vector<MediaField> fields;
    return fields;
}

}  // namespace

// The arrays are static, so the returned span stays valid after the call.
std::span<const std::string_view> MediaExtensions(MediaKind kind) {
    static constexpr std::string_view kPictures[] = {".png", ".jpg", ".jpeg", ".bmp", ".tga"};
    static constexpr std::string_view kSounds[] = {".wav", ".ogg", ".flac"};
    if (kind == MediaKind::Picture) return kPictures;
    return kSounds;
}

std::optional<std::string> ResolveMediaFile(const std::filesystem::path& root, const std::string& path, MediaKind kind,
                                            std::filesystem::path& out) {
    if (auto bad = CheckContentFilePath(path, MediaExtensions(kind))) return bad;
    std::string why;
    if (ResolveContentPath(root, path, out, why) != PathStatus::Ok) return path + ": " + why;
    return std::nullopt;
}

// Only type and field names are compared: a second registration with another kind is ignored and
// the first one stands.
void RegisterMediaField(MediaField field) {
    for (const MediaField& f : Registered())
        if (f.typeName == field.typeName && f.field == field.field) return;
    Registered().push_back(std::move(field));
}

void AddMediaChecks(Content& content) {
    const std::filesystem::path root = content.root();
    for (const MediaField& f : Registered()) {
        // Everything is captured by value, so the check depends on neither this call's locals nor
        // the registered list.
        auto check = [root, pointer = "/" + f.field, kind = f.kind](const std::string* path, ErrorSink& e) {
            // Null means the accessor was given a value of another type.
            if (!path || path->empty()) return;
            std::filesystem::path file;
            if (auto why = ResolveMediaFile(root, *path, kind, file)) e.Error(pointer, *why);
        };
        if (f.ofAsset)
            content.AddValidator(f.typeName, [check, of = f.ofAsset](const Asset& a, ErrorSink& e) { check(of(a), e); });
        if (f.ofComponent)
            content.AddComponentValidator(f.typeName,
                                          [check, of = f.ofComponent](const Component& c, ErrorSink& e) { check(of(c), e); });
    }
}

}  // namespace engine
