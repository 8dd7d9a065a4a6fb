// Haptic requests: which impact each plays, the drop window, the on/off switch and its record.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/services/services.h"
#include "services/vibration_logic.h"
#include "services/vibration_rules.h"
#include "services/vibration_store_logic.h"

using namespace game;
using engine::HapticImpact;

TEST(VibrationRules, OnlyTheStrengthChoosesTheImpact) {
    struct Case {
        VibrationEnum request;
        std::optional<HapticImpact> impact;
    };
    const Case cases[] = {
        {VibrationEnum::None, std::nullopt},           {VibrationEnum::LowShort, HapticImpact::Light},
        {VibrationEnum::LowMiddle, HapticImpact::Light}, {VibrationEnum::LowLong, HapticImpact::Light},
        {VibrationEnum::NormalShort, HapticImpact::Medium}, {VibrationEnum::NormalMiddle, HapticImpact::Medium},
        {VibrationEnum::NormalLong, HapticImpact::Medium},  {VibrationEnum::HighShort, HapticImpact::Heavy},
        {VibrationEnum::HighMiddle, HapticImpact::Heavy},   {VibrationEnum::HighLong, HapticImpact::Heavy},
        {static_cast<VibrationEnum>(12), std::nullopt},     {static_cast<VibrationEnum>(-1), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ImpactFor(c.request), c.impact) << static_cast<int>(c.request);
}

TEST(VibrationRules, TheDropWindowKeepsItsEdgesAsWritten) {
    struct Step {
        float now, volume;
        bool passes;
        float windowEnd;  // after the step
    };
    const float delay = 0.2f;
    const Step steps[] = {
        {0.0f, 1, true, 0.2f},    // the first request always passes the time test
        {0.1f, 1, false, 0.2f},   // 0.1 s later: dropped, the window stays
        {0.2f, 1, true, 0.4f},    // exactly at the window's end: plays
        {0.5f, 0, false, 0.4f},   // off: dropped and the window does not move
        {0.55f, 1, true, 0.75f},  // on again
    };
    float next = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.now);
        EXPECT_EQ(AdmitVibration(next, s.now, s.volume, delay), s.passes);
        EXPECT_FLOAT_EQ(next, s.windowEnd);
    }
}

// The vibration feature in a world, with the engine haptics' device recording what is felt.
class VibrationWorld : public ::testing::Test {
protected:
    engine::Services services = engine::Services::InMemory();
    engine::Services::Scope scope{services};
    engine::World world;
    std::shared_ptr<VibrationSettings> settings = std::make_shared<VibrationSettings>();
    std::vector<HapticImpact> felt;

    engine::MemoryPrefsStore& prefs() { return static_cast<engine::MemoryPrefsStore&>(*services.prefs); }

    void Build() {
        services.haptics->SetDevice([this](HapticImpact i) { felt.push_back(i); });
        engine::GameObject* sys = world.CreateObject("Vibration");
        sys->AddComponent<VibrationSystem>()->settings = settings;
        sys->AddComponent<VibrationLogic>();
        sys->AddComponent<VibrationStoreLogic>();
    }
    void Play(VibrationEnum v) { VibrationSystem::Events().VibrationPlay.Raise(v); }
    void Step(double seconds) { world.Step(seconds); }
};

TEST_F(VibrationWorld, RequestsReachTheHapticsOncePerWindow) {
    Build();
    Play(VibrationEnum::HighLong);
    Play(VibrationEnum::LowShort);  // same moment: dropped
    Step(0.25);
    Play(VibrationEnum::None);      // plays nothing but opens a window
    Play(VibrationEnum::LowShort);
    Step(0.25);
    Play(VibrationEnum::NormalMiddle);
    EXPECT_EQ(felt, (std::vector<HapticImpact>{HapticImpact::Heavy, HapticImpact::Medium}));
}

TEST_F(VibrationWorld, TheSwitchIsHonouredAtOnceAndKeptUnderItsOwnKey) {
    Build();
    EXPECT_FLOAT_EQ(VibrationSystem::Data().CurrentVibrationVolume, 1);
    EXPECT_FALSE(prefs().Get("vibration")) << "nothing is written before the player changes it";
    VibrationSystem::Events().VibrationOff.Raise();
    Play(VibrationEnum::HighLong);
    EXPECT_TRUE(felt.empty());
    Step(1.0 / 60);
    EXPECT_EQ(prefs().Get("vibration").value_or(""), "{\"Volume\":0.0}");

    // The next run starts switched off, and switching on plays and is stored again.
    engine::World next;
    engine::GameObject* sys = next.CreateObject("Vibration");
    sys->AddComponent<VibrationSystem>()->settings = settings;
    sys->AddComponent<VibrationLogic>();
    sys->AddComponent<VibrationStoreLogic>();
    EXPECT_FLOAT_EQ(VibrationSystem::Data().CurrentVibrationVolume, 0);
    VibrationSystem::Events().VibrationOn.Raise();
    VibrationSystem::Events().VibrationPlay.Raise(VibrationEnum::LowLong);
    next.Step(1.0 / 60);
    EXPECT_EQ(felt, std::vector<HapticImpact>{HapticImpact::Light});
    EXPECT_EQ(prefs().Get("vibration").value_or(""), "{\"Volume\":1.0}");
}

TEST_F(VibrationWorld, AStoredRecordThatCannotBeReadGivesTheSettingsValue) {
    struct Case {
        const char* stored;
        float settingsVolume;
        float expected;
    };
    const Case cases[] = {
        {"not json", 1, 1},                // unreadable: the settings' value, the text kept aside
        {"{\"Volume\":\"off\"}", 1, 1},    // a member of the wrong form keeps the default
        {"{\"Volume\":0}", 1, 0},          // a readable record wins
        {"{}", 0, 0},                      // no member: the settings' value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(prefs().Set("vibration", c.stored));
        settings->Volume = c.settingsVolume;
        engine::World w;
        engine::GameObject* sys = w.CreateObject("Vibration");
        sys->AddComponent<VibrationSystem>()->settings = settings;
        sys->AddComponent<VibrationStoreLogic>();
        EXPECT_FLOAT_EQ(VibrationSystem::Data().CurrentVibrationVolume, c.expected);
    }
    EXPECT_EQ(prefs().Get("vibration.corrupt").value_or(""), "not json");
}
