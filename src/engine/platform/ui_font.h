// The UI font: the one the content pack ships (fonts/DejaVuSans.ttf), so every install draws
// the same glyphs; where the pack has none (a pack made without it, a damaged install), the
// system's DejaVu Sans, or its sans-serif font, as fontconfig finds it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// Inside a content pack: the font the UI's sizes and layouts were tuned with.
inline constexpr const char* kPackFontFile = "fonts/DejaVuSans.ttf";

struct UiFont {
    std::string path;    // empty when no font was found: text is not drawn
    std::string source;  // "content pack", "fontconfig"; empty when none
};

// The rule: the pack's font when it is a file, else what `systemMatch` answers (a path, or
// empty). An empty contentDir has no pack font.
UiFont ChooseUiFont(const std::filesystem::path& contentDir, const std::function<std::string()>& systemMatch);

// ChooseUiFont with fontconfig's best match for "DejaVu Sans" (fontconfig substitutes a
// sans-serif face when DejaVu is not installed); empty when fontconfig finds no font file.
UiFont FindUiFont(const std::filesystem::path& contentDir);
std::string FontconfigMatch(const std::string& pattern);

}  // namespace engine
