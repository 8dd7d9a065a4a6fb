#include "engine/platform/frame_timing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

namespace engine {

FrameCap::Clock::time_point FrameCap::Next(Clock::time_point now, int fps) {
    if (fps <= 0) {
        fps_ = 0;
        deadline_ = now;
        return now;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (fps != fps_ || deadline_ == Clock::time_point{}) {
        // A new target starts counting from this frame.
        fps_ = fps;
        deadline_ = now + period;
        return deadline_;
    }
    deadline_ += period;
    // Behind by more than a period: restart from now instead of catching up in a burst.
    if (deadline_ < now) deadline_ = now + period;
    return deadline_;
}

void FrameCap::Wait(int fps) {
    const auto now = Clock::now();
    const auto next = Next(now, fps);
    if (next > now) std::this_thread::sleep_until(next);
}

void FrameStats::Add(double seconds) {
    if (std::isfinite(seconds) && seconds >= 0) samples_.push_back(seconds);
}

double FrameStats::Average() const {
    if (samples_.empty()) return 0;
    double sum = 0;
    for (double s : samples_) sum += s;
    return sum / static_cast<double>(samples_.size());
}

double FrameStats::Percentile(double p) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    p = std::clamp(p, 0.0, 100.0);
    // Nearest rank: the smallest sample with at least p percent of samples at or below it.
    size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    rank = std::clamp<size_t>(rank, 1, sorted.size());
    return sorted[rank - 1];
}

std::string FrameStats::Summary() const {
    double mx = 0;
    for (double s : samples_) mx = std::max(mx, s);
    char buf[160];
    std::snprintf(buf, sizeof buf, "frames %zu  avg %.2f ms  p95 %.2f ms  max %.2f ms", samples_.size(),
                  Average() * 1000.0, Percentile(95) * 1000.0, mx * 1000.0);
    return buf;
}

}  // namespace engine
