/*
 * Ties the three skill names to a factory that builds a PlayerBot, or returns null when
 * BotSkillNamed finds no skill.
 */
#include "bots/register_bots.h"

#include "bots/player_bot.h"

namespace game {

void RegisterBots() {
    engine::RegisterBots({"novice", "casual", "expert"}, [](const engine::BotConfig& c) -> std::unique_ptr<engine::Bot> {
        const auto skill = BotSkillNamed(c.skill);
        if (!skill) return nullptr;
        return std::make_unique<PlayerBot>(*skill, c);
    });
}

}  // namespace game
