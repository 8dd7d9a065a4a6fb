// The battle's analytics and the social start-up: the wire format of "level_start" and
// "level_finish" to the byte, every event within the limits analytics services impose whatever
// the level facts, each report sent at once; the social SDK given the configured app id, its
// callbacks logged without ever the user's token, and the configuration rule.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/errors.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "levels/levels_system.h"
#include "services/analytics_events.h"
#include "services/analytics_system.h"
#include "services/social_sdk_system.h"
#include "support/trace_capture.h"

using namespace game;
using engine::AnalyticsParams;
using engine::Json;

namespace {

// The limits, as analytics services commonly state them: an event or parameter name is a letter
// then letters, digits or underscores, at most 40 characters; at most 25 parameters; a string
// value at most 100 characters.
std::string LimitProblem(const std::string& name, const AnalyticsParams& params) {
    // Returns true for a name that breaks the rule. The empty test comes first so that n[0] is
    // read only when there is a character, and the casts to unsigned char matter because isalpha
    // and isalnum are undefined for negative char values.
    const auto badName = [](const std::string& n) {
        if (n.empty() || n.size() > 40 || !std::isalpha(static_cast<unsigned char>(n[0]))) return true;
        for (unsigned char c : n)
            if (!std::isalnum(c) && c != '_') return true;
        return false;
    };
    // The first broken limit is returned as text that names the event and the parameter. An empty
    // result means every limit was kept, which is why the caller compares with "".
    if (badName(name)) return "event name " + name;
    if (params.size() > 25) return name + ": " + std::to_string(params.size()) + " parameters";
    for (const auto& [key, value] : params) {
        if (badName(key)) return name + ": parameter name " + key;
        // get_if gives null for a parameter that holds a number, so only strings are measured.
        // size() counts bytes, which is at least as strict as counting characters in UTF-8 text.
        if (const auto* s = std::get_if<std::string>(&value); s && s->size() > 100) return name + ": " + key;
    }
    return {};
}

std::string Line(const char* name, const AnalyticsParams& params) {
    // A local instance holds this one event only, so the line at index 0 is the event just
    // reported. If nothing was sent, at(0) throws and fails the test instead of reading past the
    // end.
    engine::Analytics memory;
    EXPECT_TRUE(memory.Report(name, params).ok);
    EXPECT_TRUE(memory.Flush().ok);
    return memory.Sent().at(0);
}

TEST(AnalyticsEvents, TheWireFormatToTheByte) {
    // The three numbers differ so that a mix-up shows: 3 must come out as level_number and in
    // level_name, 7 as level_count, 1 as level_loop.
    const LevelFacts facts{3, 7, 1};
    EXPECT_EQ(Line(kLevelStartEvent, LevelStartParams(facts)),
              R"({"name":"level_start","params":{"level_number":3,"level_name":"level_3","level_count":7,)"
              R"("level_diff":"easy","level_loop":1,"level_random":0,"level_type":"normal"}})");
    // Both numbers are passed as whole values, yet time must print as 42 and progress as 63.0: the
    // type of the stored parameter decides the text.
    EXPECT_EQ(Line(kLevelFinishEvent, LevelFinishParams(facts, false, 42, 63)),
              R"({"name":"level_finish","params":{"level_number":3,"level_name":"level_3","level_count":7,)"
              R"("level_diff":"easy","level_loop":1,"level_random":0,"level_type":"normal","result":"lose",)"
              R"("time":42,"progress":63.0}})");
    const AnalyticsParams won = LevelFinishParams({1, 1, 1}, true, 0, 100);
    // The index relies on the parameter order: seven level parameters take 0 to 6, then result is
    // 7, time 8 and progress 9. A parameter added before them shifts these numbers, and std::get
    // throws if the type there is another.
    EXPECT_EQ(std::get<std::string>(won[7].second), "win");
    EXPECT_EQ(std::get<double>(won[9].second), 100.0) << "progress stays a float";
}

TEST(AnalyticsEvents, EveryEventKeepsWithinTheLimitsWhateverTheFacts) {
    const LevelFacts extremes[] = {{1, 1, 1}, {0, 0, 0}, {INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MIN},
                                   {-1, 12, 3}};
    for (const auto& f : extremes) {
        SCOPED_TRACE(f.LevelNumber);
        const std::pair<const char*, AnalyticsParams> events[] = {
            {kLevelStartEvent, LevelStartParams(f)},
            {kLevelFinishEvent, LevelFinishParams(f, true, INT_MAX, 100)},
            {kLevelFinishEvent, LevelFinishParams(f, false, INT_MIN, 0)},
        };
        // Each event is checked twice, by the limits written out above and by the engine's own
        // Validate, so the two have to agree that it is acceptable.
        for (const auto& [name, params] : events) {
            EXPECT_EQ(LimitProblem(name, params), "");
            const engine::Status s = engine::Analytics::Validate(name, params);
            EXPECT_TRUE(s.ok) << s.error;
        }
    }
}

TEST(AnalyticsEvents, ElapsedSecondsTruncateTowardZero) {
    // 10 - 3.5 = 6.5 gives 6, and 0 - 2.5 = -2.5 gives -2, where rounding down would give -3.
    // Differences beyond int stop at its ends and NaN gives 0, since converting such doubles
    // directly is undefined in C++.
    const struct {
        double now, start;
        int seconds;
    } cases[] = {{10.0, 3.5, 6}, {3.99, 0, 3}, {1, 1, 0}, {0.5, 1, 0}, {0, 2.5, -2},
                 {1e12, 0, INT_MAX}, {-1e12, 0, INT_MIN}, {std::numeric_limits<double>::quiet_NaN(), 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(ElapsedSeconds(c.now, c.start), c.seconds) << c.now << " - " << c.start;
}

// The components in a world with an in-memory service bundle.
class Services : public ::testing::Test {
protected:
    // A quarter second is exact in binary, so the clock adds up without rounding error and the
    // expected times can be worked out by hand.
    static constexpr double kDt = 0.25;

    // Members are destroyed in reverse order: the world and its components go first, then the
    // scope, then the services that both depend on. Keep this order of declaration.
    engine::Services services;
    std::unique_ptr<engine::Services::Scope> scope;
    engine::World world;

    explicit Services(engine::SocialConfig social = {}) : services(engine::Services::InMemory(std::move(social))) {
        scope = std::make_unique<engine::Services::Scope>(services);
        world.MakeCurrent();
        world.CreateObject("Systems")->AddComponent<LevelsSystem>();
        LevelsData& d = LevelsSystem::Data();
        d.LevelNumber = 2;
        d.LevelCount = 5;
        d.LevelLoop = 1;
    }
    const std::vector<std::string>& Sent() const { return services.analytics->Sent(); }
    // One frame is a world step followed by a social tick, so a start-up begun in the step can
    // complete within the same frame. Tests that need the gap between the two call Step and Tick
    // themselves.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(kDt);
            services.social->Tick();  // as the app loop does after each frame
        }
    }
};

TEST_F(Services, EachBattleEventIsReportedAndSentAtOnce) {
    world.CreateObject("Analytics")->AddComponent<AnalyticsSystem>();
    Frames(2);  // the clock reads 0.5
    LevelsSystem::Data().TimeStart = 0.25f;
    kf_support::TraceCapture trace;
    LevelsSystem::Events().LevelStart.Raise();
    ASSERT_EQ(Sent().size(), 1u) << "sent without waiting for a full buffer";
    EXPECT_EQ(Json::parse(Sent()[0])["name"], "level_start");
    EXPECT_EQ(services.analytics->Pending(), 0u);

    // 16 steps of 0.25 s take the clock from 0.5 to 4.5. With TimeStart at 0.25 the difference is
    // 4.25, which truncates to 4.
    Frames(16);  // 4.5 s on
    LevelsSystem::Data().Progress = 63;
    LevelsSystem::Events().LevelFail.Raise();
    ASSERT_EQ(Sent().size(), 2u);
    const Json lost = Json::parse(Sent()[1]);
    EXPECT_EQ(lost["name"], "level_finish");
    EXPECT_EQ(lost["params"]["result"], "lose");
    EXPECT_EQ(lost["params"]["time"], 4) << "4.25 s since the level finished loading";
    EXPECT_EQ(lost["params"]["progress"], 63.0);

    LevelsSystem::Data().LevelCount = 6;  // the replay
    LevelsSystem::Data().Progress = 100;
    LevelsSystem::Events().LevelComplete.Raise();
    ASSERT_EQ(Sent().size(), 3u);
    const Json won = Json::parse(Sent()[2]);
    EXPECT_EQ(won["params"]["result"], "win");
    EXPECT_EQ(won["params"]["progress"], 100.0);
    EXPECT_EQ(won["params"]["level_name"], "level_2") << "the same level, a higher count";
    EXPECT_EQ(won["params"]["level_count"], 6);
    EXPECT_EQ(trace.Of("analytics").size(), 3u);
    // One debug line per event, naming the level.
    int lines = 0;
    // rfind with position 0 can match only at the start of the line, so it works as a prefix test.
    // The bool it yields with the level check adds 1 per matching line.
    for (const auto& m : trace.Logs()) lines += m.rfind("Analytics Level", 0) == 0 && m.find("level 2") != std::string::npos;
    EXPECT_EQ(lines, 3);
}

TEST_F(Services, NothingIsReportedOnceTheComponentIsGone) {
    auto* a = world.CreateObject("Analytics")->AddComponent<AnalyticsSystem>();
    Frames(1);
    // The frame after Destroy lets the removal take effect before the event is raised. A handler
    // still subscribed at that point would show up as a sent line.
    world.Destroy(&a->gameObject());
    Frames(1);
    LevelsSystem::Events().LevelStart.Raise();
    EXPECT_TRUE(Sent().empty());
}

constexpr const char* kToken = "EAAB-secret-token-0123456789";

class Social : public Services {
protected:
    // The built-in id differs from the one in the settings, so the AppId check shows which of them
    // the SDK was started with.
    Social() : Services(engine::SocialConfig{"built.in", true, kToken}) {}
    std::shared_ptr<SocialSdkSettings> settings = std::make_shared<SocialSdkSettings>();

