#include "engine/core/type_record.h"
#include "engine/app/scene_dump.h"

#include <cmath>

#include "engine/core/file_replace.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace engine {

Json DumpObject(const GameObject& g) {
    const JsonWriter print{JsonWriter::Mode::Print};
    const Transform& t = g.transform();
    Json o = Json::object();
    o["name"] = g.name;
    o["active"] = g.activeInHierarchy();
    o["activeSelf"] = g.activeSelf();
    o["localPosition"] = WriteValue(t.localPosition(), print);
    o["localRotation"] = WriteValue(t.localRotation(), print);
    o["localScale"] = WriteValue(t.localScale(), print);
    Json comps = Json::array();
    for (const auto& c : g.components()) {
        Json jc = Json::object();
        const TypeInfo& type = c->Type();
        jc["type"] = type.name;
        jc["enabled"] = c->enabled;
        jc["fields"] = type.write ? type.write(c.get(), print) : Json::object();
        comps.push_back(std::move(jc));
    }
    o["components"] = std::move(comps);
    Json children = Json::array();
    for (const auto& ch : g.children()) children.push_back(DumpObject(*ch));
    o["children"] = std::move(children);
    return o;
}

Json DumpScene(const World& world) {
    Json roots = Json::array();
    for (const auto& r : world.roots()) roots.push_back(DumpObject(*r));
    // Rounded as trace times are, so dumps of the same run compare byte for byte.
    const double time = std::round(world.time() * 1e6) / 1e6;
    return Json{{"frame", world.frameCount()}, {"time", time}, {"roots", std::move(roots)}};
}

Status WriteSceneDump(const World& world, const std::string& file) {
    // Names and text fields come from content and may hold bytes that are not UTF-8: they are
    // dumped as U+FFFD instead of making the dump throw.
    const std::string text = DumpScene(world).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string error;
    if (!ReplaceFileContents(file, text, error)) return Status::Error(error);
    return Status::Ok();
}

}  // namespace engine
