// Every kind of content problem is reported with its file and JSON pointer, all of them are
// collected, and none of them crashes the loader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/content.h"
#include "engine/content/object_builder.h"
#include "support.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;

// Loads broken fixture files and made-up texts through Content and looks for the expected message
// among those it collected. The main table is used twice: once to load its files one by one, and
// once to see that CheckAll finds the same problems by going through the pack. Other tests take
// files with several problems, files that pull in broken ones, and nesting past the limits.
// Matching is by substring, and the helpers print the collected messages when one is not found.
enum class Load { Prefab, Asset, Scene };

// One row of the table: what to load, by which call, and a piece of text that one of the messages
// must contain.
struct Case {
    const char* path;  // a scene name for Load::Scene
    Load load;
    const char* expected;
};

// Reports a level list-like problem the way a game validator would.
void AddValidators(Content& c) {
    // The cast relies on the name given here, so this function must be handed assets of that type
    // and no other. Its pointer starts inside the fields: "/names" is reported as "/fields/names"
    // of the asset file.
    c.AddValidator("TestSettings", [](const Asset& a, ErrorSink& e) {
        if (static_cast<const TestSettings&>(a).names.empty()) e.Error("/names", "no names");
    });
    // Works in the same way for a component. "/value" on the first component of a prefab comes out
    // as "/prefab/components/0/fields/value".
    c.AddComponentValidator("Marker", [](const Component& m, ErrorSink& e) {
        if (static_cast<const Marker&>(m).value < 0) e.Error("/value", "must not be negative");
    });
}

// Opens a fixture pack with the test types and validators in place. The ASSERT macros need a
// function that returns void, so a failed open is noted with EXPECT and returned as null, and the
// callers assert on the pointer before they use it.
std::unique_ptr<Content> OpenFixture(const std::string& name) {
    // Runs on each call, many times in one test, so registering the types again must do no harm.
    RegisterTypes();
    std::string why;
    auto c = Content::Open(Fixture(name), why);
    EXPECT_TRUE(c) << why;
    if (c) AddValidators(*c);
    return c;
}

// True if one of the messages contains s somewhere, so an expected text may leave out the file
// name or the end.
bool Contains(const std::vector<std::string>& messages, const std::string& s) {
    return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) { return m.find(s) != std::string::npos; });
}

// Puts each message on its own indented line, starting with a line break, ready to follow "got:"
// in a failure.
std::string Joined(const std::vector<std::string>& messages) {
    std::string s;
    for (const auto& m : messages) s += "\n  " + m;
    return s;
}

