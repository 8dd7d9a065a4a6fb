// `--screenshot T:FILE` requests: each is taken once, after the first frame whose clock
// reaches T, by whatever grabs the frame (the window's framebuffer, or an offscreen render).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli.h"
#include "engine/platform/rgba_image.h"

namespace cli {

class Screenshots {
public:
    // False (and a message naming the bad one) when a request does not parse.
    bool Parse(const std::vector<std::string>& requests, std::string& error);
    bool empty() const { return shots_.empty(); }

    // Saves every request now due; `grab` is called at most once per frame.
    void AfterFrame(double clock, const std::function<engine::RgbaImage()>& grab);

    // "FILE: why", for the requests that could not be saved.
    const std::vector<std::string>& failures() const { return failures_; }
    // Requests the run ended before.
    std::vector<std::string> Unreached() const;

private:
    struct Shot {
        Screenshot request;
        bool done = false;
    };
    std::vector<Shot> shots_;
    std::vector<std::string> failures_;
};

}  // namespace cli
