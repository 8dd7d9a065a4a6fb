/*
 * Keeps one process-wide list of skill names with the factory behind them, and calls that factory
 * only for a listed skill.
 */
#include "engine/core/bot.h"

#include <algorithm>

namespace engine {
namespace {
struct Registry {
    std::vector<std::string> skills;
    BotFactory factory;
};
Registry& Bots() {
    // Built on first use, so registration works even during static initialisation of another
    // source file.
    static Registry r;
    return r;
}
}  // namespace

void RegisterBots(std::vector<std::string> skills, BotFactory factory) {
    Bots().skills = std::move(skills);
    Bots().factory = std::move(factory);
}

const std::vector<std::string>& BotSkills() { return Bots().skills; }

std::unique_ptr<Bot> CreateBot(const BotConfig& config) {
    const Registry& r = Bots();
    if (!r.factory || std::find(r.skills.begin(), r.skills.end(), config.skill) == r.skills.end()) return nullptr;
    return r.factory(config);
}

}  // namespace engine
