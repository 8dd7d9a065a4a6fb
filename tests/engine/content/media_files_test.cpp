// Files content names but does not read (pictures, sounds): their paths are checked wherever
// content is loaded, and a missing one is reported at its field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_checks.h"
#include "engine/content/content_path.h"
#include "engine/content/media_files.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_types.h"
#include "support.h"

namespace content_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Tests a media path at two stages: its spelling, checked on the string alone against the endings
// of its kind, and the file's existence, checked when a prefab naming it is loaded. A result that
// tests true is a problem whose text can be read, and one that tests false is an accepted path.
// The second test registers a field as a picture, writes a small content root, and sends one
// prefab through both LoadPrefab and CheckAll.
TEST(MediaFiles, PathsFollowTheContentRulesWithTheirOwnEndings) {
    const std::pair<const char*, const char*> bad[] = {
        {"ui/button.json", "it must name a .png, .jpg, .jpeg, .bmp, .tga file"},
        {"../ui/button.png", "leaves the content root"},
        {"/ui/button.png", "absolute paths are not allowed"},
        {"ui\\button.png", "backslashes"},
    };
    for (const auto& [path, expected] : bad) {
        auto problem = CheckContentFilePath(path, MediaExtensions(MediaKind::Picture));
        ASSERT_TRUE(problem) << path;
        EXPECT_THAT(*problem, HasSubstr(expected)) << path;
    }
    // Endings match whatever their case: .PNG is accepted under the .png rule.
    EXPECT_FALSE(CheckContentFilePath("ui/Button.PNG", MediaExtensions(MediaKind::Picture)));
    EXPECT_FALSE(CheckContentFilePath("sounds/click.wav", MediaExtensions(MediaKind::Sound)));
    EXPECT_TRUE(CheckContentFilePath("sounds/click.png", MediaExtensions(MediaKind::Sound)));
}

TEST(MediaFiles, AMissingPictureIsReportedAtItsFieldByTheLoaderAndTheChecker) {
    RegisterUiTypes();
    RegisterMediaField(MediaFieldOf(&Image::sprite, "sprite", MediaKind::Picture));
    // A repeated registration must not report the field twice: the check at the end allows exactly
    // one message.
    RegisterMediaField(MediaFieldOf(&Image::sprite, "sprite", MediaKind::Picture));  // once is enough
    TempDir dir;
    dir.Write("ui/ok.png", "a file is enough for the loader; the renderer decodes it");
    // One sprite exists, one is missing and one is empty. The empty one counts as no picture, so
    // it must add no message.
    dir.Write("prefabs/Panel.json", R"({"prefab": {"name": "Panel", "components": [
        {"type": "Image", "fields": {"sprite": "ui/ok.png"}}],
        "children": [{"name": "Icon", "components": [
            {"type": "Image", "fields": {"sprite": "ui/gone.png"}},
            {"type": "Image", "fields": {"sprite": ""}}]}]}})");
    std::string why;
    auto content = OpenContent(dir.path(), why);
    ASSERT_TRUE(content) << why;
    // The missing file belongs to a child's component, yet the whole prefab fails to load.
    EXPECT_EQ(content->LoadPrefab("prefabs/Panel.json"), nullptr);
    EXPECT_THAT(content->CheckAll(),
                ElementsAre("prefabs/Panel.json:/prefab/children/0/components/0/fields/sprite: ui/gone.png: missing file"));
}

}  // namespace
}  // namespace content_test
