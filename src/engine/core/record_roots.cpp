/*
 * Keeps one process-wide map from root name to walk function; map nodes stay put, so a pointer
 * from Find survives later Adds and dies at Clear.
 */
#include "engine/core/record_roots.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, RecordRootWalk>& Roots() {
    static std::map<std::string, RecordRootWalk> roots;
    return roots;
}

}  // namespace

void RecordRoots::Add(const std::string& name, RecordRootWalk walk) { Roots()[name] = std::move(walk); }

const RecordRootWalk* RecordRoots::Find(const std::string& name) {
    auto it = Roots().find(name);
    return it == Roots().end() ? nullptr : &it->second;
}

void RecordRoots::Clear() { Roots().clear(); }

}  // namespace engine
