// The store: one entry retired per frame, completion reports, unreadable text kept aside, and
// failed writes reported as errors.
#include "test_game_flow_world.h"

#include "core/tools.h"
#include "engine/core/type_record.h"

using namespace game;
using kf_test::GameFlowWorld;

namespace {
// Drives the store through its events and checks four things: the per-type status map, the report
// of finished saves, the text left in the preferences and the error lines in the trace. Tests that
// build the store alone raise requests themselves and run frames to retire entries, while those
// that build the scene let the boot load and save the real records. The order of set-up matters:
// stored text has to be in the preferences before the load that reads it, and failing writes have
// to be switched on before the save they should hit.
struct Probe {
    KF_RECORD(Probe)
    int A = 0;
    std::string B;
};
// The described names are the keys of the stored text, as in {"A":1,"B":""}, so a member added to
// Probe has to be listed here too or reflection does not see it.
BOOST_DESCRIBE_STRUCT(Probe, (), (A, B))
}  // namespace

class StoreTest : public GameFlowWorld {
protected:
    // Only the store, no record owners.
    void BuildStoreOnly() {
        systems = world.CreateObject("Systems");
        systems->AddComponent<StoreSystem>();
        logic = world.CreateObject("Logic");
        logic->AddComponent<StoreLogic>();
        // Both handlers are attached before a test raises its first request, so a report on the
        // very first frame is still caught.
        StoreSystem::Events().StoreDataLoaded += [this] { storeLoadedFrame = world.frameCount(); };
        StoreSystem::Events().StoreDataSaved += [this] { ++storeSavedReports; };
    }
    // B stays empty and the completion callback does nothing; a test that cares about the callback
    // raises the event itself.
    void Save(const std::string& key, int a) {
        Probe p;
        p.A = a;
        StoreSystem::Events().SaveDataByType.Raise(Stored<Probe>(p), key, [] {});
    }
};

TEST_F(StoreTest, WithNoOwnersLoadingCompletesOnTheFirstFrame) {
    BuildStoreOnly();
    StoreSystem::Events().StoreDataLoad.Raise();
    // The handler stores the frame counter, so the value 1 below proves the report came in this
    // frame and not merely at some time.
    Frames(1);
    EXPECT_EQ(storeLoadedFrame, 1);
    EXPECT_EQ(StoreSystem::Data().Status, StoreStatus::Complete);
}

TEST_F(StoreTest, TwoSaveAllRequestsInOneFrameGiveOneEntryPerTypeAndOneReport) {
    BuildStoreOnly();
    // The two passes store A = 0 and then A = 1 under the same type, so the second takes over the
    // first one's entry and its text is the one that remains.
    for (int i = 0; i < 2; ++i) {
        StoreSystem::Events().StoreDataSave.Raise();
        Save("probe", i);
    }
    EXPECT_EQ(StoreSystem::Data().status.size(), 1u);
    // More frames than the single entry needs, so that a second, unwanted report would have time
    // to show up in the counter.
    Frames(3);
    EXPECT_EQ(storeSavedReports, 1);
    EXPECT_EQ(prefs().Get("probe").value_or(""), "{\"A\":1,\"B\":\"\"}");
}

TEST_F(StoreTest, ReadingIsLenientAndStartsFromThePrototype) {
    BuildStoreOnly();
    // A is missing and Unknown is no member of Probe: the first has to fall back to the
    // prototype's 7, the second has to be ignored.
    ASSERT_TRUE(prefs().Set("probe", "{\"B\":\"x\",\"Unknown\":[1,2]}"));
    Probe proto;
    proto.A = 7;
    std::optional<Probe> got;
    // No frame runs before the check of got, so the callback has to be called within Raise; got
    // also stays empty if the record is null or of another type.
    StoreSystem::Events().LoadDataByType.Raise(Stored<Probe>(proto), "probe", [&](const StoredRecord* r) {
        if (const Probe* p = Stored<Probe>::From(r)) got = *p;
    });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->A, 7);
    EXPECT_EQ(got->B, "x");
    // The status map is keyed by the type name "Probe", while the preferences use the key "probe"
    // given by the caller.
    EXPECT_EQ(StoreSystem::Data().status.at("Probe"), StoreStatus::Complete);
}

