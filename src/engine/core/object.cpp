#include "engine/core/object.h"

namespace engine {
namespace {
// Slot 0 is never handed out, so a zeroed handle is always empty.
struct Registry {
    std::vector<uint32_t> gens{1};
    std::vector<uint32_t> free;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    Registry& r = Reg();
    if (!r.free.empty()) {
        slot_ = r.free.back();
        r.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(r.gens.size());
        r.gens.push_back(1);
        object_detail::g_generations = {r.gens.data(), static_cast<uint32_t>(r.gens.size())};
    }
    gen_ = r.gens[slot_];
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    object_detail::NoteTreeChange();
    Registry& r = Reg();
    ++r.gens[slot_];
    r.free.push_back(slot_);
}

}  // namespace engine
