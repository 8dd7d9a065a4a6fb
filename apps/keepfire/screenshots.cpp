/*
 * Keeps the screenshot requests of one run and saves each when its time comes. Parse fills the
 * list before the first frame, AfterFrame goes through it after each frame, and failures and
 * Unreached are read at the end. A request is marked done before its save is tried, so a failed
 * one is neither retried nor listed as unreached.
 */
#include "screenshots.h"

#include <sstream>

#include "engine/platform/png_writer.h"

namespace cli {
namespace {
// Same tolerance as script times: the clock is a sum of float-derived steps.
constexpr double kTimeEpsilon = 1e-6;
}

bool Screenshots::Parse(const std::vector<std::string>& requests, std::string& error) {
    for (const auto& s : requests) {
        auto shot = ParseScreenshot(s, error);
        if (!shot) return false;
        shots_.push_back({*shot, false});
    }
    return true;
}

void Screenshots::AfterFrame(double clock, const std::function<engine::RgbaImage()>& grab) {
    engine::RgbaImage image;
    bool grabbed = false;
    for (auto& s : shots_) {
        // At clock 1.9999995 a request for 2 s is already due, as 2 is not above 2.0000005.
        if (s.done || s.request.time > clock + kTimeEpsilon) continue;
        s.done = true;
        if (!grabbed) {
            image = grab();
            grabbed = true;
        }
        if (image.empty()) {
            failures_.push_back(s.request.file + ": the frame could not be read back");
            continue;
        }
        if (engine::Status st = engine::WritePng(s.request.file, image); !st)
            failures_.push_back(st.error);
    }
}

std::vector<std::string> Screenshots::Unreached() const {
    std::vector<std::string> out;
    for (const auto& s : shots_)
        if (!s.done) {
            std::ostringstream m;
            m << s.request.file << ": the run ended before " << s.request.time << " s";
            out.push_back(m.str());
        }
    return out;
}

}  // namespace cli
