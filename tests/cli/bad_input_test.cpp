// The doors of `keepfire run` under bad input: bytes that are not UTF-8, output targets that are
// not regular files, signals, and messages that must stay short and printable.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <tuple>

#include "cli_support.h"
#include "engine/core/json.h"

using namespace cli_test;
using engine::Json;

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Every line of a trace parses and ends in a newline; returns them.
std::vector<Json> ParseTrace(const std::string& text) {
    std::vector<Json> out;
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "the trace ends mid-line";
    for (const auto& l : Lines(text)) {
        EXPECT_TRUE(Json::accept(l)) << l;
        if (Json::accept(l)) out.push_back(Json::parse(l));
    }
    return out;
}

TEST(CliBadInput, BytesThatAreNotUtf8AreTracedAsReplacementCharacters) {
    TempDir dir;
    const std::string bad = "s\xFF\xC3";
    // A script whose own name and whose dump path are not UTF-8; both reach the trace.
    WriteFile(dir.path() / (bad + ".txt"),
              "at 0.1 print SampleMover.Nope\n"
              "at 0.1 dump missing" + bad + "/scene.json\n"
              "at 0.2 print SampleMover.label.text\n");
    const fs::path content = dir.path() / ("content" + bad);
    CopyContent(content);
    Result r = Keepfire({"run", "--headless", "--scene", "Sample", "--seconds", "0.5", "--content", content.string(),
                         "--script", bad + ".txt", "--trace", "-"},
                        dir.path());
    EXPECT_EQ(r.code, 1) << r.err;  // the two failing commands, not an abort
    auto errors = OfKind(ParseTrace(r.out), "error");
    ASSERT_EQ(errors.size(), 2u) << r.out;
    EXPECT_EQ(errors[0]["msg"].get<std::string>().rfind("s" + kReplacement + kReplacement + ".txt:1: print:", 0), 0u);
    EXPECT_NE(errors[1]["msg"].get<std::string>().find("cannot write 'missing"), std::string::npos) << errors[1];
    // Messages on standard error show the bytes instead of sending them.
    EXPECT_NE(r.err.find("s\\xFF\\xC3.txt:1: print"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("\xFF"), std::string::npos);
}

TEST(CliBadInput, DumpAndScreenshotRefuseTargetsThatAreNotRegularFiles) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    fs::create_directories(dir.path() / "folder");
    WriteFile(dir.path() / "real.json", "mine");
    fs::create_symlink("real.json", dir.path() / "link.json");
    WriteFile(dir.path() / "out.json.tmp", "someone else's");
    WriteFile(dir.path() / "s.txt",
              "at 0.1 dump fifo\n"
              "at 0.1 dump folder\n"
              "at 0.1 dump link.json\n"
              "at 0.1 dump out.json\n");
    Result r = Keepfire({"run", "--headless", "--scene", "Sample", "--script", "s.txt"}, dir.path());
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("s.txt:1: dump: cannot write 'fifo': it is a FIFO, not a regular file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("s.txt:2: dump: cannot write 'folder': it is a directory, not a regular file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("s.txt:3: dump: cannot write 'link.json': it is a symbolic link"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Success"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_fifo(dir.path() / "fifo"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.json"));
    EXPECT_EQ(ReadFile(dir.path() / "real.json"), "mine");
    EXPECT_EQ(ReadFile(dir.path() / "out.json.tmp"), "someone else's");
    EXPECT_TRUE(Json::accept(ReadFile(dir.path() / "out.json")));

    Result shot = Keepfire({"run", "--headless", "--scene", "Sample", "--frames", "2", "--screen", "64x64",
                            "--screenshot", "0:fifo", "--screenshot", "0:folder"},
                           dir.path());
    if (shot.code == 1 && shot.err.find("offscreen GL ES 3.0 context") != std::string::npos)
        GTEST_SKIP() << "no offscreen GL on this machine: " << shot.err;
    EXPECT_EQ(shot.code, 1) << shot.err;
    EXPECT_NE(shot.err.find("cannot write 'fifo': it is a FIFO"), std::string::npos) << shot.err;
    EXPECT_NE(shot.err.find("cannot write 'folder': it is a directory"), std::string::npos) << shot.err;
    EXPECT_TRUE(fs::is_fifo(dir.path() / "fifo"));
}

