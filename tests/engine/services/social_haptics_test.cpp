/*
 * Checks the social, haptics and Services objects without a real platform behind them. Callbacks
 * record what they receive, and the tests call Tick themselves, so completion can be pinned to a
 * given tick. The Services tests check that a Scope makes an instance current and puts the
 * previous one back when it ends, and that opening local services reports a bad data directory.
 */
#include <gtest/gtest.h>

#include "engine/services/haptics.h"
#include "engine/services/services.h"
#include "engine/services/social.h"
#include "support.h"

using engine::HapticImpact;
using svc_test::TraceCapture;

namespace {

TEST(SocialSdk, CompletesOnTheFirstTickAfterInit) {
    engine::SocialSdk sdk({"kf-app-42", true});
    int completed = 0;
    bool initializedInCallback = false;
    std::vector<bool> shown;
    sdk.Tick();  // nothing pending yet
    // The callback reads the state from inside, which shows that the SDK counts as initialized and
    // logged in before it reports completion.
    sdk.Init([&] { ++completed, initializedInCallback = sdk.IsInitialized() && sdk.IsLoggedIn(); },
             [&](bool s) { shown.push_back(s); });
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_FALSE(sdk.IsLoggedIn());
    EXPECT_EQ(sdk.AppId(), "kf-app-42");

    sdk.Tick();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(initializedInCallback);
    sdk.Tick();
    EXPECT_EQ(completed, 1);

    sdk.RaiseHideApp(false);
    sdk.RaiseHideApp(true);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST(SocialSdk, InitFromTheCallbackCompletesOnTheNextTick) {
    engine::SocialSdk sdk;  // not logged in by default
    int completed = 0;
    std::function<void()> again = [&] {
        // Starts a new Init once. That Init, made during the first Tick, must wait for the second,
        // or completed would already be 2 after one Tick.
        if (++completed == 1) sdk.Init(again, nullptr);
    };
    sdk.Init(again, nullptr);
    sdk.Tick();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(sdk.IsLoggedIn());
    sdk.Tick();
    EXPECT_EQ(completed, 2);
    sdk.RaiseHideApp(true);  // no hide-app callback: nothing to call
}

TEST(Haptics, EveryRequestIsTracedAndReachesTheDeviceWhenEnabled) {
    TraceCapture trace;
    engine::Haptics haptics;
    std::vector<HapticImpact> felt;
    haptics.SetDevice([&](HapticImpact i) { felt.push_back(i); });

    EXPECT_TRUE(haptics.Play(HapticImpact::Light));
    EXPECT_TRUE(haptics.Play(HapticImpact::Medium));
    EXPECT_TRUE(haptics.Play(HapticImpact::Heavy));
    haptics.SetEnabled(false);
    EXPECT_FALSE(haptics.Play(HapticImpact::Heavy));
    haptics.SetEnabled(true);
    // A value outside the named impacts is refused and kept from the device, yet still leaves a
    // trace line, marked "unknown".
    EXPECT_FALSE(haptics.Play(static_cast<HapticImpact>(7)));

    EXPECT_EQ(felt, (std::vector<HapticImpact>{HapticImpact::Light, HapticImpact::Medium, HapticImpact::Heavy}));
    std::vector<std::string> lines;
    for (const auto& l : trace.Of("haptic")) lines.push_back(l["request"].dump() + " " + l["played"].dump());
    EXPECT_EQ(lines, (std::vector<std::string>{"\"light\" true", "\"medium\" true", "\"heavy\" true",
                                               "\"heavy\" false", "\"unknown\" false"}));
}

TEST(Services, ScopeInstallsAndRestores) {
    EXPECT_EQ(engine::Services::Current(), nullptr);
    engine::Services outer = engine::Services::InMemory({"outer"});
    engine::Services::Scope a(outer);
    {
        engine::Services inner = engine::Services::InMemory({"inner"});
        // Declared after inner, so destroyed before it: outer is current again by the time inner
        // goes away.
        engine::Services::Scope b(inner);
        ASSERT_EQ(engine::Services::Current(), &inner);
        EXPECT_EQ(engine::Services::Current()->social->AppId(), "inner");
        EXPECT_TRUE(engine::Services::Current()->prefs->Set("k", "v").ok);
    }
    EXPECT_EQ(engine::Services::Current(), &outer);
    EXPECT_EQ(outer.prefs->Get("k"), std::nullopt);
}

TEST(Services, OpenLocalFailsOnAnUnusableDataDirectory) {
    svc_test::TempDir dir;
    svc_test::WriteFile(dir.path() / "prefs.db", "garbage, but maybe someone's progress");
    auto opened = engine::Services::OpenLocal(dir.path());
    EXPECT_FALSE(opened.status.ok);
    EXPECT_EQ(opened.services.prefs, nullptr);

    // The parent still holds the garbage file; a subdirectory that does not exist yet is created
    // and opens normally.
    auto good = engine::Services::OpenLocal(dir.path() / "fresh");
    ASSERT_TRUE(good.status.ok) << good.status.error;
    EXPECT_TRUE(good.services.prefs && good.services.analytics && good.services.social && good.services.haptics);
    EXPECT_EQ(good.services.analytics->FilePath(), dir.path() / "fresh" / "analytics.jsonl");
}

}  // namespace
