// References never leave the content root: not by spelling, not through symbolic links.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/content/content_path.h"
#include "support.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;

// Tests how the content root is kept closed, from the spelling of a path to where it really leads.
// CheckContentPath judges the string alone, so its cases need no files. The later tests build a
// root in a scratch directory with real files beside it, so a refusal can't be put down to a
// missing file. Failed loads return null and add to the errors of the Content, which the tests
// then read back.
TEST(ContentPaths, MalformedPathsAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "empty content path"},
        {"/etc/passwd.json", "absolute paths are not allowed"},
        {"../x.json", "leaves the content root ('..' segments are not allowed)"},
        {"prefabs/../../x.json", "leaves the content root"},
        {"prefabs/..", "leaves the content root"},
        {"prefabs\\a.json", "backslashes are not allowed"},
        {"prefabs//a.json", "empty path segment"},
        {"./a.json", "'.' segments are not allowed"},
        {"C:/a.json", "drive letters are not allowed"},
        {"a\n.json", "control characters"},
        {"prefabs/a.txt", "it must name a .json file"},
        {"#gun", "a local id"},
    };
    for (const auto& [path, expected] : cases) {
        auto problem = CheckContentPath(path);
        ASSERT_TRUE(problem) << path;
        EXPECT_THAT(*problem, HasSubstr(expected)) << path;
    }
    // The dot rules apply to whole segments: "x..y.json" only contains two dots and ".hidden" only
    // starts with one, so neither is a '.' or '..' segment. Spaces are allowed too.
    for (const char* ok : {"a.json", "prefabs/Units/Archer 1.json", "x..y.json", ".hidden/a.json"})
        EXPECT_FALSE(CheckContentPath(ok)) << ok;
}

TEST(ContentPaths, LoadingAPathThatLeavesTheRootFails) {
    RegisterTypes();
    TempDir dir;
    dir.Write("root/prefabs/a.json", R"({"prefab": {"name": "A"}})");
    dir.Write("outside.json", R"({"prefab": {"name": "Out"}})");
    std::string why;
    // The root is a subdirectory, which leaves outside.json as a readable prefab one level above
    // it.
    auto c = Content::Open(dir.path() / "root", why);
    ASSERT_TRUE(c) << why;
    EXPECT_EQ(c->LoadPrefab("../outside.json"), nullptr);
    EXPECT_EQ(c->LoadPrefab((dir.path() / "outside.json").string()), nullptr);
    // One message per failed load, in the order of the calls. This is an ASSERT because the next
    // lines index into the list.
    ASSERT_EQ(c->errors().size(), 2u);
    EXPECT_THAT(c->errors().messages()[0], HasSubstr("leaves the content root"));
    EXPECT_THAT(c->errors().messages()[1], HasSubstr("absolute paths are not allowed"));
    // Earlier failures don't spoil the Content: a good path still loads through it.
    EXPECT_TRUE(c->LoadPrefab("prefabs/a.json"));
}

TEST(ContentPaths, SymbolicLinksOutOfTheRootAreRefused) {
    RegisterTypes();
    TempDir dir;
    dir.Write("outside/secret.json", R"({"prefab": {"name": "Secret"}})");
    dir.Write("root/prefabs/real.json", R"({"prefab": {"name": "Real"}})");
    // Three references by link: "target" is a linked file outside, "owner" passes through a linked
    // directory, and "targets" holds a link that stays inside. Just the first two may be reported.
    dir.Write("root/prefabs/user.json", R"({"prefab": {"name": "U", "components": [
        {"type": "Spinner", "fields": {"target": "prefabs/link.json", "owner": "links/dir/secret.json",
                                       "targets": ["prefabs/alias.json"]}}]}})");
    namespace fs = std::filesystem;
    // The link's own path is well formed and lies under the root, so the spelling rules pass it.
    // It is found out when the link is resolved.
    fs::create_symlink(dir.path() / "outside/secret.json", dir.path() / "root/prefabs/link.json");
    // The parent must exist first, as create_directory_symlink doesn't create it.
    fs::create_directories(dir.path() / "root/links");
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "root/links/dir");
    // A link that stays inside the root is an ordinary file.
    fs::create_symlink("real.json", dir.path() / "root/prefabs/alias.json");
    std::string why;
    auto c = Content::Open(dir.path() / "root", why);
    ASSERT_TRUE(c) << why;
    EXPECT_EQ(c->LoadPrefab("prefabs/user.json"), nullptr);
    std::string all;
    for (const auto& m : c->errors().messages()) all += m + "\n";
    EXPECT_THAT(all, HasSubstr("prefabs/user.json:/prefab/components/0/fields/target: cannot load prefab "
                               "'prefabs/link.json': it resolves outside the content root"));
    EXPECT_THAT(all, HasSubstr("prefabs/user.json:/prefab/components/0/fields/owner: cannot load prefab "
                               "'links/dir/secret.json': it resolves outside the content root"));
    EXPECT_THAT(all, Not(HasSubstr("alias.json")));
    GameObject* alias = c->LoadPrefab("prefabs/alias.json");
    ASSERT_TRUE(alias);
    // The name comes from real.json, which shows that the link was followed to its file.
    EXPECT_EQ(alias->name, "Real");
    // check-content sees the escaping link too.
    std::string checked;
    for (const auto& m : c->CheckAll()) checked += m + "\n";
    EXPECT_THAT(checked, HasSubstr("prefabs/link.json: cannot load: it resolves outside the content root"));
}

TEST(ContentPaths, OpeningAMissingRootFails) {
    std::string why;
    EXPECT_EQ(Content::Open("/nonexistent/content/root", why), nullptr);
    EXPECT_THAT(why, HasSubstr("/nonexistent/content/root"));
    TempDir dir;
    dir.Write("file.json", "{}");
    // This path exists, so it is refused for being a file, with a message of its own.
    EXPECT_EQ(Content::Open(dir.path() / "file.json", why), nullptr);
    EXPECT_THAT(why, HasSubstr("is not a directory"));
}

}  // namespace
}  // namespace content_test
