#include "engine/app/scene_dump.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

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
    namespace fs = std::filesystem;
    const fs::path target(file);
    const fs::path tmp = target.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return Status::Error("cannot write '" + file + "': " + std::strerror(errno));
        out << DumpScene(world).dump(2) << '\n';
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(tmp, ec);
            return Status::Error("cannot write '" + file + "': the write failed");
        }
    }
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return Status::Error("cannot write '" + file + "': " + ec.message());
    }
    return Status::Ok();
}

}  // namespace engine
