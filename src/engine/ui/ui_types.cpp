#include "engine/ui/ui_types.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/core/type_record.h"

// The type record of every type this folder registers, built here once.
KF_TYPE(engine::RectTransform)
KF_TYPE(engine::Canvas)
KF_TYPE(engine::CanvasGroup)
KF_TYPE(engine::Image)
KF_TYPE(engine::Text)
KF_TYPE(engine::Button)
KF_TYPE(engine::Slider)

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
