#include "engine/app/input_recorder.h"

#include <charconv>

#include "engine/core/file_replace.h"

namespace engine {

namespace {
// The shortest text that reads back as `v` exactly, so a replay gives the frame the same input.
template <class T>
std::string Shortest(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
// A screen point as a command's argument.
std::string PointText(Vec2 p) { return Shortest(p.x) + " " + Shortest(p.y); }
}  // namespace

void InputRecorder::Line(double clock, const std::string& command) {
    text_ += "at " + Shortest(clock) + " " + command + "\n";
}

void InputRecorder::Pointer(double clock, bool down, Vec2 p) {
    if (ended_) return;
    const bool moved = p.x != position_.x || p.y != position_.y;
    if (down && !down_) {
        Line(clock, "press " + PointText(p));
    } else if (moved) {
        // A move while up places the pointer too (the next press starts there); a release
        // keeps the position, so a move and a release on one frame are both written.
        Line(clock, "move " + PointText(p));
    }
    if (!down && down_) Line(clock, "release");
    down_ = down;
    position_ = p;
}

void InputRecorder::Pause(double clock, bool paused) {
    if (!ended_) Line(clock, paused ? "pause true" : "pause false");
}

void InputRecorder::Print(double clock, const std::string& path) {
    if (!ended_) Line(clock, "print " + path);
}

void InputRecorder::End(double clock) {
    if (ended_) return;
    Line(clock, "quit");
    ended_ = true;
}

Status InputRecorder::Save(const std::string& file) const {
    std::string error;
    if (!ReplaceFileContents(file, text_, error)) return Status::Error(error);
    return Status::Ok();
}

}  // namespace engine
