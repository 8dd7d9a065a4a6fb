#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/slot.h"

using namespace engine;

// NaN becomes 0 and values outside the int32 range stop at its ends, so 1e12 reads 2147483647. In
// C++ a plain cast of such values is undefined behaviour.
TEST(Math, TruncToIntIsTowardZeroAndSafe) {
    struct Case {
        double in;
        int32_t out;
    } cases[] = {{2.9, 2},
                 {-2.9, -2},
                 {0.0, 0},
                 {std::nan(""), 0},
                 {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
                 {-std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::min()},
                 {1e12, std::numeric_limits<int32_t>::max()}};
    for (const auto& c : cases) EXPECT_EQ(TruncToInt(c.in), c.out) << c.in;
}

TEST(Math, RotationConventions) {
    // +angle about +z turns +x toward +y.
    Vec3 v = Quat::AngleAxis(90, Vec3::Forward()) * Vec3::Right();
    EXPECT_NEAR(v.y, 1, 1e-6);
    // Left-handed: yaw +90 turns forward (+z) to +x.
    Vec3 f = Quat::Euler(0, 90, 0) * Vec3::Forward();
    EXPECT_NEAR(f.x, 1, 1e-6);
    // Pitch +x turns forward downward.
    Vec3 d = Quat::Euler(30, 0, 0) * Vec3::Forward();
    EXPECT_LT(d.y, 0);
    // Euler order z, then x, then y.
    Quat e = Quat::Euler(10, 20, 30);
    Quat manual = Quat::AngleAxis(20, Vec3::Up()) * Quat::AngleAxis(10, Vec3::Right()) * Quat::AngleAxis(30, Vec3::Forward());
    EXPECT_NEAR(Angle(e, manual), 0, 1e-3);
    // Pitch 10 is far from straight up or down, where yaw and roll turn about the same axis and
    // could not be recovered separately.
    Vec3 back = e.EulerAngles();
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 20, 1e-3);
    EXPECT_NEAR(back.z, 30, 1e-3);
}

TEST(Math, LookRotationNeverNaN) {
    // The zero vector has no direction, and (0, 1, 0) and (0, -1, 0) lie along the up axis, where
    // a cross product with up vanishes and normalising it would divide by zero.
    for (Vec3 fwd : {Vec3{0, 0, 0}, Vec3{0, 1, 0}, Vec3{0, -1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, -1}}) {
        Quat q = Quat::LookRotation(fwd);
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
        // The non-zero inputs have length 1, so the turned forward axis can be compared with them
        // directly.
        if (fwd.SqrLength() > 0) {
            Vec3 f = q * Vec3::Forward();
            EXPECT_NEAR((f - fwd).Length(), 0, 1e-5);
        }
    }
    EXPECT_EQ(Angle(Quat::Identity(), Quat{0, 0, 0, 1}), 0.0f);
}

// The world-up hint has a path of its own (half-angle turns); any other hint, even a longer
// up, takes the general one. Both must give the same facing, with no roll.
TEST(Math, LookRotationWorldUpAgreesWithGeneralPath) {
    RandomStream rng(7);
    std::vector<Vec3> forwards{{0, 0, -1}, {1e-4f, 0, -1}, {-1e-4f, 0, -1}, {1, -0.15f, 0}, {0, 1, 1e-5f},
                               {3, 40, -2}, {1e-7f, -1, 0}};
    for (int i = 0; i < 500; ++i) forwards.push_back({rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f)});
    for (Vec3 fwd : forwards) {
        SCOPED_TRACE(testing::Message() << fwd.x << ", " << fwd.y << ", " << fwd.z);
        Quat q = Quat::LookRotation(fwd);
        Quat general = Quat::LookRotation(fwd, {0, 2, 0});
        EXPECT_NEAR(Angle(q, general), 0, 0.02f);
        EXPECT_NEAR(std::sqrt(Dot(q, q)), 1, 1e-5f);
        EXPECT_NEAR((q * Vec3::Forward() - fwd.Normalized()).Length(), 0, 1e-5f);
        EXPECT_NEAR((q * Vec3::Right()).y, 0, 1e-5f);  // no roll
    }
}

// The axis images stand in for rotating the unit vectors, also for a quaternion not of length 1.
TEST(Math, AxisImagesAreTheRotatedUnitVectors) {
    RandomStream rng(11);
    for (int i = 0; i < 200; ++i) {
        const Quat q{rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f)};
        EXPECT_NEAR((q.RightAxis() - q * Vec3::Right()).Length(), 0, 1e-4f);
        EXPECT_NEAR((q.UpAxis() - q * Vec3::Up()).Length(), 0, 1e-4f);
        EXPECT_NEAR((q.ForwardAxis() - q * Vec3::Forward()).Length(), 0, 1e-4f);
    }
}

