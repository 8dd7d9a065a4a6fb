// libFuzzer target: the game itself under a player's hands. The input bytes are decoded into a
// timed input script (taps, presses, moves and releases anywhere on the screen, pulls of the aim,
// drags of unit groups between the blue castle's rooms, clicks on the screens' buttons, pauses
// and waits) over a level chosen by the input (its stored progress and money), and the script
// is run on the headless game from the game scene, at the fixed step, for a bounded number of
// frames. Whatever the input:
//   - nothing crashes, hangs or leaks;
//   - no scene load fails (the content is the game's own) and no save fails (the store is in
//     memory);
//   - the wallet never goes below zero;
//   - every trace line dumps as valid JSON;
//   - with KF_FUZZ_BATTLE_REPEAT=1, a second run of the input writes the same trace.
// A script command that fails (a button not on screen, a room point behind the camera) is what
// a player's stray touch is, and not a fault.
//
// Each input starts a new app on the game's content (nothing carries over between inputs, so a
// crash repeats from its input alone). Content root: $KF_FUZZ_CONTENT, else content/ of this
// source tree. Frames: at most $KF_FUZZ_BATTLE_FRAMES (default kDefaultMaxFrames).
//
//   KF_FUZZ_BATTLE_TRACE=1 build/fuzz/fuzz_battle INPUT     the run's trace on standard error
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/headless.h"
#include "engine/app/print_path.h"
#include "engine/app/script.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "game/register_game.h"

