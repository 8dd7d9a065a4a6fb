// Content check of the battle HUD's view templates (BattleView, BonusView, AimView): every part
// the screens drive must be authored, or the screen would silently show nothing there.
#pragma once

#include <string>
#include <type_traits>

#include "engine/content/errors.h"
#include "engine/core/reflect.h"

namespace game {

// Reports every empty reference field of view, naming the field and the fix.
template <class View>
void ValidateViewParts(const View& view, engine::ErrorSink& errors) {
    engine::ForEachField(view, [&](const char* name, const auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        if constexpr (engine::IsRef<F>::value) {
            if (!field)
                errors.Error(std::string("/") + name, std::string(View::kTypeName) + "." + name +
                                                          " is not set: point it at its node of the view (\"#id\")");
        }
    });
}

}  // namespace game