TEST(Math, AffineProductIsTheFullProductOfTwoPlacements) {
    RandomStream rng(5);
    const auto placement = [&rng] {
        return Mat4::TRS({rng.Range(-9.0f, 9.0f), rng.Range(-9.0f, 9.0f), rng.Range(-9.0f, 9.0f)},
                         Quat::Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f)),
                         {rng.Range(0.1f, 3.0f), rng.Range(0.1f, 3.0f), rng.Range(0.1f, 3.0f)});
    };
    for (int i = 0; i < 100; ++i) {
        const Mat4 a = placement(), b = placement();
        const Mat4 full = a * b, affine = a.MulAffine(b);
        for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(affine.m[k], full.m[k]) << k;
    }
}

TEST(Math, VectorEqualityAndNormalise) {
    EXPECT_TRUE(Approx({1, 2, 3}, {1.000005f, 2, 3}));
    EXPECT_FALSE(Approx({1, 2, 3}, {1.00002f, 2, 3}));
    EXPECT_EQ(Vec3(1e-6f, 0, 0).Normalized(), Vec3());
    Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 3, 4});
    Vec3 p{0.5f, -1, 2};
    EXPECT_NEAR((m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)) - p).Length(), 0, 1e-4);
}

TEST(Random, RangesAndDeterminism) {
    RandomStream a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int x = a.Range(3, 7);
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        float f = a.Range(2.0f, -1.0f);  // either order
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 2.0f);
        // Stream b makes the same float draw as a; without it the next integers would come from
        // different positions in the sequence.
        b.Range(2.0f, -1.0f);
    }
    // An empty range returns its start but still consumes one draw.
    RandomStream c(5), d(5);
    EXPECT_EQ(c.Range(4, 4), 4);
    d.NextU32();
    EXPECT_EQ(c.NextU32(), d.NextU32());
    // Draws spread over the whole closed range.
    RandomStream e(1);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = e.Range(0.0f, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // With 20000 even draws the chance that none falls below 0.001 is about 0.999^20000, or 2e-9,
    // and the fixed seed makes the outcome repeatable.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(e.Range(2.5f, 2.5f), 2.5f);
}

TEST(Slot, SubscribersRunInOrderAndLastResultWins) {
    std::string order;
    Slot<void(int)> s;
    s.Raise(1);  // nobody subscribed: nothing happens
    s += [&](int v) { order += "a" + std::to_string(v); };
    s += [&](int v) { order += "b" + std::to_string(v); };
    s.Raise(2);
    EXPECT_EQ(order, "a2b2");

    Slot<int()> free;
    EXPECT_FALSE(free.Raise().has_value());
    free += [] { return 3; };
    free += [] { return 5; };
    EXPECT_EQ(free.Raise(), 5);
}

namespace {
// A listener as game components write them: a [this] handler that subscribes again and then reads
// a member. The closure must stay where it is while the list it lives in grows.
struct Resubscriber {
    Slot<void()>& slot;
    int hits = 0;
    void Attach() {
        slot += [this] {
            // The inner handler adds 100 and the outer one 1, so the total shows how often each of
            // them ran.
            slot += [this] { hits += 100; };
            ++hits;
        };
    }
};
}  // namespace

TEST(Slot, HandlerSubscribingDuringRaiseKeepsRunningAndTheNewOneWaits) {
    Slot<void()> s;
    Resubscriber r{s};
    r.Attach();
    s.Raise();
    EXPECT_EQ(r.hits, 1);  // the one subscribed during the raise waits for the next
    s.Raise();
    // The second raise runs the outer handler again (1 + 1) and the inner one from the first raise
    // (+100). It also subscribes a second inner handler, which makes the count 3.
    EXPECT_EQ(r.hits, 102);
    EXPECT_EQ(s.Count(), 3u);
}

TEST(Slot, ARaiseRunsOnlySubscribersStillSubscribedWhenTheirTurnComes) {
    Slot<void()> s;
    std::string order;
    Subscription b, c;
    s += [&] {
        order += "a";
        c.Reset();  // a later one ended by an earlier one: skipped
    };
    b = s.Subscribe([&] {
        order += "b";
        // The append after this line reads a capture, so the closure has to stay alive until it
        // returns even though its subscription has ended.
        b.Reset();  // ending itself while it runs
        order += "b";
    });
    c = s.Subscribe([&] { order += "c"; });
    s += [&] { order += "d"; };
    s.Raise();
    EXPECT_EQ(order, "abbd");
    EXPECT_FALSE(b.Active());
    order.clear();
    s.Raise();
    EXPECT_EQ(order, "ad");
    EXPECT_EQ(s.Count(), 2u);
}

