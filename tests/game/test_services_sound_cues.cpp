// Sound cues and music: which cue each moment gives, how a cue finds its preset, the cues raised
// from the features' events and from the merge board's drag, the music of each phase at the stored
// music volume under the sound switch, the `sound` trace lines, and the content rules of the
// sound settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army/merge_system.h"
#include "castle/bomb.h"
#include "castle/castle_system.h"
#include "combat/weapons_system.h"
#include "economy/wallet_system.h"
#include "engine/content/errors.h"
#include "engine/core/json.h"
#include "engine/core/trace.h"
#include "levels/levels_system.h"
#include "services/sound_cue_logic.h"
#include "services/sound_cue_rules.h"
#include "services/sound_music_logic.h"
#include "services/sound_settings_check.h"
#include "services/vibration_system.h"
#include "test_sound_world.h"

using namespace game;
using namespace sound_test;

// The pure rules, without a world. A fired weapon chooses by its type, with the bow's sound as the
// fallback, and a change of money by its sign.
TEST(SoundCueRules, EachMomentGivesItsCue) {
    EXPECT_EQ(FireCue(WeaponType::Building), SoundCue::BoltRelease) << "the ballista";
    EXPECT_EQ(FireCue(WeaponType::Destroy), SoundCue::BowRelease) << "the bow and the bomb sling";
    EXPECT_EQ(FireCue(WeaponType::None), SoundCue::BowRelease);
    EXPECT_EQ(MoneyCue(-20), SoundCue::Buy);
    EXPECT_EQ(MoneyCue(4), SoundCue::Coin);
    // No change, no sound.
    EXPECT_EQ(MoneyCue(0), SoundCue::None);

    // `was` and `now` say whether a group was held in the last frame and is held in this one.
    // Picking up gives Lift whatever the status; on letting go the status decides.
    struct Drag {
        bool was, now;
        MergeStatus status;
        SoundCue cue;
    };
    const Drag drags[] = {
        {false, true, MergeStatus::None, SoundCue::Lift},    // picked up
        {true, true, MergeStatus::Move, SoundCue::None},     // still held over a free room
        {true, false, MergeStatus::Move, SoundCue::Drop},    // set down in a free room
        {true, false, MergeStatus::None, SoundCue::Drop},    // put back home
        {true, false, MergeStatus::Error, SoundCue::Drop},
        {true, false, MergeStatus::Change, SoundCue::Swap},  // two groups change rooms
        {true, false, MergeStatus::Merge, SoundCue::None},   // the merge's own cue plays
        {false, false, MergeStatus::Move, SoundCue::None},   // nothing held at all
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(testing::Message() << d.was << " -> " << d.now << " status " << static_cast<int>(d.status));
        EXPECT_EQ(DragCue(d.was, d.now, d.status), d.cue);
    }

    struct Phase {
        LevelState state;
        MusicTrack track;
    };
    // The tutorial steps share the merge music, and the states from showing the red castle to the
    // end of the arrows share the battle music. Before a level and after the battle there is none.
    const Phase phases[] = {
        {LevelState::None, MusicTrack::None},           {LevelState::BlueMerge, MusicTrack::Merge},
        {LevelState::TutorStep1, MusicTrack::Merge},    {LevelState::TutorStep2, MusicTrack::Merge},
        {LevelState::BlueShowRedCastle, MusicTrack::Battle}, {LevelState::BlueAimProgress, MusicTrack::Battle},
        {LevelState::RedArrowsFly, MusicTrack::Battle}, {LevelState::RedArrowsFlyEnd, MusicTrack::Battle},
        {LevelState::BattleComplete, MusicTrack::None},
    };
    for (const Phase& p : phases) {
        SCOPED_TRACE(static_cast<int>(p.state));
        EXPECT_EQ(MusicFor(p.state), p.track);
    }
    // The preset's volume times the music volume times the sound switch, 0.8 * 0.5 * 1 = 0.4, kept
    // within 0 and 1: a negative switch gives silence and 2 * 1 * 1 gives 1.
    EXPECT_FLOAT_EQ(MusicVolume(0.8f, 0.5f, 1), 0.4f);
    EXPECT_FLOAT_EQ(MusicVolume(0.8f, 0.5f, 0), 0) << "the sound switch silences the music";
    EXPECT_FLOAT_EQ(MusicVolume(0.8f, 3, -1), 0);
    EXPECT_FLOAT_EQ(MusicVolume(2, 1, 1), 1);
}