// A file may have more than one row when it holds more than one problem, as
// wrong_component_ref.json does. Malformed JSON is placed by line and column, since there is no
// parsed document for a pointer to point into. The cycle is found by loading cycle_a.json but
// reported in cycle_b.json, at the reference that closes the circle.
const Case kCases[] = {
    {"prefabs/malformed.json", Load::Prefab, "prefabs/malformed.json:3:19: malformed JSON: syntax error"},
    {"prefabs/unknown_component.json", Load::Prefab,
     "prefabs/unknown_component.json:/prefab/components/0/type: unknown component type 'Nope'"},
    {"prefabs/not_a_component.json", Load::Prefab,
     "prefabs/not_a_component.json:/prefab/components/0/type: 'TestPalette' is not a component type"},
    {"prefabs/unknown_field.json", Load::Prefab,
     "prefabs/unknown_field.json:/prefab/components/0/fields/sped: unknown field 'sped'"},
    {"prefabs/wrong_value.json", Load::Prefab,
     "prefabs/wrong_value.json:/prefab/components/0/fields/speed: expected a number"},
    {"prefabs/wrong_position.json", Load::Prefab,
     "prefabs/wrong_position.json:/prefab/position: expected an array of 3 numbers"},
    {"prefabs/unknown_id.json", Load::Prefab,
     "prefabs/unknown_id.json:/prefab/components/0/fields/target: unknown local id '#ghost'"},
    {"prefabs/duplicate_id.json", Load::Prefab,
     "prefabs/duplicate_id.json:/prefab/children/0/id: duplicate id 'twin' (already used at /prefab/id)"},
    {"prefabs/wrong_component_ref.json", Load::Prefab,
     "prefabs/wrong_component_ref.json:/prefab/components/0/fields/marker: '#spin' is not a Marker"},
    {"prefabs/wrong_component_ref.json", Load::Prefab,
     "prefabs/wrong_component_ref.json:/prefab/components/0/fields/buddy: object '#plain' has no Spinner"},
    {"prefabs/missing_file.json", Load::Prefab,
     "prefabs/missing_file.json:/prefab/components/0/fields/target: cannot load prefab 'prefabs/nothere.json': "
     "missing file"},
    {"prefabs/escape_dotdot.json", Load::Prefab,
     "prefabs/escape_dotdot.json:/prefab/components/0/fields/target: '../good/prefabs/Shared.json' leaves the "
     "content root"},
    {"prefabs/escape_absolute.json", Load::Prefab,
     "prefabs/escape_absolute.json:/prefab/components/0/fields/settings: '/etc/settings.json' is not a content "
     "path: absolute paths are not allowed"},
    {"prefabs/escape_backslash.json", Load::Prefab,
     "prefabs/escape_backslash.json:/prefab/components/0/fields/target: 'prefabs\\ok.json' is not a content path: "
     "backslashes are not allowed"},
    {"prefabs/wrong_asset_type.json", Load::Prefab,
     "prefabs/wrong_asset_type.json:/prefab/components/0/fields/settings: asset 'assets/palette.json' is a "
     "TestPalette, expected TestSettings"},
    {"prefabs/asset_as_prefab.json", Load::Prefab,
     "prefabs/asset_as_prefab.json:/prefab/components/0/fields/target: cannot load prefab 'assets/palette.json': "
     "it is not a prefab file"},
    {"prefabs/duplicate_member.json", Load::Prefab,
     "prefabs/duplicate_member.json:/prefab/components/0/fields/value: duplicate member 'value'"},
    {"prefabs/unknown_member.json", Load::Prefab, "prefabs/unknown_member.json:/prefab/colour: unknown member 'colour'"},
    {"prefabs/nothere.json", Load::Prefab, "prefabs/nothere.json: cannot load prefab: missing file"},
    {"assets/unknown_type.json", Load::Asset, "assets/unknown_type.json:/type: unknown asset type 'Nope'"},
    {"assets/no_fields_type.json", Load::Asset, "assets/no_fields_type.json:/fields/x: unknown field 'x'"},
    {"assets/cycle_a.json", Load::Asset,
     "assets/cycle_b.json:/fields/next: asset reference cycle: assets/cycle_a.json -> assets/cycle_b.json -> "
     "assets/cycle_a.json"},
    {"assets/empty_names.json", Load::Asset, "assets/empty_names.json:/fields/names: no names"},
    {"Wrong", Load::Scene, "scenes/Wrong.json:/scene: the scene is named 'Other', its file name says 'Wrong'"},
    {"Nope", Load::Scene, "scenes/Nope.json: cannot load scene 'Nope': missing file"},
};

TEST(ContentErrors, EachFixtureReportsItsProblemWithFileAndPointer) {
    for (const Case& c : kCases) {
        // Opened anew for each case, so that a message or a loaded file left by one case cannot
        // make another pass.
        auto content = OpenFixture("errors");
        ASSERT_TRUE(content);
        World world;
        bool loaded = false;
        // Prefabs and assets come back as pointers, null on failure, while a scene is built into
        // the world and answers with a bool. All three are brought down to one flag.
        switch (c.load) {
            case Load::Prefab: loaded = content->LoadPrefab(c.path) != nullptr; break;
            case Load::Asset: loaded = content->LoadAsset(c.path) != nullptr; break;
            case Load::Scene: loaded = content->LoadScene(c.path, world); break;
        }
        const auto& messages = content->errors().messages();
        EXPECT_FALSE(loaded) << c.path;
        EXPECT_TRUE(Contains(messages, c.expected)) << c.path << ": expected\n  " << c.expected << "\ngot:" << Joined(messages);
        // Matters for the scene cases: a load that fails must not leave some of its objects
        // behind. Prefab and asset loads are not given the world.
        EXPECT_TRUE(world.roots().empty()) << c.path;
    }
}

TEST(ContentErrors, CheckAllListsEveryProblemOnce) {
    auto content = OpenFixture("errors");
    ASSERT_TRUE(content);
    std::vector<std::string> found = content->CheckAll();
    for (const Case& c : kCases) {
        // These two rows ask for files that do not exist, and CheckAll is not given names to look
        // for. The test is on the row's path, not its message, so missing_file.json is still
        // checked although its message mentions nothere.json.
        if (std::string(c.path).find("nothere") != std::string::npos || std::string(c.path) == "Nope") continue;
        EXPECT_TRUE(Contains(found, c.expected)) << "missing: " << c.expected << "\ngot:" << Joined(found);
    }
    EXPECT_TRUE(Contains(found, "misc.json: not a content file"));
    // A file pulled in by another one and also checked on its own is reported once.
    auto sorted = found;
    // Sorting puts equal messages side by side, where adjacent_find can see them. It works on a
    // copy.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << Joined(found);
    // Files without problems add nothing.
    EXPECT_FALSE(Contains(found, "prefabs/ok.json")) << Joined(found);
    // The colon picks out messages about palette.json itself. Others mention the file as a
    // reference, but there a quote mark follows the name, as in "cannot load prefab
    // 'assets/palette.json': ".
    EXPECT_FALSE(Contains(found, "assets/palette.json:")) << Joined(found);
}