namespace {

using Kind = engine::ScriptCommand::Kind;

std::filesystem::path ContentRoot() {
    if (const char* env = std::getenv("KF_FUZZ_CONTENT")) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

constexpr double kDt = 1.0 / 60.0;
constexpr int kScreenW = 1080, kScreenH = 1920;
// 25 game seconds: the merge phase, a few volleys and the red turns between them. Fewer keep an
// input fast (every frame runs the whole game under the sanitizers).
constexpr int64_t kDefaultMaxFrames = 1500;
// Frames run after the script's last command, so its effect is seen (arrows land in about 3 s).
constexpr int64_t kTailFrames = 240;
// Where the aim is pulled from on this screen size (the middle of the battle view).
constexpr int kAimX = 600, kAimY = 900;
// Levels past the authored list repeat its tail: a few more than the list reaches the loop.
constexpr int kMaxLevel = 16;
constexpr int kBlueRooms = 6;

const char* const kButtons[] = {
    "MergeView.ButtonStart",        "MergeView.ButtonAddUnit",       "MergeView.ButtonAddBallista",
    "MergeView.ButtonSetup",        "MergeView.ButtonSetupClose",    "MergeView.ButtonSound",
    "MergeView.ButtonVibration",    "BattleView.ButtomBomb",         "BattleView.ButtomBombAdd",
    "BonusView.ButtonClaim",        "UnitInfoView.ButtonClaim",      "VictoryView.ButtonContinue",
    "DefeatView.ButtonContinue",    "TutorView.ButtonTutorBuy",
};

int64_t g_maxFrames = kDefaultMaxFrames;
// KF_FUZZ_BATTLE_REPEAT=1: every input runs twice and the two traces must be the same.
bool g_repeat = false;
std::vector<std::string> g_trace;

// The decoded script: commands in file order at frames that never go back.
class ScriptBuilder {
public:
    void At(int64_t frame, Kind kind, engine::Vec2 point = {}, std::string arg = {}, bool flag = false) {
        engine::ScriptCommand c;
        c.kind = kind;
        c.time = static_cast<double>(frame) * kDt;
        c.line = static_cast<int>(script_.commands.size()) + 1;
        c.point = point;
        c.arg = std::move(arg);
        c.flag = flag;
        script_.commands.push_back(std::move(c));
        last_ = std::max(last_, frame);
    }
    engine::Script& script() { return script_; }
    int64_t last() const { return last_; }

private:
    engine::Script script_{"fuzz_battle", {}};
    int64_t last_ = 0;
};

// The input read front to back, one field at a time (a byte, or two for a coordinate), so a
// seed is written by hand (fuzz/make_battle_seeds.py) and a mutation changes one action; past
// the end every field reads 0.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    unsigned Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // lo..hi from one byte (two when the range needs them).
    int Range(int lo, int hi) {
        const unsigned span = static_cast<unsigned>(hi - lo) + 1;
        unsigned v = Byte();
        if (span > 256) v = v << 8 | Byte();
        return lo + static_cast<int>(v % span);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

engine::Vec2 AnyPoint(Reader& in) {
    const int x = in.Range(-40, kScreenW + 40);
    return {static_cast<float>(x), static_cast<float>(in.Range(-40, kScreenH + 40))};
}

std::string Room(Reader& in) {
    return "CastleData.BlueCastle.Rooms[" + std::to_string(in.Range(0, kBlueRooms)) + "].UnitPoint";
}

// The actions, by the first byte of each (modulo their count); their fields follow it.
enum Action { kWait, kTap, kPress, kMove, kRelease, kPull, kRoomDrag, kClick, kPause, kActions };

engine::Script Decode(Reader& in) {
    ScriptBuilder b;
    int64_t f = in.Range(1, 90);
    const int64_t lastCommand = g_maxFrames - kTailFrames;
    while (in.more() && f < lastCommand) {
        switch (in.Byte() % kActions) {
            case kWait:  // the battle plays on
                f += in.Range(1, 240);
                break;
            case kTap:
                b.At(f, Kind::Tap, AnyPoint(in));
                f += 2;
                break;
            case kPress:
                b.At(f, Kind::Press, AnyPoint(in));
                break;
            case kMove:
                b.At(f, Kind::Move, AnyPoint(in));
                break;
            case kRelease:
                b.At(f, Kind::Release);
                break;
            case kPull: {  // the aim: pressed (at its middle when the byte is even), dragged in steps, let go
                const bool atAim = in.Byte() % 2 == 0;
                b.At(f, Kind::Press, atAim ? engine::Vec2{kAimX, kAimY} : AnyPoint(in));
                for (int n = in.Range(1, 4); n > 0; --n) {
                    f += in.Range(1, 20);
                    b.At(f, Kind::Move, AnyPoint(in));
                }
                f += in.Range(0, 20);
                b.At(f, Kind::Release);
                break;
            }
            case kRoomDrag: {  // a unit group dragged from one room to another (or to none)
                b.At(f, Kind::PressAt, {}, Room(in));
                const std::string to = Room(in);
                f += in.Range(1, 12);
                b.At(f, Kind::MoveAt, {}, to);
                f += in.Range(1, 12);
                b.At(f, Kind::MoveAt, {}, to);
                f += in.Range(0, 6);
                b.At(f, Kind::Release);
                break;
            }
            case kClick:
                b.At(f, Kind::Click, {}, kButtons[in.Range(0, static_cast<int>(std::size(kButtons)) - 1)]);
                f += 2;
                break;
            default: {  // kPause: the app sent to the background and back
                b.At(f, Kind::Pause, {}, {}, true);
                f += in.Range(0, 30);
                b.At(f, Kind::Pause, {}, {}, false);
                break;
            }
        }
        f += 1;
    }
    return b.script();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    engine::Log::SetConsoleLevel("off");
    // Parsed back, as a reader of the trace would: a line that is not valid JSON is a fault.
    // KF_FUZZ_BATTLE_TRACE=1 also shows the trace on standard error (what an input does).
    static const bool show = std::getenv("KF_FUZZ_BATTLE_TRACE") != nullptr;
    g_repeat = std::getenv("KF_FUZZ_BATTLE_REPEAT") != nullptr;
    engine::Trace::SetSink([](const std::string& line) {
        Check(engine::Json::accept(line));
        if (show) std::fprintf(stderr, "%s\n", line.c_str());
        if (g_repeat) g_trace.push_back(line);
    });
    if (const char* env = std::getenv("KF_FUZZ_BATTLE_FRAMES")) g_maxFrames = std::max<int64_t>(kTailFrames + 1, std::atoll(env));
    return 0;
}

namespace {

// One run of the input on a new app.
void Play(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = ContentRoot();
    Reader in(data, size);
    engine::AppConfig cfg;
    cfg.contentDir = root;
    cfg.scene = "Game";
    cfg.screenWidth = kScreenW;
    cfg.screenHeight = kScreenH;
    cfg.waitForSceneLoads = true;
    // The header: random seed, level, money, bombs.
    cfg.seed = static_cast<uint64_t>(in.Range(1, 8));
    const int level = in.Range(0, kMaxLevel);
    const int money = in.Range(0, 4) * 250;
    const int bombs = in.Range(0, 3);
    engine::Script script = Decode(in);

    // As at the start of a process: lines written before the first frame carry frame 0.
    engine::Trace::SetClock(0, 0);
    auto started = engine::App::Start(cfg);
    if (!started.app) std::abort();  // the game's own content does not start: nothing to fuzz
    engine::App& app = *started.app;
    // Read by the store's load on the first frame, as a returning player's saves are. Level 0:
    // a first run.
    if (level > 0) {
        Check(static_cast<bool>(app.services().prefs->Set(
            "level_data", "{\"LevelNumber\":" + std::to_string(level) + ",\"AmountBombs\":" + std::to_string(bombs) +
                              ",\"TutorStep\":10}")));
        Check(static_cast<bool>(app.services().prefs->Set("wallet_data", "{\"Money\":" + std::to_string(money) + "}")));
    }

    engine::HeadlessOptions ho;
    ho.dt = kDt;
    ho.script = &script;
    int64_t frames = 0;
    for (const auto& c : script.commands) frames = std::max(frames, static_cast<int64_t>(c.time / kDt + 0.5));
    ho.frames = std::min(frames + kTailFrames, g_maxFrames);
    ho.afterFrame = [](engine::App& a) {
        const engine::PathValue money = engine::ResolvePath(a.world(), "WalletData.Money");
        Check(!money.ok || !money.value.is_number() || money.value.get<double>() >= 0);
    };
    const engine::HeadlessResult r = engine::RunHeadless(app, ho);
    Check(r.fatal.empty());
    Check(r.failedSaves == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_trace.clear();
    Play(data, size);
    if (!g_repeat) return 0;
    // The run repeats byte for byte (same content, seed and script), whatever ran before it in
    // this process.
    std::vector<std::string> first = std::move(g_trace);
    g_trace.clear();
    Play(data, size);
    if (first != g_trace) {
        size_t i = 0;
        while (i < first.size() && i < g_trace.size() && first[i] == g_trace[i]) ++i;
        std::fprintf(stderr, "fuzz_battle: the second run differs at trace line %zu:\n  %s\n  %s\n", i + 1,
                     i < first.size() ? first[i].c_str() : "(end)", i < g_trace.size() ? g_trace[i].c_str() : "(end)");
        __builtin_trap();
    }
    return 0;
}
