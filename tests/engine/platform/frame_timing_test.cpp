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

TEST(FrameCap, SpacesFramesByWholePeriodsWithoutBursts) {
    FrameCap cap;
    const FrameCap::Clock::time_point t0{1s};
    const auto period = std::chrono::duration_cast<FrameCap::Clock::duration>(std::chrono::duration<double>(1.0 / 50));
    // First frame at t0: the next may start one period later.
    EXPECT_EQ(cap.Next(t0, 50), t0 + period);
    // A frame that started a little late keeps the schedule (no drift).
    EXPECT_EQ(cap.Next(t0 + period + 3ms, 50), t0 + 2 * period);
    // A long stall restarts the schedule from now instead of rushing to catch up.
    const auto late = t0 + 500ms;
    EXPECT_EQ(cap.Next(late, 50), late + period);
    // No target: no wait.
    EXPECT_EQ(cap.Next(late + 1ms, -1), late + 1ms);
    EXPECT_EQ(cap.Next(late + 2ms, 0), late + 2ms);
    // A new target starts from the frame it is first seen on.
    const auto p1000 = std::chrono::duration_cast<FrameCap::Clock::duration>(std::chrono::duration<double>(1.0 / 1000));
    EXPECT_EQ(cap.Next(late + 3ms, 1000), late + 3ms + p1000);
}

}  // namespace