TEST(ContentErrors, CheckAllOfAGoodPackIsEmpty) {
    auto content = OpenFixture("good");
    ASSERT_TRUE(content);
    // OpenFixture adds the validators here too, so the good pack has to satisfy them as well as
    // the loader.
    EXPECT_THAT(content->CheckAll(), ::testing::IsEmpty());
}

TEST(ContentErrors, AllProblemsOfAFileAreCollected) {
    auto content = OpenFixture("errors");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->LoadPrefab("prefabs/many.json"), nullptr);
    const auto& m = content->errors().messages();
    // The five problems lie in the fields of one component, in the type of the next and in a child
    // object. Finding them together shows that the loader carries on after a bad field, past an
    // unknown component and down into the children.
    for (const char* e : {"prefabs/many.json:/prefab/components/0/fields/speed: expected a number",
                          "prefabs/many.json:/prefab/components/0/fields/target: unknown local id '#nobody'",
                          "prefabs/many.json:/prefab/components/0/fields/sped: unknown field 'sped'",
                          "prefabs/many.json:/prefab/components/1/type: unknown component type 'Gone'",
                          "prefabs/many.json:/prefab/children/0/name: expected a string"})
        EXPECT_TRUE(Contains(m, e)) << e << Joined(m);
}

TEST(ContentErrors, ProblemsOfPulledInFilesAreReportedAndFailTheLoad) {
    auto content = OpenFixture("errors");
    ASSERT_TRUE(content);
    // The problem is in unknown_field.json, which this prefab pulls in. The message names the file
    // that holds the mistake, yet the prefab that uses it must fail too.
    EXPECT_EQ(content->LoadPrefab("prefabs/uses_broken.json"), nullptr);
    const auto& m = content->errors().messages();
    EXPECT_TRUE(Contains(m, "prefabs/unknown_field.json:/prefab/components/0/fields/sped: unknown field")) << Joined(m);
    // Asking again reports that it is broken rather than handing out the template.
    size_t before = m.size();
    EXPECT_EQ(content->LoadPrefab("prefabs/uses_broken.json"), nullptr);
    // Exactly one message is added. The second load says that the prefab has problems and does not
    // list the old ones again, so the count must be taken before it.
    EXPECT_EQ(content->errors().size(), before + 1);
    EXPECT_THAT(content->errors().messages().back(), HasSubstr("prefabs/uses_broken.json: the prefab has problems"));
}

// Writes a prefab with depth objects nested through their children and an empty object at the
// bottom, so depth 2 gives three objects in a row. The second loop closes in reverse what the
// first one opened, which keeps the JSON well formed.
std::string DeepChildren(int depth) {
    std::string s = "{\"prefab\": ";
    for (int i = 0; i < depth; ++i) s += "{\"name\": \"n\", \"children\": [";
    s += "{}";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s + "}";
}

