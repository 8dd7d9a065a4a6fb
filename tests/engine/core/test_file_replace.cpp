// Writing an output file beside whatever is at its name: a regular file is replaced whole, and
// anything else (a FIFO, a directory, a device, a symbolic link) is refused and left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/file_replace.h"

namespace fs = std::filesystem;

namespace {

// Runs ReplaceFileContents against real files in a fresh temporary directory and looks at what is
// on disk afterwards. Successful writes are read back as raw bytes through Read. Refusals are
// checked twice, by the error text and by the state of the target and its neighbours. Counting the
// directory's entries shows whether a write left something extra behind.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class FileReplace : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters, so it needs a string it can
        // change, and dir is set from it afterwards.
        std::string pattern = (fs::temp_directory_path() / "kf-replace-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        dir = pattern;
    }
    // Symbolic links are removed as links; what they point to is not followed.
    void TearDown() override { fs::remove_all(dir); }
    // Counts direct entries of any kind, links and the FIFO included, but not what lies inside
    // subfolders.
    size_t Entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }
    fs::path dir;
};

TEST_F(FileReplace, CreatesOrReplacesARegularFileKeepingItsMode) {
    const fs::path f = dir / "out.json";
    std::string error;
    ASSERT_TRUE(engine::ReplaceFileContents(f, "first", error)) << error;
    EXPECT_EQ(Read(f), "first");
    ::chmod(f.c_str(), 0640);
    ASSERT_TRUE(engine::ReplaceFileContents(f, "second", error)) << error;
    EXPECT_EQ(Read(f), "second");
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    // st_mode also holds the file type, so the mask leaves just the permission bits to compare
    // with 0640.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Entries(), 1u);  // no temporary left beside it
}

TEST_F(FileReplace, NeverTouchesAnExistingTmpFile) {
    const fs::path f = dir / "out.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // call below.
    std::ofstream(dir / "out.json.tmp") << "someone's file";
    std::string error;
    ASSERT_TRUE(engine::ReplaceFileContents(f, "dump", error)) << error;
    EXPECT_EQ(Read(dir / "out.json.tmp"), "someone's file");
    EXPECT_EQ(Read(f), "dump");
}

TEST_F(FileReplace, RefusesTargetsThatAreNotRegularFiles) {
    // A plain open of a FIFO for writing waits until a reader comes, so a target like this must be
    // refused without such an open.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "real") << "kept";
    fs::create_symlink(dir / "real", dir / "link");
    // This link points to nothing. Writing through it would create "nowhere", which is checked for
    // at the end.
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    const struct {
        fs::path target;
        const char* says;
    } cases[] = {
        {dir / "fifo", "it is a FIFO"},
        {dir / "folder", "it is a directory"},
        {dir / "link", "it is a symbolic link"},
        {dir / "dangling", "it is a symbolic link"},
        {"/dev/null", "it is a character device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.string());
        std::string error;
        EXPECT_FALSE(engine::ReplaceFileContents(c.target, "x", error));
        EXPECT_NE(error.find("cannot write '" + c.target.string() + "': " + c.says), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(Read(dir / "real"), "kept");
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    // The five entries made above: fifo, folder, real, link and dangling. A sixth would be a
    // leftover.
    EXPECT_EQ(Entries(), 5u);
}

TEST_F(FileReplace, AMissingFolderIsAnErrorNamingTheTarget) {
    std::string error;
    // The parent folder "no" doesn't exist and isn't created for the caller. The message has to
    // give the path asked for, not that of a temporary file.
    EXPECT_FALSE(engine::ReplaceFileContents(dir / "no" / "out.png", "x", error));
    EXPECT_EQ(error, "cannot write '" + (dir / "no" / "out.png").string() + "': No such file or directory");
}

}  // namespace
