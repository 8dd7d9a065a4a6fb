// One call registers a feature: its types by name (content loading, instantiation, `print`), the
// record roots of its singleton (`XxxData` and `XxxSettings` for `print`) and its content checks.
//
//   RegisterFeature<LevelsSystem, LevelRef, LevelPreset, LevelObject, LevelsLogic, ...>(
//       {engine::CheckEvery<LevelsSettings>(ValidateLevelsSettings)});
//
// The first type is the feature's singleton. When it is a FeatureSystem its Settings and Data
// types are registered with it and become the record roots "<Feature>Data" and
// "<Feature>Settings" (<Feature> is the singleton's name without "System"); any other first type
// (a feature that deviates from the singleton form) is registered like the rest. Hook orders are
// not given here: each component type states its own (core/hook_order.h). Registering a feature
// again does nothing.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/content/content_checks.h"
#include "engine/core/record_roots.h"
#include "engine/core/reflect.h"

namespace game {

template <class Sys, class... Types>
void RegisterFeature(std::initializer_list<engine::ContentCheck> checks = {}) {
    static bool registered = false;  // a second registration would report every problem twice
    if (registered) return;
    registered = true;
    engine::RegisterType<Sys>();
    (engine::RegisterType<Types>(), ...);
    if constexpr (requires {
                      typename Sys::Settings_t;
                      typename Sys::Data_t;
                  }) {
        engine::RegisterType<typename Sys::Settings_t>();
        engine::RegisterType<typename Sys::Data_t>();
        std::string_view name = Sys::kTypeName;
        constexpr std::string_view suffix = "System";
        static_assert(std::string_view(Sys::kTypeName).ends_with(suffix), "a feature singleton is named XxxSystem");
        const std::string feature(name.substr(0, name.size() - suffix.size()));
        engine::RegisterRecordRoot(feature + "Data", [] { return &Sys::Data(); });
        engine::RegisterRecordRoot(feature + "Settings", [] { return &Sys::Settings(); });
    }
    for (const auto& c : checks) engine::RegisterContentCheck(c);
}

}  // namespace game