// When a cue is listed twice the earlier entry wins, so Coin gives a and not c. A cue that is not
// listed gives null, which callers take as silence.
TEST(SoundCueRules, ACueTakesItsFirstEntry) {
    const SoundPresetPtr a = Preset("a"), b = Preset("b"), c = Preset("c");
    const std::vector<SoundCuePreset> cues = {{SoundCue::Coin, a}, {SoundCue::Buy, b}, {SoundCue::Coin, c},
                                              {SoundCue::None, c}};
    EXPECT_EQ(PresetForCue(cues, SoundCue::Coin), a);
    EXPECT_EQ(PresetForCue(cues, SoundCue::Buy), b);
    EXPECT_EQ(PresetForCue(cues, SoundCue::Merge), nullptr);
    EXPECT_EQ(PresetForCue(cues, SoundCue::None), nullptr) << "None is never a cue, even when listed";
}

namespace {

// The trace's `sound` lines while it exists.
struct SoundLines {
    std::vector<engine::Json> lines;
    // The sink holds `this`, so the object must stay where it was made: a copy would leave the
    // sink filling the first one.
    SoundLines() {
        engine::Trace::SetSink([this](const std::string& l) {
            engine::Json j = engine::Json::parse(l);
            // Other kinds of trace lines are dropped, so the tests see sound lines alone, in the
            // order they were written.
            if (j["kind"] == "sound") lines.push_back(j);
        });
    }
    // Taken away before `lines` dies; a later trace line would otherwise write into a dead object.
    ~SoundLines() { engine::Trace::SetSink(nullptr); }
    std::vector<std::string> Presets() const {
        std::vector<std::string> out;
        // Gives texts such as "Buy play": the preset's name, then the action.
        for (const auto& j : lines) out.push_back(j["preset"].get<std::string>() + " " + j["action"].get<std::string>());
        return out;
    }
};

// A world with the sound system plus the features whose events give cues. Tests raise those events
// or change the level's state, then compare what the recording output was told with what the trace
// says.
class SoundCueWorld : public SoundWorld {
protected:
    LevelObject* level = nullptr;
    // A member of this class, so it is destroyed before the base's world, and tearing the world
    // down no longer reaches the sink.
    SoundLines trace;

    void SetUp() override {
        // Filled before BuildAll creates the systems. Trace and clips show the preset's name, not
        // the cue's: Drop plays "Move" and BombBlast plays "Explosion". Victory is left out, and
        // ACueWithoutAPresetPlaysNothing depends on that.
        settings->Cues = {{SoundCue::Buy, Preset("Buy")},       {SoundCue::Coin, Preset("Coin")},
                          {SoundCue::Merge, Preset("Merge")},   {SoundCue::BowRelease, Preset("Bow")},
                          {SoundCue::BoltRelease, Preset("Ballista")}, {SoundCue::Popup, Preset("Popup")},
                          {SoundCue::Lift, Preset("Lift")},     {SoundCue::Drop, Preset("Move")},
                          {SoundCue::Swap, Preset("Swap")},     {SoundCue::BombBlast, Preset("Explosion")}};
        // The last argument makes the music loop. The two volumes differ, so a check on the volume
        // also tells which track is playing.
        settings->MergeMusic = Preset("MusicMerge", 0.8f, 1, 0, 0, true);
        settings->BattleMusic = Preset("MusicBattle", 0.6f, 1, 0, 0, true);
        BuildAll(world);
    }
    // Adds the feature systems and the level first, then the sound system through Build, and last
    // the cue and music logic that listen to them. Called again for a second world, it points
    // `level` and `music` at the new objects.
    void BuildAll(engine::World& w) {
        engine::GameObject* features = w.CreateObject("Systems");
        features->AddComponent<LevelsSystem>();
        features->AddComponent<WalletSystem>();
        features->AddComponent<MergeSystem>();
        features->AddComponent<WeaponsSystem>();
        features->AddComponent<CastleSystem>();
        features->AddComponent<VibrationSystem>();
        level = w.CreateObject("Level")->AddComponent<LevelObject>();
        LevelsSystem::Data().CurrentLevel = level;
        Build(w);
        sys->AddComponent<SoundCueLogic>();
        music = sys->AddComponent<SoundMusicLogic>();
    }
    SoundMusicLogic* music = nullptr;