TEST(ContentErrors, GarbageIsReportedNeverCrashes) {
    // Each pair is the text of the file and a piece of the message it must cause. The second text
    // is 23 characters long and stops in the middle of an object, so the error is placed at column
    // 24, just past the end. The deep case takes its size from kMaxDepth but spells out 128 in the
    // message, so both have to change together.
    const std::pair<std::string, std::string> cases[] = {
        {"", "prefabs/g.json:1:1: malformed JSON"},
        {"{\"prefab\": {\"name\": \"x\"", "prefabs/g.json:1:24: malformed JSON"},
        {"\xff", "prefabs/g.json:1:1: malformed JSON"},
        {"null", "prefabs/g.json: cannot load prefab: it is not a prefab file"},
        {"[1, 2]", "it is not a prefab file"},
        {"{\"type\": \"TestPalette\"}", "it is not a prefab file (expected {\"prefab\": {...}}; it holds an asset)"},
        {"{\"prefab\": 5}", "prefabs/g.json:/prefab: expected an object"},
        {"{\"prefab\": {}, \"extra\": 1}", "prefabs/g.json:/extra: unknown member 'extra'"},
        {"{\"prefab\": {\"children\": 3}}", "prefabs/g.json:/prefab/children: expected an array of objects"},
        {"{\"prefab\": {\"children\": [[]]}}", "prefabs/g.json:/prefab/children/0: expected an object"},
        {"{\"prefab\": {\"components\": [1]}}", "prefabs/g.json:/prefab/components/0: expected an object"},
        {"{\"prefab\": {\"components\": [{\"type\": 5}]}}", "/prefab/components/0/type: expected a string"},
        {"{\"prefab\": {\"components\": [{\"fields\": {}}]}}", "/prefab/components/0: missing member 'type'"},
        {"{\"prefab\": {\"components\": [{\"type\": \"Stats\"}]}}", "'Stats' is not a component type"},
        {"{\"prefab\": {\"components\": [{\"type\": \"Marker\", \"fields\": 3}]}}",
         "/prefab/components/0/fields: expected an object"},
        {"{\"prefab\": {\"components\": [{\"type\": \"Marker\", \"enabled\": 1}]}}",
         "/prefab/components/0/enabled: expected a boolean"},
        {"{\"prefab\": {\"components\": [{\"type\": \"Marker\", \"fields\": {\"value\": -1}}]}}",
         "prefabs/g.json:/prefab/components/0/fields/value: must not be negative"},
        {"{\"prefab\": {\"id\": \"#a\"}}", "/prefab/id: write the id without '#'"},
        {"{\"prefab\": {\"id\": 3}}", "/prefab/id: expected a non-empty string"},
        {"{\"prefab\": {\"active\": \"yes\"}}", "/prefab/active: expected a boolean"},
        {"{\"prefab\": {\"rotation\": {\"x\": 1}}}", "/prefab/rotation: expected a number member 'y'"},
        {"{\"prefab\": {\"components\": [{\"type\": \"Spinner\", \"fields\": {\"target\": \"Gun\"}}]}}",
         "'Gun' is not a content path: it must name a .json file (a local reference is written '#id')"},
        {"{\"prefab\": {\"components\": [{\"type\": \"Spinner\", \"fields\": {\"settings\": \"#x\"}}]}}",
         "'#x' is not a content path: a local id"},
        {"{\"prefab\": {\"components\": [{\"type\": \"Spinner\", \"fields\": {\"target\": 4}}]}}",
         "expected a reference string"},
        {"{\"prefab\": {\"components\": [{\"type\": \"Spinner\", \"fields\": {\"target\": \"prefabs/g.json\", "
         "\"settings\": \"prefabs/g.json\"}}]}}",
         "/prefab/components/0/fields/settings: cannot load asset 'prefabs/g.json': it is not an asset file"},
        {DeepChildren(ObjectBuilder::kMaxDepth + 5), "nested deeper than 128 levels"},
    };
    for (const auto& [text, expected] : cases) {
        auto content = OpenFixture("errors");
        ASSERT_TRUE(content);
        // Gives the pack this text under the name prefabs/g.json. A case that refers to
        // prefabs/g.json therefore refers to itself, which is how the same file is asked for as a
        // prefab and as an asset.
        content->OverrideFile("prefabs/g.json", text);
        EXPECT_EQ(content->LoadPrefab("prefabs/g.json"), nullptr) << text;
        EXPECT_TRUE(Contains(content->errors().messages(), expected))
            << text.substr(0, 80) << "\nexpected: " << expected << "\ngot:" << Joined(content->errors().messages());
    }
}

TEST(ContentErrors, OverlongReferenceChainsAreCutOff) {
    auto content = OpenFixture("good");
    ASSERT_TRUE(content);
    // Ten files more than the limit, so the chain is cut off well before its end. The message
    // below spells out 64, so it has to follow if kMaxNesting changes.
    const int n = Content::kMaxNesting + 10;
    // File 0 refers to file 1, file 1 to file 2, and so on up to file n. Each one is a valid
    // prefab with a Spinner whose target is the next file.
    for (int i = 0; i < n; ++i)
        content->OverrideFile("chain/" + std::to_string(i) + ".json",
                              R"({"prefab": {"components": [{"type": "Spinner", "fields": {"target": "chain/)" +
                                  std::to_string(i + 1) + R"(.json"}}]}})");
    // The last file is a plain prefab without references. The chain has neither a gap nor a
    // circle, so its length is the one reason left for the load to fail.
    content->OverrideFile("chain/" + std::to_string(n) + ".json", R"({"prefab": {}})");
    // Loading the first file makes the loader follow the references one inside the other, which is
    // the nesting that the limit counts.
    EXPECT_EQ(content->LoadPrefab("chain/0.json"), nullptr);
    EXPECT_TRUE(Contains(content->errors().messages(), "references nest deeper than 64 files"))
        << Joined(content->errors().messages());
}

}  // namespace
}  // namespace content_test
