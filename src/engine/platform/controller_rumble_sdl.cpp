// SDL2 backend of ControllerRumble.
#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/platform/controller_rumble.h"

namespace engine {

RumblePattern RumbleFor(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light: return {0x2000, 0x5000, 30};
        case HapticImpact::Medium: return {0x6000, 0x9000, 50};
        case HapticImpact::Heavy: return {0xC000, 0xFFFF, 80};
    }
    // Reached by a value outside the enum; the zero duration makes Play return false.
    return {};
}

// SDL gets a raw pointer to this object for the virtual controller, so it must stay at one address
// until that device is detached; being held on the heap by native_ gives that.
struct ControllerRumble::Native {
    bool sdlUp = false;
    SDL_GameController* controller = nullptr;
    uint32_t lastSearchMs = 0;
    bool searched = false;
    std::function<void(uint16_t, uint16_t)> onVirtualRumble;
    int virtualIndex = -1;

    static int SDLCALL VirtualRumble(void* user, Uint16 low, Uint16 high) {
        auto* self = static_cast<Native*>(user);
        if (self->onVirtualRumble) self->onVirtualRumble(low, high);
        return 0;
    }
};

ControllerRumble::ControllerRumble() : native_(std::make_unique<Native>()) {}

// Order matters: the handle is closed and the virtual device detached while SDL is still up, and
// native_ is freed after this body, so the pointer given to VirtualRumble is valid until then.
ControllerRumble::~ControllerRumble() {
    if (native_->controller) SDL_GameControllerClose(native_->controller);
    if (native_->virtualIndex >= 0) {
        // The virtual device's index can shift as devices come and go: find it again.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickIsVirtual(i)) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
    }
    if (native_->sdlUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::shared_ptr<ControllerRumble> ControllerRumble::Open() {
    std::shared_ptr<ControllerRumble> r(new ControllerRumble());
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("haptics: no game-controller support (") + SDL_GetError() + "); impacts are traced only");
        return r;
    }
    r->native_->sdlUp = true;
    if (r->FindController()) Log::Info("haptics: rumble on " + r->controllerName());
    return r;
}

// Keeps an attached controller, otherwise opens the first one that can rumble. A lost controller
// is closed first, and if the last search was under a second ago the replacement waits for a later
// call.
bool ControllerRumble::FindController() {
    Native& n = *native_;
    if (!n.sdlUp) return false;
    if (n.controller && SDL_GameControllerGetAttached(n.controller)) return true;
    if (n.controller) {
        SDL_GameControllerClose(n.controller);
        n.controller = nullptr;
    }
    // Looking for devices costs a little; once a second is enough to notice a new one.
    const uint32_t now = SDL_GetTicks();
    // searched lets the very first search through, when the tick count may still be below 1000.
    // The unsigned difference survives the counter's wrap: from 0xFFFFFF00 to 0x100 it gives 512
    // ms.
    if (n.searched && now - n.lastSearchMs < 1000) return false;
    n.searched = true;
    n.lastSearchMs = now;
    SDL_GameControllerUpdate();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        if (SDL_GameControllerHasRumble(c)) {
            n.controller = c;
            return true;
        }
        SDL_GameControllerClose(c);
    }
    return false;
}

bool ControllerRumble::available() { return FindController(); }

// Does not search, so the name is that of the controller last found, even if it has since been
// unplugged.
std::string ControllerRumble::controllerName() const {
    if (!native_->controller) return "";
    const char* name = SDL_GameControllerName(native_->controller);
    return name ? name : "game controller";
}

bool ControllerRumble::Play(HapticImpact impact) {
    const RumblePattern p = RumbleFor(impact);
    if (p.durationMs == 0 || !FindController()) return false;
    return SDL_GameControllerRumble(native_->controller, p.lowFrequency, p.highFrequency, p.durationMs) == 0;
}

void ControllerRumble::InstallInto(Haptics& haptics) {
    // Works because Open puts the object in a shared_ptr; locking in the callback keeps it alive
    // for the length of Play.
    std::weak_ptr<ControllerRumble> weak = weak_from_this();
    haptics.SetDevice([weak](HapticImpact impact) {
        if (auto self = weak.lock()) self->Play(impact);
    });
}

bool ControllerRumble::AttachVirtualController(std::function<void(uint16_t, uint16_t)> onRumble) {
    Native& n = *native_;
    if (!n.sdlUp || n.virtualIndex >= 0) return false;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Keepfire virtual controller";
    desc.userdata = &n;
    desc.Rumble = &Native::VirtualRumble;
    n.onVirtualRumble = std::move(onRumble);
    n.virtualIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (n.virtualIndex < 0) {
        n.onVirtualRumble = nullptr;
        return false;
    }
    // Open may have searched just before, and the one-second limit would then hide the new device.
    // A controller that is already open is kept, and the virtual one is not chosen.
    n.searched = false;  // look again at once
    return FindController();
}

}  // namespace engine