TEST_F(StoreTest, UnreadableTextIsKeptAsideAndLoggedBeforeTheDefaultsApply) {
    ASSERT_TRUE(prefs().Set("level_data", "{\"LevelNumber\": 12, \"Towers\": [trunc"));
    ASSERT_TRUE(prefs().Set("wallet_data", "not json"));
    BuildScene();
    RunUntilLoaded();
    EXPECT_EQ(prefs().Get("level_data.corrupt").value_or(""), "{\"LevelNumber\": 12, \"Towers\": [trunc");
    EXPECT_EQ(prefs().Get("wallet_data.corrupt").value_or(""), "not json");
    auto errors = trace.Errors();
    // One error for each damaged key, the cut-off level text and the wallet text that is no JSON
    // at all.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'level_data' cannot be read; its text is kept under 'level_data.corrupt'"),
              std::string::npos)
        << errors[0];
    // The comparison is strict: the error has to be logged in an earlier frame than the completion
    // line, not just above it in the same one.
    EXPECT_LT(trace.FrameOf(errors[0]), trace.FrameOf("StoreData Load Complete"));
    // The defaults, and the first save, which no longer loses anything.
    EXPECT_EQ(lv().LevelNumber, 1);
    EXPECT_FLOAT_EQ(WalletSystem::Data().Money, 30);
    EXPECT_EQ(prefs().Get("wallet_data").value_or(""), "{\"Money\":30}");
}

TEST_F(StoreTest, AHandEditedMemberOfTheWrongFormIsLoggedAndTheTextKeptAside) {
    // LevelNumber is quoted, which makes it a string where an integer is expected; the text as a
    // whole is still valid JSON.
    const std::string text = "{\"LevelNumber\":\"12\",\"LevelCount\":3,\"BlueCastleIndex\":2}";
    ASSERT_TRUE(prefs().Set("level_data", text));
    BuildScene();
    RunUntilLoaded();
    // The readable members are used, the unreadable one keeps its default.
    EXPECT_EQ(lv().LevelCount, 4);
    EXPECT_EQ(lv().BlueCastleIndex, 2);
    EXPECT_EQ(lv().LevelNumber, 1);
    // The entry is still waiting to be retired, yet the checks below already find the new text in
    // the preferences.
    EXPECT_EQ(StoreSystem::Data().Status, StoreStatus::Saving);
    // The first save rewrites the key; the player's text survives beside it.
    EXPECT_EQ(prefs().Get("level_data").value_or("").rfind("{\"LevelNumber\":1,\"LevelCount\":4,", 0), 0u);
    EXPECT_EQ(prefs().Get("level_data.corrupt").value_or(""), text);
    auto errors = trace.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'level_data' has members that cannot be read (/LevelNumber: expected an integer); its "
                             "text is kept under 'level_data.corrupt'"),
              std::string::npos)
        << errors[0];
}

// A number past its field's range is named as it was stored, not as the value it saturates to,
// and the text is kept aside: the save held something the game cannot hold.
TEST_F(StoreTest, ANumberPastItsRangeIsReportedAsStoredAndTheTextKeptAside) {
    // An int ends at -2147483648, so this number cannot be held. The log quotes both values, but
    // after the boot LevelNumber is 1, not the saturated one.
    const std::string text = "{\"LevelNumber\":-99999999999,\"LevelCount\":3,\"BlueCastleIndex\":2}";
    ASSERT_TRUE(prefs().Set("level_data", text));
    BuildScene();
    RunUntilLoaded();
    EXPECT_EQ(lv().LevelNumber, 1);
    EXPECT_EQ(lv().BlueCastleIndex, 2);
    EXPECT_EQ(prefs().Get("level_data.corrupt").value_or(""), text);
    auto errors = trace.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("(/LevelNumber: -99999999999 is out of range; read as -2147483648)"), std::string::npos)
        << errors[0];
}