    SocialSdkSystem* Add() {
        settings->AppId = "keepfire.test";
        auto* s = world.CreateObject("SocialSdk")->AddComponent<SocialSdkSystem>();
        // The settings are attached after AddComponent but before the first step, which is when
        // Init runs.
        s->settings = settings;
        return s;
    }
};

TEST_F(Social, StartsOnceWithTheConfiguredIdAndNeverLogsTheToken) {
    kf_support::TraceCapture trace;
    Add();
    Frames(3);
    // The flag tells whether the game is visible: false has to log "hidden" and true "shown".
    services.social->RaiseHideApp(false);
    services.social->RaiseHideApp(true);
    EXPECT_EQ(services.social->AppId(), "keepfire.test");
    EXPECT_EQ(services.social->AccessToken(), kToken) << "the SDK does hold one";
    const std::vector<std::string> want = {
        "SocialSdk Init: app id keepfire.test",
        "SocialSdk InitComplete: logged in true, initialised true",
        "SocialSdk HideApp: the game is hidden",
        "SocialSdk HideApp: the game is shown",
    };
    // Comparing the whole list checks the order and also that three frames produce a single Init
    // and a single InitComplete.
    EXPECT_EQ(trace.Logs(), want);
    // The complete dumped record is searched, not just the message, so a token placed in any other
    // field would be found too.
    for (const auto& l : trace.lines) EXPECT_EQ(l.dump().find("secret-token"), std::string::npos) << l.dump();
}

TEST_F(Social, ACallbackAfterTheSceneIsGoneDoesNothing) {
    SocialSdkSystem* s = Add();
    // Step is called directly because Frames would also tick, completing the start-up while the
    // component still exists.
    world.Step(kDt);  // Init: completion is due on the next tick
    world.Destroy(&s->gameObject());
    world.Step(kDt);
    kf_support::TraceCapture trace;
    services.social->Tick();
    services.social->RaiseHideApp(true);
    EXPECT_TRUE(trace.Logs().empty());
}

TEST(SocialContent, TheAppIdMustBeGivenAndWellFormed) {
    // 64 characters is the longest id accepted and 65 the first refused. The id with a nul inside
    // is built with an explicit length of 6, as a plain literal would be cut at the nul and pass
    // as "nul".
    const std::pair<std::string, bool> cases[] = {
        {"keepfire.local", true}, {"com.example-app_2", true}, {std::string(64, 'a'), true},
        {"", false}, {std::string(65, 'a'), false}, {"has space", false}, {"semi;colon", false},
        {"\xC3\xA9t\xC3\xA9", false}, {std::string("nul\0id", 6), false},
    };
    for (const auto& [id, ok] : cases) {
        SCOPED_TRACE(id);
        SocialSdkSettings s;
        s.AppId = id;
        engine::ErrorSink errors;
        errors.SetScope("settings/SocialSdk.json", "/fields");
        ValidateSocialSdkSettings(s, errors);
        EXPECT_EQ(errors.empty(), ok);
        if (!ok) {
            EXPECT_NE(errors.messages()[0].find("SocialSdk.json:/fields/AppId"), std::string::npos);
        }
    }
}

}  // namespace