TEST(CliBadInput, SigintAndSigtermStopAtTheEndOfAFrameWithTheTraceWhole) {
    for (auto [sig, code, name] : {std::tuple{SIGINT, 130, "SIGINT"}, std::tuple{SIGTERM, 143, "SIGTERM"}}) {
        SCOPED_TRACE(name);
        TempDir dir;
        Spawned run({"run", "--headless", "--scene", "Sample", "--seconds", "10000000", "--trace", "t.jsonl",
                     "--trace-events"},
                    dir.path());
        // The trace file is opened just before the app starts; a moment later frames are running
        // (a signal during start-up stops the run after its first frame, with the same answer).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(dir.path() / "t.jsonl") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        run.Signal(sig);
        Result r = run.Wait();
        EXPECT_EQ(r.code, code) << r.err;
        EXPECT_NE(r.err.find(std::string("stopped by ") + name + " after frame"), std::string::npos) << r.err;
        auto lines = ParseTrace(ReadFile(dir.path() / "t.jsonl"));
        EXPECT_FALSE(lines.empty());
    }
}

TEST(CliBadInput, MessagesStayShortAndPrintable) {
    TempDir dir;
    // NUL, escape and a megabyte word on script lines.
    WriteFile(dir.path() / "s.txt", std::string("at 1 jum\0p\x1B[2J\n", 15) + "at 1 " + std::string(1 << 20, 'w') + "\n");
    Result r = Keepfire({"run", "--headless", "--script", "s.txt"}, dir.path());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("s.txt:1: unknown command 'jum\\x00p\\x1B[2J'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("s.txt:2: unknown command 'www"), std::string::npos) << r.err.substr(0, 200);
    EXPECT_EQ(r.err.find('\0'), std::string::npos);
    EXPECT_EQ(r.err.find('\x1B'), std::string::npos);
    EXPECT_LT(r.err.size(), 12000u);

    // A path as long as one argument may be.
    const std::string longPath = "/nonexistent/" + std::string(100000, 'p');
    Result p = Keepfire({"run", "--headless", "--script", longPath});
    EXPECT_EQ(p.code, 2);
    EXPECT_NE(p.err.find("bytes]..."), std::string::npos);
    EXPECT_LT(p.err.size(), 12000u);
}

TEST(CliBadInput, AnUnreachableDisplayIsNamedNotAskedAbout) {
    TempDir data;
    Result r = Keepfire({"play", "--data-dir", data.path().string()}, {}, "DISPLAY=:97 WAYLAND_DISPLAY= SDL_VIDEODRIVER=");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("DISPLAY=':97' could not be reached"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("is DISPLAY or WAYLAND_DISPLAY set"), std::string::npos) << r.err;
}

// Outputs that cannot take what is written are failures the run names, never a pass: an empty
// trace name, print lines to a full standard output.
TEST(CliBadInput, OutputsThatCannotBeWrittenExitOneAndSayWhat) {
    TempDir dir;
    Result empty = Keepfire({"run", "--headless", "--scene", "Sample", "--frames", "2", "--trace", ""}, dir.path());
    EXPECT_EQ(empty.code, 1) << empty.err;
    EXPECT_NE(empty.err.find("--trace: cannot open '' for writing"), std::string::npos) << empty.err;

    WriteFile(dir.path() / "p.txt", "at 0.1 print WalletData.Money\n");
    Result full = Keepfire({"run", "--headless", "--frames", "30", "--script", "p.txt"}, dir.path(), {}, "/dev/full");
    EXPECT_EQ(full.code, 1) << full.err;
    EXPECT_NE(full.err.find("writing the print lines to standard output failed: No space left on device"),
              std::string::npos)
        << full.err;
    Result trace = Keepfire({"run", "--headless", "--frames", "30", "--script", "p.txt", "--trace", "-"}, dir.path(),
                            {}, "/dev/full");
    EXPECT_EQ(trace.code, 1) << trace.err;
    EXPECT_NE(trace.err.find("--trace: writing to standard output failed"), std::string::npos) << trace.err;
}

// The analytics file: a FIFO in its place is refused at once (the run ends, exit 1), and a disk
// that takes no more (a file-size limit stands in for it) is named too.
TEST(CliBadInput, AnalyticsThatCannotBeWrittenExitOneAndTheRunEnds) {
    TempDir dir;
    WriteFile(dir.path() / "start.txt", "at 1 click MergeView.ButtonStart\n");
    fs::create_directories(dir.path() / "fifo");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo" / "analytics.jsonl").c_str(), 0600), 0);
    Result fifo = Keepfire({"run", "--headless", "--seconds", "3", "--data-dir", "fifo", "--script", "start.txt"},
                           dir.path());
    EXPECT_EQ(fifo.code, 1) << fifo.err;
    EXPECT_NE(fifo.err.find("analytics: fifo/analytics.jsonl is not a regular file"), std::string::npos) << fifo.err;
    EXPECT_NE(fifo.err.find("1 events lost"), std::string::npos) << fifo.err;

    // 100 blocks of 1 KiB already written: the first event does not fit under `ulimit -f 100`.
    fs::create_directories(dir.path() / "full");
    WriteFile(dir.path() / "full" / "analytics.jsonl", std::string(100 * 1024, 'x'));
    Result full = Keepfire({"run", "--headless", "--seconds", "3", "--data-dir", "full", "--script", "start.txt"},
                           dir.path(), {}, {}, "ulimit -f 100");
    EXPECT_EQ(full.code, 1) << full.err;
    EXPECT_NE(full.err.find("analytics: cannot write full/analytics.jsonl: File too large; 1 events lost"),
              std::string::npos)
        << full.err;
    EXPECT_EQ(fs::file_size(dir.path() / "full" / "analytics.jsonl"), 100u * 1024) << "no partial line is left";
}

// A script is refused past its size limit (devices that never end included), and a file of
// bad lines reports the first twenty and the count.
TEST(CliBadInput, ScriptsAreCappedInSizeAndInReportedLines) {
    for (const char* device : {"/dev/zero", "/dev/urandom"}) {
        Result r = Keepfire({"run", "--headless", "--frames", "2", "--script", device});
        EXPECT_EQ(r.code, 2) << device << ": " << r.err;
        EXPECT_NE(r.err.find(std::string(device) + ": the script file is larger than 4 MiB"), std::string::npos) << r.err;
    }
    TempDir dir;
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "at x quit\n";
    WriteFile(dir.path() / "bad.txt", text);
    Result r = Keepfire({"run", "--headless", "--frames", "2", "--script", "bad.txt"}, dir.path());
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_EQ(Lines(r.err).size(), 21u) << r.err.substr(0, 400);
    EXPECT_NE(r.err.find("bad.txt:20: bad time 'x'"), std::string::npos);
    EXPECT_EQ(r.err.find("bad.txt:21:"), std::string::npos);
    EXPECT_NE(r.err.find("the script has 100000 bad lines (the first 20 are shown); nothing was run"),
              std::string::npos)
        << r.err;
}

// Content: a FIFO in place of a JSON file is refused, not waited on; two features given one
// store key, or an empty key, are content errors naming the files.
TEST(CliBadInput, ContentFifosAndStoreKeysAreContentErrors) {
    TempDir dir;
    const fs::path root = dir.path() / "content";
    CopyContent(root);
    fs::remove(root / "materials" / "Stone.json");
    ASSERT_EQ(::mkfifo((root / "materials" / "Stone.json").c_str(), 0600), 0);
    Result fifo = Keepfire({"check-content", root.string()});
    EXPECT_EQ(fifo.code, 2) << fifo.err;
    EXPECT_NE(fifo.err.find("materials/Stone.json: cannot load: not a regular file"), std::string::npos) << fifo.err;
    fs::remove(root / "materials" / "Stone.json");
    fs::copy_file(fs::path(KF_CONTENT_DIR) / "materials" / "Stone.json", root / "materials" / "Stone.json");

    auto setKey = [&](const char* file, const std::string& from, const std::string& to) {
        std::string text = ReadFile(root / "settings" / file);
        ASSERT_NE(text.find(from), std::string::npos) << file;
        text.replace(text.find(from), from.size(), to);
        WriteFile(root / "settings" / file, text);
    };
    setKey("Wallet.json", "\"StoreName\": \"wallet_data\"", "\"StoreName\": \"level_data\"");
    setKey("Sound.json", "\"StoreName\": \"sound\"", "\"StoreName\": \"\"");
    Result keys = Keepfire({"check-content", root.string()});
    EXPECT_EQ(keys.code, 2) << keys.err;
    EXPECT_NE(keys.err.find("settings/Wallet.json:/fields/StoreName: the store key 'level_data' is already the store "
                            "key of LevelsSettings (settings/Levels.json:/fields/StoreName)"),
              std::string::npos)
        << keys.err;
    EXPECT_NE(keys.err.find("settings/Sound.json:/fields/StoreName: is empty"), std::string::npos) << keys.err;
    // The game refuses the same content before it could overwrite a record.
    Result run = Keepfire({"run", "--headless", "--frames", "2", "--content", root.string()});
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_NE(run.err.find("the store key 'level_data' is already"), std::string::npos) << run.err;
}

}  // namespace
