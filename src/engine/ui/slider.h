// A value bar: a value kept inside [minValue, maxValue], shown by stretching a fill rect from one
// end of its parent's rect (the fill's anchors along the slider's direction are set to the
// normalised value).
#pragma once

#include "engine/core/reflect.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class SliderDirection : int { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component {
    KF_COMPONENT(Slider)
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;   // values round to whole numbers
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect; // the fill image's node; empty = nothing drawn

    // The value, always inside the range (also after the range changes). Writing a NaN keeps
    // the old value.
    float value() const;
    void SetValue(float v);
    // (value - min) / (max - min), 0 for an empty range.
    float normalizedValue() const;
    // Sets the fill's anchors from the value (the layout also does this every pass).
    void UpdateVisuals();

    void OnEnable() override { UpdateVisuals(); }
    bool PseudoField(const std::string& name, Json& out) const override;

private:
    float value_ = 0;  // not reflected: read through value() so it is always in range
};
BOOST_DESCRIBE_STRUCT(Slider, (), (minValue, maxValue, wholeNumbers, direction, fillRect))

}  // namespace engine
