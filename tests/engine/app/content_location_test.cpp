// Where a run finds its content pack without --content: beside an installed binary, then the
// build tree's link, then the source tree; --content alone when given.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/app/content_location.h"

namespace fs = std::filesystem;
using engine::ChooseContent;
using engine::ContentCandidates;

// Checks how the content folder is picked, in two steps: ContentCandidates lists the possible
// folders in order, and ChooseContent takes the first one that a caller's predicate accepts. The
// predicates here answer from a set or a constant, so the made-up paths need not exist on disk.
// Only the last test looks at real folders, the KF_CONTENT_DIR pack and the one holding the
// running program.
TEST(ContentLocation, TheFirstPackFoundWinsInTheDocumentedOrder) {
    const fs::path exe = "/opt/kf/bin", src = "/src/kf/content";
    const fs::path installed = "/opt/kf/share/keepfire/content", build = "/opt/kf/bin/content";
    struct Case {
        std::set<fs::path> packs;  // the folders that hold a pack
        fs::path chosen;           // empty: none found
        const char* source;
    } cases[] = {
        {{installed, build, src}, installed, "installed"},
        {{build, src}, build, "build tree"},
        {{src}, src, "source tree"},
        {{}, {}, ""},
    };
    const auto candidates = ContentCandidates(std::nullopt, exe, src);
    for (const auto& c : cases) {
        const auto got = ChooseContent(candidates, [&](const fs::path& d) { return c.packs.count(d) > 0; });
        EXPECT_EQ(got.chosen.dir, c.chosen) << c.source;
        EXPECT_EQ(got.chosen.source, c.source);
        if (c.chosen.empty()) {
            // What was looked for, everywhere, and the fix.
            for (const fs::path& p : {installed, build, src}) EXPECT_NE(got.error.find(p.string()), std::string::npos) << got.error;
            EXPECT_NE(got.error.find("--content"), std::string::npos) << got.error;
        } else {
            EXPECT_TRUE(got.error.empty()) << got.error;
        }
    }
}

// The predicate rejects everything, yet the given folder is still chosen: an explicit folder is
// not tested at this point and nothing replaces it.
TEST(ContentLocation, AGivenFolderIsTakenAsItIsEvenWhenEmptyOrMissing) {
    for (const char* given : {"/elsewhere/pack", ""}) {
        const auto candidates = ContentCandidates(std::string(given), "/opt/kf/bin", "/src/kf/content");
        ASSERT_EQ(candidates.size(), 1u) << "no fallback behind an explicit --content";
        const auto got = ChooseContent(candidates, [](const fs::path&) { return false; });
        EXPECT_EQ(got.chosen.dir, fs::path(given));
        EXPECT_EQ(got.chosen.source, "--content");
    }
}

// An empty executable folder removes the installed and build candidates, and an empty source
// folder removes the last one. With an empty list even a predicate that accepts everything has
// nothing to choose, so an error must come back.
TEST(ContentLocation, AnUnknownExecutableFolderLeavesOnlyTheSourceTree) {
    const auto candidates = ContentCandidates(std::nullopt, {}, "/src/kf/content");
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].source, "source tree");
    EXPECT_TRUE(ContentCandidates(std::nullopt, {}, {}).empty());
    EXPECT_NE(ChooseContent({}, [](const fs::path&) { return true; }).error.find("unknown"), std::string::npos);
}

TEST(ContentLocation, APackIsAFolderWithScenesAndTheExecutableFolderIsKnown) {
    EXPECT_TRUE(engine::LooksLikeContentPack(KF_CONTENT_DIR));
    // The scenes folder is part of a pack but not one itself, so pointing one level too deep is
    // rejected.
    EXPECT_FALSE(engine::LooksLikeContentPack(fs::path(KF_CONTENT_DIR) / "scenes"));
    EXPECT_FALSE(engine::LooksLikeContentPack("/nonexistent"));
    const fs::path self = engine::ExecutableDir("ignored");
    // Looks for the test program's own file, so renaming that binary means changing this name too.
    EXPECT_TRUE(fs::exists(self / "test_engine_app")) << self;
}
