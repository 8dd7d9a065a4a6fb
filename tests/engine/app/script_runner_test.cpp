// Running a script frame by frame: when commands act, what the frame sees, what the trace says.
#include <gtest/gtest.h>

#include "engine/app/script_runner.h"
#include "engine/core/type_record.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace sr_test {
using namespace engine;

// Records what each frame's Update sees of the pointer, and the pause hook.
class Probe : public Component {
    KF_COMPONENT(Probe)
    int updates = 0;
    struct Seen {
        int64_t frame;
        bool pressed, held, released;
        Vec2 pos;
    };
    std::vector<Seen> seen;
    std::vector<std::pair<int64_t, bool>> pauses;
    // Copies the pointer state during the frame, because the input has moved on by the time the
    // test looks. It also counts up the field that the scripts print as Probe.updates, which
    // equals the frame number as long as Update runs once per frame.
    void Update() override {
        ++updates;
        const Input& in = world()->input();
        seen.push_back({world()->frameCount(), in.pointerPressed(), in.pointerHeld(), in.pointerReleased(),
                        in.pointerPosition()});
    }
    // Notes the frame count at the moment of the call. A hook that runs between two steps still
    // sees the number of the frame that ended last.
    void OnApplicationPause(bool p) override { pauses.emplace_back(world()->frameCount(), p); }
};
BOOST_DESCRIBE_STRUCT(Probe, (), (updates))

class ScriptRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterType<Probe>(); }
    void SetUp() override {
        probe = world.CreateObject("Probe")->AddComponent<Probe>();
        // Parses each trace line on arrival, so the tests can look at members by name. The sink
        // captures the fixture.
        Trace::SetSink([this](const std::string& l) { lines.push_back(Json::parse(l)); });
    }
    // The sink is shared by the whole program and points into this fixture, so it must be taken
    // out before the fixture is destroyed.
    void TearDown() override { Trace::SetSink(nullptr); }

    // Runs until quit or `maxFrames`; returns the runner's failures.
    void Run(const std::string& text, int maxFrames = 100) {
        // The parse and the runner are kept as members so that a test can still ask the runner for
        // failures and unreached commands after Run returns.
        parse = ParseScript(text, "t.txt");
        ASSERT_TRUE(parse.ok()) << parse.errors.front();
        runner = std::make_unique<ScriptRunner>(parse.script, world);
        const double dt = 1.0 / 60.0;
        // Quit is looked at between frames, so the frame on which it takes effect still runs to
        // its end.
        for (int i = 0; i < maxFrames && !runner->quitRequested(); ++i) {
            // The runner gets the clock the coming frame will have, not the current one. Input due
            // by then is in place before Step, and AfterFrame lets prints see what that Step
            // changed.
            runner->BeforeFrame(world.time() + dt);
            world.Step(dt);
            runner->AfterFrame();
        }
    }
    std::vector<Json> Of(const std::string& kind) const {
        std::vector<Json> out;
        for (const auto& l : lines)
            if (l["kind"] == kind) out.push_back(l);
        return out;
    }
    // Frames count from 1 and the list from 0, so frame 6 is entry 5. This relies on one entry per
    // frame; at() throws for a frame that did not run.
    const Probe::Seen& At(int64_t frame) const { return probe->seen.at(static_cast<size_t>(frame - 1)); }

    World world;
    Probe* probe = nullptr;
    std::vector<Json> lines;
    ScriptParse parse;
    std::unique_ptr<ScriptRunner> runner;
};

TEST_F(ScriptRun, InputActsOnTheFirstFrameWhoseClockReachesItsTime) {
    Run("at 0 tap 10 20\n"         // frame 1 press, frame 2 release
        "at 0.05 press 30 40\n"    // frame 3 (its clock is 0.04999...)
        "at 0.05 move 31 41\n"     // same frame, after the press: the frame sees the move
        "at 0.1 release\n"         // frame 6
        "at 0.2 quit\n");
    EXPECT_TRUE(At(1).pressed);
    EXPECT_EQ(At(1).pos.x, 10);
    EXPECT_TRUE(At(2).released);
    EXPECT_FALSE(At(2).held);
    EXPECT_TRUE(At(3).pressed);
    EXPECT_EQ(At(3).pos.x, 31);
    EXPECT_EQ(At(3).pos.y, 41);
    // No command falls between the press on frame 3 and the release on frame 6, so the pointer
    // must stay held by itself.
    EXPECT_TRUE(At(5).held);
    EXPECT_FALSE(At(5).released);
    EXPECT_TRUE(At(6).released);
    EXPECT_EQ(world.frameCount(), 12);  // quit ends the run after the frame reaching 0.2
    EXPECT_TRUE(runner->failures().empty());
}

