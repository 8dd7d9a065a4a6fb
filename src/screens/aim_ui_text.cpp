#include "screens/aim_ui_text.h"

#include <cmath>
#include <limits>

namespace game {

std::string WholeNumberText(float value) {
    if (!std::isfinite(value)) return "0";
    const double t = std::trunc(static_cast<double>(value));
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Converting a float past the int range is undefined; the readout shows the range's end.
    const int whole = t <= lo ? std::numeric_limits<int>::min()
                              : t >= hi ? std::numeric_limits<int>::max() : static_cast<int>(t);
    return std::to_string(whole);
}

}  // namespace game
