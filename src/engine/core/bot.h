// Player bots: programs that play the game through the same input a person gives it. The game
// registers its bots here; the headless runner asks the chosen one, before every frame, for
// that frame's input, which runs through the script's input path (press, move, release, a
// button click, a press at a scene point), so the game sees real input and a recording of the
// run captures it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class World;

// One input command, as a script line would give it.
struct BotCommand {
    enum class Kind { Press, Move, Release, Click, PressAt, MoveAt };
    Kind kind = Kind::Release;
    Vec2 point{};     // Press, Move: screen pixels, origin bottom-left
    std::string arg;  // Click: VIEW.FIELD; PressAt, MoveAt: a PATH (see CLI.md)
};

struct BotConfig {
    std::string skill;
    int levels = 1;     // levels to play to a result before the bot is done
    uint64_t seed = 1;  // the run's seed; the bot draws from its own stream derived from it
};

class Bot {
public:
    virtual ~Bot() = default;
    // Before the frame whose clock will read `frameClock`: appends that frame's input to `out`.
    // Reads the world as the last frame left it and never changes it.
    virtual void BeforeFrame(const World& world, double frameClock, std::vector<BotCommand>& out) = 0;
    // True once the bot has played its levels (or ended a battle as a stalemate).
    virtual bool Done() const = 0;
    // Not empty once the bot is stuck (a button it needs never showed): what and where.
    virtual const std::string& Error() const = 0;
};

using BotFactory = std::function<std::unique_ptr<Bot>(const BotConfig&)>;

// Registers the bots the game offers: the skill names they accept and the factory. A second
// call replaces the first.
void RegisterBots(std::vector<std::string> skills, BotFactory factory);
// The skill names registered, in registration order (empty: the build has no bots).
const std::vector<std::string>& BotSkills();
// A bot of that skill, or null when the skill is not registered.
std::unique_ptr<Bot> CreateBot(const BotConfig& config);

}  // namespace engine
