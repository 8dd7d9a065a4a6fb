// Base of every scene object and component, and checkable handles to them.
//
// A handle (`Ref<T>`) remembers the object's registry slot and generation; once the object is
// destroyed the slot's generation moves on and the handle reads as empty. Nothing outside the
// scene owns a scene object through a raw pointer.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class World;

namespace object_detail {
// Every slot's generation as the registry (object.cpp) last laid it out: read by every handle
// check, which is inlined through this constant-initialised view instead of calling into the
// registry past a guard for its first use.
struct GenerationView {
    const uint32_t* data = nullptr;
    uint32_t size = 0;
};
inline GenerationView g_generations;

// Counts every change a walk over the scene tree could see: an object or component freed, a
// component added, removed or retired, a parent changed, an object's activity in the hierarchy
// changed (GameObject::TreeChangeCount reads it). Objects are made and freed on the main thread
// only (the registry above is not locked either).
inline uint64_t g_treeChanges = 0;
inline void NoteTreeChange() { ++g_treeChanges; }
}  // namespace object_detail

class Object {
public:
    Object();
    // A copy is a new object: new identity, fresh slot.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    uint32_t ObjectSlot() const { return slot_; }
    uint32_t ObjectGeneration() const { return gen_; }
    // The order in which a scene object or component entered its world, counted by that world
    // (0 outside any world): stable ids for deterministic tie-breaks, the same whatever else the
    // process ran before.
    uint64_t ObjectSerial() const { return serial_; }

    static bool IsAlive(uint32_t slot, uint32_t gen) {
        const object_detail::GenerationView& g = object_detail::g_generations;
        return slot != 0 && slot < g.size && g.data[slot] == gen;
    }

private:
    friend class World;
    uint32_t slot_;
    uint32_t gen_;
    uint64_t serial_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Reset(o.get());
    }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        if (p) {
            const Object* o = p;
            slot_ = o->ObjectSlot();
            gen_ = o->ObjectGeneration();
        } else {
            slot_ = gen_ = 0;
        }
    }
    T* get() const { return ptr_ && Object::IsAlive(slot_, gen_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Handles compare by identity; two empty handles are equal, a dead one equals empty.
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    // The pointer the handle was made from, alive or not (for remapping copies only).
    T* raw() const { return ptr_; }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace engine
