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
    // Behind: this frame is late already, so it starts at once, and the schedule restarts from
    // it instead of catching up in a burst. (Waiting a period here would add a whole period to
    // every frame slower than the target.)
    if (deadline_ < now) deadline_ = now;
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

void FramePhases::Add(const std::vector<double>& seconds) {
    ++frames_;
    for (size_t i = 0; i < names_.size(); ++i) {
        const double s = i < seconds.size() ? seconds[i] : 0.0;
        times_.push_back(std::isfinite(s) && s >= 0 ? s : 0.0);
    }
}

std::string FramePhases::Summary() const {
    std::string out;
    char buf[160];
    for (size_t p = 0; p < names_.size(); ++p) {
        FrameStats one;
        for (size_t f = 0; f < count(); ++f) one.Add(At(f, p));
        std::snprintf(buf, sizeof buf, "%s%s avg %.2f p95 %.2f", p ? " | " : "", names_[p].c_str(),
                      one.Average() * 1000.0, one.Percentile(95) * 1000.0);
        out += buf;
    }
    // The slowest twentieth of the frames by their total, at least one.
    std::vector<size_t> order(count());
    std::vector<double> total(count(), 0.0);
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
        for (size_t p = 0; p < names_.size(); ++p) total[i] += At(i, p);
    }
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return total[a] > total[b]; });
    const size_t slow = order.empty() ? 0 : std::max<size_t>(1, order.size() / 20);
    double sum = 0;
    std::vector<double> phase(names_.size(), 0.0);
    for (size_t k = 0; k < slow; ++k) {
        sum += total[order[k]];
        for (size_t p = 0; p < names_.size(); ++p) phase[p] += At(order[k], p);
    }
    const double n = slow ? static_cast<double>(slow) : 1.0;
    std::snprintf(buf, sizeof buf, " ms; slowest 5%% (%zu frames, avg %.2f ms):", slow, sum / n * 1000.0);
    out += buf;
    for (size_t p = 0; p < names_.size(); ++p) {
        std::snprintf(buf, sizeof buf, "%s %s %.2f", p ? " |" : "", names_[p].c_str(), phase[p] / n * 1000.0);
        out += buf;
    }
    return out + " ms";
}

}  // namespace engine
