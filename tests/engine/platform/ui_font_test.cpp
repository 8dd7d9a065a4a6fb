// The UI font: the content pack's, else the system's through fontconfig.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/ui_font.h"

namespace fs = std::filesystem;

// The system lookup is passed in as a callable, so the order of choice is checked with a made-up
// path, whatever fonts the machine has.
TEST(UiFont, ThePacksFontFirstThenTheSystemsThenNone) {
    const auto system = [] { return std::string("/usr/share/fonts/Some.ttf"); };
    const auto none = [] { return std::string(); };
    const fs::path pack = KF_CONTENT_DIR;
    // A real folder of the pack that holds no font at the expected place, so the choice has to
    // move on to the lookup.
    const fs::path noFont = fs::path(KF_CONTENT_DIR) / "scenes";

    auto got = engine::ChooseUiFont(pack, system);
    EXPECT_EQ(got.path, (pack / engine::kPackFontFile).string());
    EXPECT_EQ(got.source, "content pack");
    got = engine::ChooseUiFont(noFont, system);
    EXPECT_EQ(got.path, "/usr/share/fonts/Some.ttf");
    EXPECT_EQ(got.source, "fontconfig");
    // An empty pack path is treated like a pack without a font.
    got = engine::ChooseUiFont({}, system);
    EXPECT_EQ(got.source, "fontconfig");
    got = engine::ChooseUiFont(noFont, none);
    EXPECT_TRUE(got.path.empty());
    EXPECT_TRUE(got.source.empty());
}

TEST(UiFont, FontconfigFindsAFontFileTheTextCanOpen) {
    // setup.sh installs fonts-dejavu-core, so the match is a real TrueType file.
    const std::string path = engine::FontconfigMatch("DejaVu Sans");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
    EXPECT_EQ(fs::path(path).extension(), ".ttf") << path;
    // With no pack at this path the lookup's default must land on the same file as the DejaVu Sans
    // match above.
    const auto got = engine::FindUiFont("/nonexistent/pack");
    EXPECT_EQ(got.path, path);
    EXPECT_EQ(got.source, "fontconfig");
}