    // The clips the effect channels were last told to play, in the order the channels appeared.
    std::vector<std::string> Clips() const {
        // One entry for each player, not for each play: a cue played twice appears once, so tests
        // that count repeats read the trace.
        std::vector<std::string> out;
        for (const auto& p : output.players) out.push_back(p->clip);
        return out;
    }
    RecordingOutput::State* MusicPlayer() {
        // The music channel's source is the one whose clip is a music clip.
        for (const auto& p : output.players)
            if (p->clip.rfind("sounds/Music", 0) == 0) return p.get();
        return nullptr;
    }
};

}  // namespace

// One event for each cue, raised in the order of the expected lists. The merge and bonus events
// carry null, so their cues must not need the payload.
TEST_F(SoundCueWorld, TheFeaturesEventsPlayTheirCues) {
    WalletSystem::Events().MoneyChange.Raise(-20);
    WalletSystem::Events().MoneyChange.Raise(4);
    MergeSystem::Events().MergeComplete.Raise(nullptr);
    WeaponPreset bow, ballista;
    bow.WeaponType = WeaponType::Destroy;
    ballista.WeaponType = WeaponType::Building;
    WeaponObject* w = world.CreateObject("Weapon")->AddComponent<WeaponObject>();
    w->Preset = std::make_shared<WeaponPreset>(bow);
    WeaponsSystem::Events().Fire.Raise(w);
    // The same weapon with another preset: the cue follows the type at the moment of firing.
    w->Preset = std::make_shared<WeaponPreset>(ballista);
    WeaponsSystem::Events().Fire.Raise(w);
    WeaponsSystem::Events().Fire.Raise(nullptr);  // no weapon: no sound
    CastleSystem::Events().TakeBonus.Raise(nullptr);
    Bomb* bomb = world.CreateObject("Bomb")->AddComponent<Bomb>();
    bomb->Boom();
    bomb->Boom();  // explodes once

    // Seven players for seven cues. The empty shot and the bomb's second Boom add none, and the
    // trace below confirms that they were not played on an old channel either.
    EXPECT_EQ(Clips(), (std::vector<std::string>{"sounds/Buy.wav", "sounds/Coin.wav", "sounds/Merge.wav",
                                                 "sounds/Bow.wav", "sounds/Ballista.wav", "sounds/Popup.wav",
                                                 "sounds/Explosion.wav"}));
    EXPECT_EQ(trace.Presets(), (std::vector<std::string>{"Buy play", "Coin play", "Merge play", "Bow play",
                                                         "Ballista play", "Popup play", "Explosion play"}));
    // The preset's volume of 1 times the default sound volume of 1.
    EXPECT_EQ(trace.lines[0]["volume"], 1.0);
}

