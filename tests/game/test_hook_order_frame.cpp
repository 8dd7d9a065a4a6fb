// The game's hook order as a frame runs it: the listed late hooks in their order, equal orders in
// the order the components entered the world, unlisted types after them; and creation hooks of
// one activation by the same order.
#include <gtest/gtest.h>

#include "army/merge_select_logic.h"
#include "core/store_logic.h"
#include "engine/core/world.h"
#include "game/register_game.h"
#include "services/camera_follow_logic.h"
#include "services/camera_shake_logic.h"
#include "engine/core/type_record.h"

using namespace game;

namespace {
// A type that states no hook order.
class Unlisted : public engine::Component {
    KF_COMPONENT(Unlisted)
    void LateUpdate() override {}
};
BOOST_DESCRIBE_STRUCT(Unlisted, (), ())
}  // namespace

TEST(HookOrderFrame, AFrameRunsTheGamesHooksInTheirOrder) {
    RegisterGameTypes();
    engine::World world;
    std::vector<std::string> awake, late;
    world.SetHookProbe([&](const engine::Component& c, engine::Hook h) {
        const std::string who = c.Type().name + "@" + c.gameObject().name;
        if (h == engine::Hook::Awake) awake.push_back(who);
        if (h == engine::Hook::LateUpdate) late.push_back(who);
    });
    // Created against the order, under one inactive root that is then activated.
    engine::GameObject* root = world.CreateObject("Root");
    root->SetActive(false);
    auto add = [&](const char* name, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        world.CreateObject(name, &root->transform())->AddComponent<T>();
    };
    add("shake", static_cast<CameraShakeLogic*>(nullptr));
    add("u", static_cast<Unlisted*>(nullptr));
    add("camera", static_cast<CameraFollowLogic*>(nullptr));
    add("select", static_cast<MergeSelectLogic*>(nullptr));
    add("store1", static_cast<StoreLogic*>(nullptr));
    add("store2", static_cast<StoreLogic*>(nullptr));
    root->SetActive(true);
    world.Step(1.0 / 60);
    const std::vector<std::string> expected{"StoreLogic@store1", "StoreLogic@store2", "MergeSelectLogic@select",
                                            "CameraFollowLogic@camera", "Unlisted@u",
                                            // after every move of the camera
                                            "CameraShakeLogic@shake"};
    EXPECT_EQ(late, expected);
    EXPECT_EQ(awake, expected);
}

// The type records of this file's own components.
KF_TYPE(Unlisted)
