// The per-frame hook lists' entries and the loop a component type runs over a stretch of them.
//
// A hook list is sorted by type order number, then by serial, so the components of one type
// stand together. Over such a stretch the world calls the type's own loop once: it calls the
// type's Update (or LateUpdate) directly, where a loop over mixed types pays an indirect call
// per component, and a small hook is compiled into the loop.
#pragma once

#include <cstddef>

#include "engine/core/scene.h"

namespace engine {

// One component in a per-frame hook list. The dispatch loop walks the list in order while the
// components and their objects lie scattered over the heap: with whether the component is
// started and its object active kept here, a component that is not called is never loaded, and
// one that is called costs the load of its own first bytes (its `enabled` flag sits beside the
// virtual table pointer) but never its object's. `enabled` itself is a plain field that code
// writes directly, so it is read from the component, not copied here.
struct HookEntry {
    Component* c;  // null once the component left the list (compacted at the next merge)
    bool live;     // started_ && go_->activeInHierarchy_, kept by the world
};

// A walk over entries [from, end) of a list the world holds still meanwhile (it is not merged
// while it is walked; a component that leaves only empties its entry).
struct HookRun {
    const HookEntry* entries;
    size_t end;
    size_t size;            // of the whole list: how far ahead may be fetched
    Component** current;    // the running-hook frame: names each component as it is called
    const bool* probing;    // a hook probe is set: the world's own loop calls it and takes over
};

// How many entries ahead of the one being called a loop fetches the component: enough to overlap
// a few cache misses with the hooks running meanwhile, few enough that the lines are still there
// when their turn comes.
inline constexpr size_t kHookPrefetchDistance = 16;

// Fetches the component of the entry kHookPrefetchDistance ahead. A prefetch never faults: an
// emptied entry's null, or a component freed meanwhile, is harmless here.
inline void PrefetchHookEntry(const HookEntry* entries, size_t i, size_t size) {
    if (i + kHookPrefetchDistance < size) {
        const char* ahead = reinterpret_cast<const char*>(entries[i + kHookPrefetchDistance].c);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
    }
}

// The loops of one component type T (Which: 0 Update, 1 LateUpdate). Only entries whose
// component is exactly a T are given to it (the world checks the dynamic type once, when the
// component registers), so the qualified call is the one the virtual call would make. Returns
// where it stopped: run.end, or the entry to call next when a probe was set meanwhile.
struct HookRunLoops {
    template <class T, int Which>
    static size_t Walk(const HookRun& run, size_t i) {
        for (; i < run.end; ++i) {
            PrefetchHookEntry(run.entries, i, run.size);
            const HookEntry e = run.entries[i];
            if (!e.live || !e.c->enabled) continue;
            if (*run.probing) return i;
            *run.current = e.c;
            T* t = static_cast<T*>(e.c);
            if constexpr (Which == 0) t->T::Update();
            else t->T::LateUpdate();
        }
        return i;
    }
};

}  // namespace engine
