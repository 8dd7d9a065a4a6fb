// Packs that used to pass the loader and then failed or mis-built at run time: a scene a
// component loads by name that is not there, floats past a float's range, and a template root
// named where the game places live objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/content/content.h"
#include "engine/content/json_file.h"
#include "engine/core/world.h"
#include "support.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;

class BadPacks : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        std::string why;
        content = Content::Open(Fixture("good"), why);
        ASSERT_TRUE(content) << why;
    }
    std::unique_ptr<Content> content;
};

// A FIFO (or device) where a content file belongs is refused on the open file, never read: a
// FIFO with no writer would hold a blocking read for ever.
TEST(ContentFiles, AFileThatIsNotRegularIsRefusedWithoutWaiting) {
    kf_support::TempDir dir;
    const auto fifo = dir.path() / "Stone.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& p : {fifo, std::filesystem::path("/dev/zero")}) {
        JsonFile f = ReadJsonFile("materials/Stone.json", p);
        EXPECT_FALSE(f.ok) << p;
        EXPECT_EQ(f.failure, "not a regular file") << p;
        ASSERT_EQ(f.problems.size(), 1u);
        EXPECT_EQ(f.problems[0], "materials/Stone.json: cannot load: not a regular file");
    }
}

TEST_F(BadPacks, ASceneThatAComponentLoadsByNameMustBeInThePack) {
    content->AddSceneDependency("Probe", "Game");
    std::vector<std::string> found = content->CheckAll();
    EXPECT_THAT(found, ::testing::Contains(HasSubstr("scenes/Main.json:/roots/0/components/0: a Probe loads the scene 'Game', but "
                                    "scenes/Game.json is not in the pack")));
    World world;
    EXPECT_FALSE(content->LoadScene("Main", world));
    EXPECT_TRUE(world.roots().empty());

    // The same pack with the scene added passes.
    content->OverrideFile("scenes/Game.json", R"({"scene": "Game", "roots": []})");
    EXPECT_TRUE(content->CheckAll().empty());
}

TEST_F(BadPacks, FloatsPastAFloatsRangeAreReportedWithTheirPointer) {
    content->OverrideFile("prefabs/Huge.json", R"({"prefab": {"name": "H", "position": [0, 1e39, 0],
        "components": [{"type": "Spinner", "fields": {"speed": -1e39, "axis": {"x": 1, "y": 2, "z": 3.5e38}}}]}})");
    EXPECT_EQ(content->LoadPrefab("prefabs/Huge.json"), nullptr);
    const auto& m = content->errors().messages();
    ASSERT_EQ(m.size(), 3u) << ::testing::PrintToString(m);
    EXPECT_THAT(m[0], HasSubstr("prefabs/Huge.json:/prefab/position/1: number out of range"));
    EXPECT_THAT(m[1], HasSubstr("prefabs/Huge.json:/prefab/components/0/fields/speed: number out of range"));
    EXPECT_THAT(m[2], HasSubstr("prefabs/Huge.json:/prefab/components/0/fields/axis/z: number out of range"));
}

// A field that names another prefab's root holds a template, which outlives the world: a copy
// the game places under it goes to the scene root instead, so the world owns it and tears it
// down with everything else (before, it was freed with the template, after the world).
TEST_F(BadPacks, ALiveObjectIsNeverParentedUnderATemplate) {
    GameObject* user = content->LoadPrefab("prefabs/UserA.json");
    ASSERT_TRUE(user);
    GameObject* tmpl = user->GetComponent<Spinner>()->target.get();
    ASSERT_TRUE(tmpl);
    const size_t children = tmpl->children().size();
    {
        World world;
        GameObject* live = world.Instantiate(*user, nullptr);
        GameObject* placed = world.Instantiate(*user, &live->GetComponent<Spinner>()->target->transform());
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->transform().parent(), nullptr);
        EXPECT_EQ(world.roots().size(), 2u);
        GameObject* moved = world.CreateObject("Moved");
        moved->transform().SetParent(&tmpl->transform());
        EXPECT_EQ(moved->transform().parent(), nullptr);
    }
    EXPECT_EQ(tmpl->children().size(), children);
}

}  // namespace
}  // namespace content_test
