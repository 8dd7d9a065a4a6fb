// What a missing window says about the display: a set but unreachable DISPLAY is named as such,
// not asked about.
#include <gtest/gtest.h>

#include "engine/platform/window.h"

namespace {

TEST(DisplayProblem, NamesWhatIsSetAndOnlyAsksWhenNothingIs) {
    const struct {
        const char* display;
        const char* wayland;
        const char* says;
    } cases[] = {
        {":97", nullptr, "DISPLAY=':97' could not be reached; is that X server running?"},
        {":97", "", "DISPLAY=':97' could not be reached"},
        {nullptr, "wayland-3", "WAYLAND_DISPLAY='wayland-3' could not be reached"},
        {":1", "wayland-0", "neither DISPLAY=':1' nor WAYLAND_DISPLAY='wayland-0' could be reached"},
        {nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
    };
    for (const auto& c : cases) {
        const std::string got = engine::DisplayProblem(c.display, c.wayland);
        EXPECT_EQ(got.rfind(c.says, 0), 0u) << got;
    }
}

}  // namespace