TEST_F(ScriptRun, PrintSeesTheFrameAndCarriesItsClock) {
    Run("at 0.1 print Probe.updates\n"
        "at 0.1 print Probe.name\n"
        "at 0.5 quit\n");
    auto prints = Of("print");
    ASSERT_EQ(prints.size(), 2u);
    // The value 6 shows that the print ran after the sixth Update; before it, the count would be
    // 5. Comparing the whole text also fixes the order of the members and the time, which must
    // come out as 0.1.
    EXPECT_EQ(prints[0].dump(), R"({"frame":6,"time":0.1,"kind":"print","path":"Probe.updates","value":6})");
    EXPECT_EQ(prints[1]["value"], "Probe");
}

TEST_F(ScriptRun, RunTimeFailuresAreErrorLinesAndTheRunGoesOn) {
    Run("at 0.05 press-at Nobody.Point\n"
        "at 0.1 print Probe.nothing\n"
        "at 0.1 print Probe.updates\n"
        "at 0.2 quit\n");
    auto errors = Of("error");
    ASSERT_EQ(errors.size(), 2u);
    // A command that acts before its frame reports on that frame too.
    EXPECT_EQ(errors[0]["frame"], 3);
    // The message is built from the script line, the command name and the text that path resolving
    // gives.
    EXPECT_EQ(errors[0]["msg"], "t.txt:1: press-at: 'Nobody.Point': unknown root 'Nobody' (not a component type or a record)");
    EXPECT_EQ(errors[1]["frame"], 6);
    EXPECT_EQ(errors[1]["msg"], "t.txt:2: print: 'Probe.nothing': no field 'nothing'");
    // The failed print and the good one are due on the same frame, so an error does not hold up
    // the commands behind it.
    EXPECT_EQ(Of("print").size(), 1u);
    EXPECT_EQ(runner->failures().size(), 2u);
    EXPECT_TRUE(runner->quitRequested());
}

TEST_F(ScriptRun, PauseReachesTheHooksBeforeItsFrame) {
    // The second pause and the quit share a time. The pause stands first in the file, so it still
    // reaches the hook.
    Run("at 0.05 pause true\n"
        "at 0.1 pause false\n"
        "at 0.1 quit\n");
    ASSERT_EQ(probe->pauses.size(), 2u);
    EXPECT_EQ(probe->pauses[0], std::make_pair(int64_t{2}, true));   // before frame 3 runs
    EXPECT_EQ(probe->pauses[1], std::make_pair(int64_t{5}, false));  // before frame 6 runs
}

TEST_F(ScriptRun, CommandsBehindQuitOrPastTheEndAreReportedUnreached) {
    // Quit stands before the print with the same time, so file order cuts that print off. The line
    // at 9 s lies far behind the end of the run.
    Run("at 0.1 quit\n"
        "at 0.1 print Probe.updates\n"
        "at 9 print Probe.updates\n");
    EXPECT_TRUE(Of("print").empty());
    auto unreached = runner->Unreached();
    ASSERT_EQ(unreached.size(), 2u);
    EXPECT_EQ(unreached[0], "t.txt:2: print at 0.1 s was not reached");
    EXPECT_EQ(unreached[1], "t.txt:3: print at 9 s was not reached");
    // Finished is not the same as stopped: quit ended this run, but two commands are still
    // waiting.
    EXPECT_FALSE(runner->finished());
}

TEST_F(ScriptRun, LinesOutOfTimeOrderRunAtTheirTimesAndInFileOrderWithinAFrame) {
    // Frame 1 ends at about 0.017 s and frame 2 at about 0.033 s, so the lines at 0.02 and 0.03
    // both fall on frame 2. Quit is written first but acts last, at 0.2 s.
    Run("at 0.2 quit\n"
        "at 0.1 print Probe.updates\n"
        "at 0.03 print Probe.name\n"      // due on frame 2 with the next line,
        "at 0.02 print Probe.updates\n"   // and printed after it: file order
        "at 0.1 move 5 6\n");
    auto prints = Of("print");
    ASSERT_EQ(prints.size(), 3u);
    EXPECT_EQ(prints[0]["frame"], 2);
    EXPECT_EQ(prints[0]["value"], "Probe");
    EXPECT_EQ(prints[1]["frame"], 2);
    EXPECT_EQ(prints[1]["value"], 2);
    EXPECT_EQ(prints[2]["frame"], 6);
    EXPECT_EQ(At(6).pos.x, 5);
    EXPECT_EQ(world.frameCount(), 12);
    EXPECT_TRUE(runner->Unreached().empty());
}

}  // namespace sr_test

// The type records of this file's own components.
KF_TYPE(sr_test::Probe)