TEST_F(SoundCueWorld, TheMergeBoardLiftsDropsAndSwaps) {
    UnitGroup* group = world.CreateObject("Group")->AddComponent<UnitGroup>();
    MergeData& merge = MergeSystem::Data();
    // One drag as the board reports it: picked up, shown `status` while held, let go.
    auto drag = [&](MergeStatus status) {
        // The frame after this shows a group held where none was before, which gives Lift.
        merge.SelectUnitGroup.Reset(group);
        world.Step(1.0 / 60);
        merge.MergeStatus = status;
        world.Step(1.0 / 60);
        // On the release frame the status already reads None, so the cue has to come from the
        // status seen in the frame before. That is how Change still gives Swap.
        merge.SelectUnitGroup.Reset();
        merge.MergeStatus = MergeStatus::None;  // the board clears both on the release frame
        world.Step(1.0 / 60);
    };
    drag(MergeStatus::Move);
    drag(MergeStatus::Change);
    drag(MergeStatus::None);
    drag(MergeStatus::Merge);
    // Four drags give seven lines: Lift each time, followed by Move, Swap, Move and, for the
    // merge, nothing.
    EXPECT_EQ(trace.Presets(), (std::vector<std::string>{"Lift play", "Move play", "Lift play", "Swap play", "Lift play",
                                                         "Move play", "Lift play"}))
        << "a merge's release is left to the merge's own cue";
}

// Victory has no entry in the fixture's table, and None is never looked up. Neither opens a player
// nor writes a trace line.
TEST_F(SoundCueWorld, ACueWithoutAPresetPlaysNothing) {
    PlaySoundCue(SoundCue::Victory);
    PlaySoundCue(SoundCue::None);
    EXPECT_TRUE(output.players.empty());
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(SoundCueWorld, EachPhaseLoopsItsMusicAtTheMusicVolumeUnderTheSoundSwitch) {
    world.Step(1.0 / 60);
    // The channel is made when music is first needed, not with the component.
    EXPECT_EQ(music->Channel(), nullptr) << "no music before a level is ready";
    level->State = LevelState::BlueMerge;
    world.Step(1.0 / 60);
    // Kept through the whole test: the one channel is used again for each track, so this player
    // shows every change. The count of players at the end confirms it.
    RecordingOutput::State* p = MusicPlayer();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->clip, "sounds/MusicMerge.wav");
    EXPECT_TRUE(p->loop);
    EXPECT_TRUE(p->playing);
    EXPECT_FLOAT_EQ(p->volume, 0.8f * 0.5f) << "the preset's volume times the stored music volume";
    ASSERT_NE(music->Channel(), nullptr);
    EXPECT_EQ(music->Channel()->gameObject().parent(), sys);
    EXPECT_TRUE(data().sounds.empty()) << "the music channel is not a preset's channel";

    ev().SoundValue.Raise(0);  // the settings panel's switch
    // Unlike effect sounds, running music follows the switch at once. It plays on at volume 0, so
    // switching back needs no restart.
    EXPECT_FLOAT_EQ(p->volume, 0) << "silenced at once, while it plays";
    EXPECT_TRUE(p->playing);
    ev().SoundValue.Raise(1);
    EXPECT_FLOAT_EQ(p->volume, 0.4f);

    level->State = LevelState::BlueShowRedCastle;
    world.Step(1.0 / 60);
    EXPECT_EQ(p->clip, "sounds/MusicBattle.wav") << "one channel: the battle's music replaces the merge's";
    EXPECT_FLOAT_EQ(p->volume, 0.6f * 0.5f);
    // Going from one battle state to the next must not start the track again, so the count of
    // plays stays the same.
    const int plays = p->plays;
    level->State = LevelState::BlueAimReady;
    world.Step(1.0 / 60);
    EXPECT_EQ(p->plays, plays) << "the battle's music runs on through the turns";
    level->State = LevelState::BattleComplete;
    world.Step(1.0 / 60);
    EXPECT_FALSE(p->playing) << "the result's jingle plays alone";
    // Passing through None, as between two levels, adds no second stop line; the merge music then
    // starts afresh.
    level->State = LevelState::None;
    world.Step(1.0 / 60);
    level->State = LevelState::BlueMerge;
    world.Step(1.0 / 60);
    EXPECT_EQ(p->clip, "sounds/MusicMerge.wav");
    EXPECT_TRUE(p->playing);
    EXPECT_EQ(output.players.size(), 1u);

    // Each start writes a play and a volume line. The two extra MusicMerge volume lines come from
    // the switch going off and on, and a change of track stops the old one before it plays the
    // new.
    const std::vector<std::string> want = {
        "MusicMerge play",  "MusicMerge volume", "MusicMerge volume", "MusicMerge volume", "MusicMerge stop",
        "MusicBattle play", "MusicBattle volume", "MusicBattle stop", "MusicMerge play", "MusicMerge volume"};
    EXPECT_EQ(trace.Presets(), want);
}

