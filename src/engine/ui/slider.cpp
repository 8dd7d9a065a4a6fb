/*
 * Tidies the stored value on reads as well as writes, so a range changed later still applies
 * without another SetValue. The tidied value is normalised and then written to the fill's anchors
 * on the slider's axis; the other axis is left alone.
 */
#include "engine/ui/slider.h"
#include "engine/core/json.h"

#include <cmath>

namespace engine {

namespace {
// Rounding comes before clamping, so a fractional bound wins: 2.6 in 0..2.5 rounds to 3 and ends
// at 2.5.
float Tidy(float v, float lo, float hi, bool whole) {
    if (hi < lo) std::swap(lo, hi);
    if (whole) v = std::nearbyint(v);
    return Clamp(v, lo, hi);
}
}  // namespace

float Slider::value() const { return Tidy(value_, minValue, maxValue, wholeNumbers); }

void Slider::SetValue(float v) {
    if (std::isnan(v)) return;
    value_ = Tidy(v, minValue, maxValue, wholeNumbers);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    if (!(std::fabs(range) > 0) || !std::isfinite(range)) return 0;
    // A reversed range works too: min 10, max 0 and value 4 give -6 / -10 = 0.6.
    return Clamp01((value() - minValue) / range);
}

void Slider::UpdateVisuals() {
    RectTransform* fill = fillRect.get();
    if (!fill) return;
    const float n = normalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float& lo = horizontal ? fill->anchorMin.x : fill->anchorMin.y;
    float& hi = horizontal ? fill->anchorMax.x : fill->anchorMax.y;
    if (reverse) {
        lo = 1 - n;
        hi = 1;
    } else {
        lo = 0;
        hi = n;
    }
}

bool Slider::PseudoField(const std::string& name, Json& out) const {
    if (name == "value") out = value();
    else if (name == "normalizedValue") out = normalizedValue();
    else return false;
    return true;
}

}  // namespace engine
