// Drawn UI elements: images (a coloured, optionally textured quad) and text labels.
#pragma once

#include "engine/core/reflect.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

// Base of everything the UI draws and ray casts against: the node's rect, coloured.
class Graphic : public Component {
public:
    Color color;               // straight RGBA; canvas-group alpha multiplies a
    bool raycastTarget = true; // caught by UI ray casts (a touch over it is over the UI)
};
BOOST_DESCRIBE_STRUCT(Graphic, (), (color, raycastTarget))

// A coloured rect, or a picture tinted by the colour. A picture that cannot be loaded is
// drawn as the plain colour (the renderer says so once in the log).
class Image : public Graphic {
    KF_COMPONENT(Image)
    std::string sprite;        // content path of the picture ("ui/button.png"); empty = plain colour
    // Sliced drawing: the picture's border in its own pixels (x left, y bottom, z right, w top).
    // The corners keep their size (a picture pixel is one reference unit, scaled with the
    // canvas; shrunk together when the rect is smaller than two borders), the edges stretch
    // along, the centre both ways. All zero: the whole picture stretches over the rect.
    Vec4 border;
    // Unsliced pictures only: keep the picture's proportions, fitted and centred in the rect.
    bool preserveAspect = false;

    bool PseudoField(const std::string& name, Json& out) const override;
};
BOOST_DESCRIBE_STRUCT(Image, (Graphic), (sprite, border, preserveAspect))

class Text : public Graphic {
    KF_COMPONENT(Text)
    Text() { raycastTarget = false; }  // labels let touches through to what is under them
    std::string text;
    float fontSize = 40;       // reference units; drawn at fontSize x the canvas scale
    TextAlignment alignment = TextAlignment::MiddleCenter;

    bool PseudoField(const std::string& name, Json& out) const override;
};
BOOST_DESCRIBE_STRUCT(Text, (Graphic), (text, fontSize, alignment))

}  // namespace engine