// Music that starts while sound is off does play, at volume 0, so it can be heard as soon as the
// switch comes back: 0.8 * 0.5 * 1 = 0.4.
TEST_F(SoundCueWorld, SwitchedOffTheMusicStartsSilentInTheNextRun) {
    ev().SoundValue.Raise(0);
    world.Step(1.0 / 60);  // the switch is stored

    engine::World next;
    // Moves `level` and `music` over to the second world. The first world never played music, so
    // MusicPlayer finds the new world's player.
    BuildAll(next);
    level->State = LevelState::BlueMerge;
    next.Step(1.0 / 60);
    RecordingOutput::State* p = MusicPlayer();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->playing);
    EXPECT_FLOAT_EQ(p->volume, 0);
    ev().SoundValue.Raise(1);
    EXPECT_FLOAT_EQ(p->volume, 0.4f) << "switched on again: the stored music volume";
}

TEST(SoundSettingsCheck, TheCueTableAndTheMusicAreChecked) {
    struct Case {
        const char* name;
        std::vector<SoundCuePreset> cues;
        bool mergeLoops, battleLoops;
        std::vector<std::string> problems;  // the pointers reported
    };
    const SoundPresetPtr click = Preset("Click");
    // Each case breaks at most one rule and names the place to be reported. Entries are counted
    // from 0, and a cue listed twice is reported at its second entry, /Cues/1/Cue. An empty cue
    // table is no fault.
    const Case cases[] = {
        {"complete", {{SoundCue::Button, click}, {SoundCue::Buy, click}}, true, true, {}},
        {"an entry without a cue", {{SoundCue::None, click}}, true, true, {"/Cues/0/Cue"}},
        {"a cue listed twice", {{SoundCue::Buy, click}, {SoundCue::Buy, click}}, true, true, {"/Cues/1/Cue"}},
        {"an entry without a preset", {{SoundCue::Coin, nullptr}}, true, true, {"/Cues/0/Preset"}},
        {"music that does not loop", {}, false, true, {"/MergeMusic"}},
        {"battle music that does not loop", {}, true, false, {"/BattleMusic"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundSettings s;
        s.Cues = c.cues;
        s.MergeMusic = Preset("MusicMerge", 1, 1, 0, 0, c.mergeLoops);
        s.BattleMusic = Preset("MusicBattle", 1, 1, 0, 0, c.battleLoops);
        engine::ErrorSink errors;
        // Gives the file and the path that every message begins with; the search below puts the
        // same text together.
        errors.SetScope("settings/Sound.json", "/fields");
        ValidateSoundSettings(s, errors);
        // Ends the test on a wrong count, as the loop below reads one message for each expected
        // problem.
        ASSERT_EQ(errors.size(), c.problems.size());
        // The closing colon makes the whole path match, so a message about a longer path does not
        // pass. Messages must come in the order listed.
        for (size_t i = 0; i < c.problems.size(); ++i)
            EXPECT_NE(errors.messages()[i].find("settings/Sound.json:/fields" + c.problems[i] + ":"), std::string::npos)
                << errors.messages()[i];
    }
    SoundSettings none;  // no music at all is allowed: the phases are silent
    engine::ErrorSink errors;
    ValidateSoundSettings(none, errors);
    EXPECT_TRUE(errors.empty());
}