TEST_F(StoreTest, AnEarlierDifferentCorruptCopyIsNotOverwritten) {
    ASSERT_TRUE(prefs().Set("probe.corrupt", "older"));
    ASSERT_TRUE(prefs().Set("probe", "newer"));
    // The first read puts "newer" under the suffix .2, because .corrupt already holds a different
    // text. The second read finds its text there and adds no third copy.
    EXPECT_EQ(Tools::GetDataFromPrefs("probe", Stored<Probe>()), nullptr);
    EXPECT_EQ(Tools::GetDataFromPrefs("probe", Stored<Probe>()), nullptr);  // the same text again
    EXPECT_EQ(prefs().Get("probe.corrupt").value_or(""), "older");
    EXPECT_EQ(prefs().Get("probe.corrupt.2").value_or(""), "newer");
    EXPECT_FALSE(prefs().Get("probe.corrupt.3"));
}

TEST_F(StoreTest, AFailedWriteIsAnErrorEntryAndALogLineRetiredLikeComplete) {
    BuildStoreOnly();
    prefs().FailWrites("disk full");
    bool calledBack = false;
    StoreSystem::Events().StoreDataSave.Raise();
    Probe p;
    StoreSystem::Events().SaveDataByType.Raise(Stored<Probe>(p), "probe", [&] { calledBack = true; });
    // The callback means that the request has been dealt with, not that the data was written: it
    // runs even though the write failed.
    EXPECT_TRUE(calledBack);
    EXPECT_EQ(StoreSystem::Data().status.at("Probe"), StoreStatus::Error);
    auto errors = trace.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("saving stored record 'probe' failed: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("disk full"), std::string::npos) << errors[0];
    // An entry in error leaves the map after one frame and still leads to the saved report, so a
    // failed write cannot block the queue.
    Frames(1);
    EXPECT_TRUE(StoreSystem::Data().status.empty());
    EXPECT_EQ(storeSavedReports, 1);
    EXPECT_FALSE(prefs().Get("probe"));
}

TEST_F(StoreTest, FailedWritesDuringPlayLoseNothingStored) {
    ASSERT_TRUE(prefs().Set("wallet_data", "{\"Money\":99}"));
    BuildScene();
    // Writes still work in these first frames and fail from then on, so the failure meets a boot
    // already under way.
    Frames(3);
    prefs().FailWrites();
    RunUntilLoaded();
    EXPECT_EQ(prefs().Get("wallet_data").value_or(""), "{\"Money\":99}");
    EXPECT_EQ(StoreSystem::Data().status.at("WalletStore"), StoreStatus::Error);
    EXPECT_EQ(trace.Errors().size(), 2u);
    // Two saves failed and one entry is retired per frame, so two frames pass before the single
    // report is checked.
    Frames(2);
    EXPECT_EQ(storeSavedReports, 1);
}

// A value edited outside the game with bytes that are not UTF-8 reads as no record: the boot goes
// on with the defaults and the bytes are kept aside exactly as they were.
TEST_F(StoreTest, AStoredValueThatIsNotUtf8IsKeptAsideAndTheDefaultsApply) {
    // \xC3 opens a two-byte UTF-8 sequence, but \x28 is a plain "(" and no continuation byte, so
    // the text is invalid although its JSON structure is complete.
    const std::string text = "{\"LevelNumber\":12,\"Towers\":[],\"x\":\"\xC3\x28\"}";
    ASSERT_TRUE(prefs().SetRaw("level_data", text));
    BuildScene();
    RunUntilLoaded();
    EXPECT_EQ(lv().LevelNumber, 1);
    EXPECT_EQ(prefs().Get("level_data.corrupt").value_or(""), text);
    auto errors = trace.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'level_data' is not valid UTF-8 text; its text is kept under 'level_data.corrupt'"),
              std::string::npos)
        << errors[0];
}

// The type record of the record stored in these tests.
KF_RECORD_TYPE(Probe)
