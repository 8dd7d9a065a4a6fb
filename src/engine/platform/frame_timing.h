// Frame timing: the frame-rate cap of the window loop and the statistics `--stats` prints.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Caps the frame rate at the world's target (frames start no closer than 1/fps apart); with no
// target (fps <= 0) frames run as fast as the swap allows. Deadlines advance by whole periods so
// the average rate holds even when single sleeps overshoot; a frame that ran late is followed at
// once by the next, which does not earn a burst of short frames after it.
class FrameCap {
public:
    using Clock = std::chrono::steady_clock;

    // The moment the next frame may start, given that one starts at `now`. Updates the state.
    Clock::time_point Next(Clock::time_point now, int fps);
    // Sleeps until the next frame may start.
    void Wait(int fps);

private:
    Clock::time_point deadline_{};
    int fps_ = 0;
};

// Collects per-frame durations in seconds and reports average and percentiles.
class FrameStats {
public:
    void Add(double seconds);
    void Clear() { samples_.clear(); }
    size_t count() const { return samples_.size(); }
    double Average() const;
    // Nearest-rank percentile, p in (0, 100]; 0 with no samples.
    double Percentile(double p) const;
    // "frames 600  avg 4.21 ms  p95 6.03 ms  max 9.80 ms"
    std::string Summary() const;

private:
    std::vector<double> samples_;
};

// Where the time of each frame went: the durations of a fixed list of phases, frame by frame.
// Besides each phase's average and 95th percentile it reports the phases of the slowest
// frames, which is where a spike shows what causes it.
class FramePhases {
public:
    explicit FramePhases(std::vector<std::string> names) : names_(std::move(names)) {}
    // One frame: one duration in seconds per phase, in the order of the names (missing ones 0).
    void Add(const std::vector<double>& seconds);
    size_t count() const { return frames_; }
    // "game avg 1.20 p95 2.00 ms | ... ; slowest 5% (30 frames, 18.10 ms): game 2.10 | ..."
    std::string Summary() const;

private:
    double At(size_t frame, size_t phase) const { return times_[frame * names_.size() + phase]; }
    std::vector<std::string> names_;
    std::vector<double> times_;  // frame by frame, a duration per phase: nothing allocated per frame
    size_t frames_ = 0;
};

// A stopwatch on the steady clock.
class Stopwatch {
public:
    Stopwatch() : start_(std::chrono::steady_clock::now()) {}
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    void Restart() { start_ = std::chrono::steady_clock::now(); }

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
