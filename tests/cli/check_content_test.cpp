// `keepfire check-content`: every problem of a content pack, with its file and JSON pointer.
#include <gtest/gtest.h>

#include "cli_support.h"

using namespace cli_test;

TEST(CliCheckContent, TheDefaultContentIsClean) {
    Result r = Keepfire({"check-content"});
    EXPECT_EQ(r.code, 0) << r.err;
}

// Breaks two files in one run, so a checker that stopped at the first problem would fail here.
TEST(CliCheckContent, ABrokenCopyNamesEveryFileAndPointer) {
    TempDir dir;
    const fs::path root = dir.path() / "content";
    CopyContent(root);
    const fs::path scene = root / "scenes" / "Sample.json";
    std::string text = ReadFile(scene);
    const std::string from = "\"fieldOfView\": 60";
    // Stops the test if the scene no longer holds this text; otherwise find would give npos and
    // replace would throw.
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "\"fieldOfView\": \"wide\"");
    WriteFile(scene, text);
    // The color has just two numbers; the check below expects the pointer to end at the field,
    // leaving the message's wording open.
    WriteFile(root / "sample" / "Stone.json", "{\"type\": \"Material\", \"fields\": {\"color\": [1, 2]}}\n");

    Result r = Keepfire({"check-content", root.string()});
    EXPECT_EQ(r.code, 2);
    // Indexes in the pointer count from 0: the first component of the first root.
    EXPECT_NE(r.err.find("scenes/Sample.json:/roots/0/components/0/fields/fieldOfView: expected a number"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("sample/Stone.json:/fields/color"), std::string::npos) << r.err;

    // The game refuses the same content before running a frame.
    Result run = Keepfire({"run", "--headless", "--frames", "1", "--scene", "Sample", "--content", root.string()});
    // The run must exit with the same code and pointer as check-content.
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("scenes/Sample.json:/roots/0/components/0/fields/fieldOfView"), std::string::npos) << run.err;
}

// A mesh that cannot be built (an unknown primitive, a triangle past the vertices) is a content
// problem at its field, not a silent hole in the picture.
TEST(CliCheckContent, MeshesThatCannotBeBuiltAreReported) {
    TempDir dir;
    const fs::path root = dir.path() / "content";
    CopyContent(root);
    WriteFile(root / "meshes" / "Box.json", "{\"type\": \"Mesh\", \"fields\": {\"primitive\": \"torus\"}}\n");
    WriteFile(root / "meshes" / "Rock.json",
              "{\"type\": \"Mesh\", \"fields\": {\"vertices\": [[0, 0, 0], [0, 0, 1], [1, 0, 0]], "
              "\"triangles\": [0, 1, 3]}}\n");
    Result r = Keepfire({"check-content", root.string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("meshes/Box.json:/fields/primitive: unknown primitive 'torus'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("meshes/Rock.json:/fields/triangles: triangle index 2 is 3, outside the 3 vertices"),
              std::string::npos)
        << r.err;
}

TEST(CliCheckContent, AMissingFolderIsAUsageError) {
    Result r = Keepfire({"check-content", "/nonexistent/content"});
    EXPECT_EQ(r.code, 2);
    // Broken content exits with 2 as well, so the path in the message is what ties the failure to
    // the folder.
    EXPECT_NE(r.err.find("/nonexistent/content"), std::string::npos) << r.err;
}
