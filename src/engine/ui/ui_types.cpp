/*
 * Hands the UI component classes to the engine's type registry; a new one needs its own line here
 * before content can name it.
 */
#include "engine/ui/ui_types.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine {

void RegisterUiTypes() {
    RegisterType<RectTransform>();
    RegisterType<Canvas>();
    RegisterType<CanvasGroup>();
    RegisterType<Image>();
    RegisterType<Text>();
    RegisterType<Button>();
    RegisterType<Slider>();
}

}  // namespace engine
