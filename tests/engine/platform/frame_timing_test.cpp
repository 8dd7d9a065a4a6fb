#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/frame_timing.h"

using engine::FrameCap;
using engine::FrameStats;
using namespace std::chrono_literals;

namespace {

TEST(FrameStats, ReportsAverageAndNearestRankPercentiles) {
    FrameStats s;
    EXPECT_EQ(s.Average(), 0);
    EXPECT_EQ(s.Percentile(95), 0);
    // 1..20 ms: the 95th percentile by nearest rank is the 19th sample.
    for (int i = 20; i >= 1; --i) s.Add(i / 1000.0);
    EXPECT_DOUBLE_EQ(s.Average(), 0.0105);
    EXPECT_DOUBLE_EQ(s.Percentile(95), 0.019);
    EXPECT_DOUBLE_EQ(s.Percentile(100), 0.020);
    EXPECT_DOUBLE_EQ(s.Percentile(50), 0.010);
    EXPECT_DOUBLE_EQ(s.Percentile(0), 0.001);
    // Nonsense durations do not poison the figures.
    s.Add(-1);
    s.Add(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(s.count(), 20u);
    EXPECT_EQ(s.Summary(), "frames 20  avg 10.50 ms  p95 19.00 ms  max 20.00 ms");
}

TEST(FramePhases, ReportsEachPhaseAndWhereTheSlowestFramesSpendTheirTime) {
    engine::FramePhases p({"game", "swap"});
    // 19 frames of 1 + 9 ms, one of 1 + 29 ms: the slowest twentieth is that one frame.
    for (int i = 0; i < 19; ++i) p.Add({0.001, 0.009});
    p.Add({0.001, 0.029});
    p.Add({0.001});  // a missing phase counts as 0
    EXPECT_EQ(p.count(), 21u);
    EXPECT_EQ(p.Summary(),
              "game avg 1.00 p95 1.00 | swap avg 9.52 p95 9.00 ms; slowest 5% (1 frames, avg 30.00 ms): "
              "game 1.00 | swap 29.00 ms");
}

TEST(FrameCap, SpacesFramesByWholePeriodsWithoutBursts) {
    FrameCap cap;
    const FrameCap::Clock::time_point t0{1s};
    const auto period = std::chrono::duration_cast<FrameCap::Clock::duration>(std::chrono::duration<double>(1.0 / 50));
    // First frame at t0: the next may start one period later.
    EXPECT_EQ(cap.Next(t0, 50), t0 + period);
    // A frame that started a little late keeps the schedule (no drift).
    EXPECT_EQ(cap.Next(t0 + period + 3ms, 50), t0 + 2 * period);
    // After a long stall the next frame starts at once (no period is added to a late frame),
    // and the schedule restarts from it instead of rushing to catch up.
    const auto late = t0 + 500ms;
    EXPECT_EQ(cap.Next(late, 50), late);
    EXPECT_EQ(cap.Next(late + 4ms, 50), late + period);
    // Frames slower than the target follow each other without a wait.
    EXPECT_EQ(cap.Next(late + period + 30ms, 50), late + period + 30ms);
    // No target: no wait.
    EXPECT_EQ(cap.Next(late + 100ms, -1), late + 100ms);
    EXPECT_EQ(cap.Next(late + 101ms, 0), late + 101ms);
    // A new target starts from the frame it is first seen on.
    const auto p1000 = std::chrono::duration_cast<FrameCap::Clock::duration>(std::chrono::duration<double>(1.0 / 1000));
    EXPECT_EQ(cap.Next(late + 103ms, 1000), late + 103ms + p1000);
}

}  // namespace
