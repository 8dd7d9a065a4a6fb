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

class Image : public Graphic {
    KF_COMPONENT(Image)
    std::string sprite;        // content path of the picture; empty = plain colour

    bool PseudoField(const std::string& name, Json& out) const override;
};
BOOST_DESCRIBE_STRUCT(Image, (Graphic), (sprite))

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
