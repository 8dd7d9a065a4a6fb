/*
 * Picks the font file for the UI: a regular file under the content directory wins, and the
 * fallback callback runs only when there is none. FindUiFont passes a callback that asks
 * fontconfig, so fontconfig is not loaded at all when the pack has its font. An empty path in the
 * result means that neither source gave one.
 */
#include "engine/platform/ui_font.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace engine {

UiFont ChooseUiFont(const std::filesystem::path& contentDir, const std::function<std::string()>& systemMatch) {
    if (!contentDir.empty()) {
        const std::filesystem::path pack = contentDir / kPackFontFile;
        // With an error_code, a path that cannot be examined counts as no file instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(pack, ec)) return {pack.string(), "content pack"};
    }
    std::string system = systemMatch ? systemMatch() : std::string();
    if (system.empty()) return {};
    return {std::move(system), "fontconfig"};
}

std::string FontconfigMatch(const std::string& pattern) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string path;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat) {
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pat, &result);
        FcChar8* file = nullptr;
        // The string belongs to the matched pattern, so it is copied into path before that pattern
        // is destroyed.
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            path = reinterpret_cast<const char*>(file);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    // SDL_ttf opens TrueType and OpenType files; fontconfig can also answer with bitmap fonts.
    std::error_code ec;
    const std::string ext = std::filesystem::path(path).extension().string();
    if (path.empty() || !std::filesystem::is_regular_file(path, ec) || (ext != ".ttf" && ext != ".otf" && ext != ".ttc")) return {};
    return path;
}

UiFont FindUiFont(const std::filesystem::path& contentDir) {
    return ChooseUiFont(contentDir, [] { return FontconfigMatch("DejaVu Sans"); });
}

}  // namespace engine
