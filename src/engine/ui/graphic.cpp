/*
 * Answers reads by name for one pseudo field per type: an image's colour as printed JSON, a
 * label's text unchanged.
 */
#include "engine/core/type_record.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Image::PseudoField(const std::string& name, Json& out) const {
    if (name != "color") return false;
    out = WriteValue(color, JsonWriter{JsonWriter::Mode::Print});
    return true;
}

bool Text::PseudoField(const std::string& name, Json& out) const {
    if (name != "text") return false;
    out = text;
    return true;
}

}  // namespace engine