TEST(Slot, SubscriptionsEndWithTheirOwnerAndOutliveTheSlot) {
    int hits = 0;
    Subscription outlives;
    {
        Slot<int()> s;
        {
            Subscriptions owner;
            owner += s.Subscribe([&] { return ++hits; });
            owner += s.Subscribe([&] { return hits += 10; });
            Subscriptions copy = owner;  // a copy owns nothing
            EXPECT_EQ(copy.Count(), 0u);
            EXPECT_EQ(s.Raise(), 11);
        }
        EXPECT_FALSE(s.HasSubscribers());
        EXPECT_FALSE(s.Raise().has_value());
        outlives = s.Subscribe([] { return 0; });
        EXPECT_TRUE(outlives.Active());
        // Moving a subscription keeps it; assigning over one ends the old.
        Subscription moved = std::move(outlives);
        EXPECT_TRUE(moved.Active());
        EXPECT_FALSE(outlives.Active());
        // Moved back to the outer variable so that the subscription is still held when the slot
        // goes out of scope below.
        outlives = std::move(moved);
    }
    EXPECT_FALSE(outlives.Active());
    outlives.Reset();  // the slot is gone: nothing to end
    EXPECT_EQ(hits, 11);
}

TEST(Slot, ASlotDestroyedByItsOwnHandlerFinishesTheRaise) {
    auto s = std::make_unique<Slot<void(int)>>("Test.Owned");
    int sum = 0;
    *s += [&](int v) {
        // Destroys the slot while this closure is running. The raise must keep the handlers alive
        // by itself: the next line still uses a capture, and the second handler still runs, giving
        // 2 + 20 = 22.
        s.reset();
        sum += v;
    };
    *s += [&](int v) { sum += v * 10; };
    s->Raise(2);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(sum, 22);
}

TEST(Slot, ClearDuringARaiseStopsTheRest) {
    Slot<void()> s;
    int calls = 0;
    s += [&] {
        ++calls;
        s.Clear();
        s.Raise();  // a nested raise of the cleared slot runs nothing
    };
    s += [&] { ++calls; };
    s.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.HasSubscribers());
}

#include "engine/core/type_record.h"

namespace {
struct Rec {
    KF_RECORD(Rec)
    int Money = 0;
    // 0.3f widened to double is about 0.3000000119, so the expected "0.3" needs the shortest text
    // that reads back as the same float.
    float Share = 0.3f;
    Vec3 Position{0.1f, 2, -3.5f};
    std::vector<int> Used;
};
BOOST_DESCRIBE_STRUCT(Rec, (), (Money, Share, Position, Used))
}  // namespace

TEST(Records, JsonKeepsDeclarationOrderAndShortFloats) {
    Rec r;
    r.Money = 30;
    r.Used = {1, 41};
    EXPECT_EQ(RecordToJson(r),
              R"({"Money":30,"Share":0.3,"Position":{"x":0.1,"y":2.0,"z":-3.5},"Used":[1,41]})");
}

TEST(Records, ReadingIsLenient) {
    Rec proto;
    proto.Money = 7;
    // Reading starts from the prototype and overlays what the text holds, also inside Position: x
    // becomes 5 while y keeps 2. The unknown key is passed over.
    auto r = RecordFromJson<Rec>(R"({"Unknown":1,"Position":{"x":5}})", proto);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Money, 7);  // missing: the prototype's value
    EXPECT_EQ(r->Position.x, 5.0f);
    EXPECT_EQ(r->Position.y, 2.0f);
    EXPECT_FALSE(RecordFromJson<Rec>("not json").has_value());
    EXPECT_FALSE(RecordFromJson<Rec>("").has_value());
    EXPECT_FALSE(RecordFromJson<Rec>("[1,2]").has_value());
}

TEST(Records, PathsParseOrSayWhy) {
    std::string err;
    auto ok = PathWalk::Parse("CastleData.BlueCastle.Rooms[0].UnitPoint", err);
    ASSERT_TRUE(ok.has_value());
    // An index is a segment of its own: CastleData, BlueCastle, Rooms, [0], UnitPoint.
    EXPECT_EQ(ok->segs.size(), 5u);
    EXPECT_EQ(ok->segs[3].index, 0);
    for (const char* bad : {"", "A..B", "A.[0]", "A[", "A[x]", ".A", "A."}) {
        EXPECT_FALSE(PathWalk::Parse(bad, err).has_value()) << bad;
        EXPECT_FALSE(err.empty());
    }
}

TEST(Records, OutOfRangeIntegersSaturateInStoredRecords) {
    auto r = RecordFromJson<Rec>(R"({"Money":99999999999})");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Money, std::numeric_limits<int>::max());
    r = RecordFromJson<Rec>(R"({"Money":-1e30})");
    EXPECT_EQ(r->Money, std::numeric_limits<int>::min());
    r = RecordFromJson<Rec>(R"({"Money":57.9})");
    EXPECT_EQ(r->Money, 57);
    // Content is strict: the same value is an error that names the field.
    Rec c;
    JsonReader strict;
    strict.file = "x.json";
    // The reader carries on after the first bad field, so one pass reports both, and the path of a
    // list element ends in its index.
    ReadFields(c, Json::parse(R"({"Money":99999999999,"Used":[1.5]})"), strict);
    ASSERT_EQ(strict.errors.size(), 2u);
    EXPECT_EQ(strict.errors[0], "x.json:/Money: integer out of range");
    EXPECT_EQ(strict.errors[1], "x.json:/Used/0: expected an integer");
}
