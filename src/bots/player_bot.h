// A player bot: reads what the screen shows (the views that are up, the castles' rooms and
// groups, the units, money and prices, the aim's law) and plays as a person would, through
// screen input only: it claims popups, buys and merges, presses start, drags the aim on every
// blue turn, and presses continue on the result screen. Its choices are the rules of
// bot_rules.h; its random draws come from a stream of its own, seeded from the run's seed, so it
// changes the game's random sequence only through its input.
//
// For every level that ends it writes one `bot` trace line (CLI.md).
#pragma once

#include <deque>
#include <string>

#include "bots/bot_rules.h"
#include "bots/reach_rules.h"
#include "bots/volley_rules.h"
#include "engine/core/bot.h"
#include "engine/core/scene.h"

namespace game {

class PlayerBot : public engine::Bot {
public:
    PlayerBot(BotSkill skill, const engine::BotConfig& config);

    // Reads the world as the last frame left it; the input goes to `out`.
    void BeforeFrame(const engine::World& world, double clock, std::vector<engine::BotCommand>& out) override;
    bool Done() const override { return done_; }
    const std::string& Error() const override { return error_; }

private:
    // What the bot counts for one level, from its merge phase to the next one.
    struct LevelRecord {
        bool open = false;
        int level = 0;
        double coinsBefore = 0;
        int purchases = 0, merges = 0, bombs = 0, blueTurns = 0, mergeSteps = 0;
        StalemateWatch watch;
        double battleStart = -1, battleEnd = -1;
        float blueStart = 0, redStart = 0, blueEnd = 0, redEnd = 0;
        std::string result;  // "win", "lose", "stalemate"; empty while playing
        bool continued = false;
        bool reachReported = false;
    };

    // The battlefield as the screen shows it, in the x-y plane every arc lives in.
    struct Field {
        struct Target {
            engine::Vec2 point;  // aimed at
            float health = 0;
            const engine::GameObject* stand = nullptr;  // the tower or balloon it stands in
            std::string name;                           // its kind's name
        };
        engine::Vec2 aimStart;
        AimLaw law;
        float radius = 0;     // of the target search
        float startTime = 0;  // where the search starts along the arc
        std::vector<engine::Vec2> shooters;  // the living blue units
        std::vector<Target> targets;         // the living red units
        // The red castle's collision boxes, each with the tower or balloon it belongs to.
        std::vector<std::pair<Box2, const engine::GameObject*>> boxes;
        // The boxes in the target's way: all but those of its own tower or balloon.
        std::vector<Box2> ObstaclesFor(const Target& t) const;
        // The elevations at which the target is reachable past them.
        std::vector<float> AnglesFor(const Target& t) const;
    };
    Field LookAtField() const;
    // One `reach` trace line for each red unit no pull reaches.
    void ReportDeadEnds(const Field& field) const;

    void Decide(const engine::World& world, double clock);
    bool Popups(const engine::World& world, double clock);
    void MergePhase(const engine::World& world, double clock);
    void Aim(const engine::World& world, double clock);
    // Closes the battle's record: its result, when it ended and both sides' health then.
    void EndBattle(const char* result, double clock);
    void TrackTurns(double clock);
    // Writes the level's `bot` line and starts a new record.
    void Finish(double coinsAfter);

    // A view seen for long enough to be read (a person sees it, then acts).
    bool Seen(const void* view, double clock, double seconds);
    void Click(double at, const std::string& button);
    void Queue(double at, engine::BotCommand c);
    void Busy(double clock, double seconds) { busyUntil_ = clock + seconds; }

    BotSkill skill_;
    engine::BotConfig config_;
    engine::RandomStream random_;
    std::deque<std::pair<double, engine::BotCommand>> queue_;
    double busyUntil_ = 0;
    double lastAction_ = 0;
    const void* view_ = nullptr;  // the popup or screen being looked at
    double viewSince_ = 0;
    LevelRecord rec_;
    int levelsDone_ = 0;
    bool done_ = false;
    std::string error_;
    // The battle as the player follows it.
    int side_ = 0;             // whose turn it is: 0 none, 1 blue, 2 red
    double turnSince_ = 0;     // game clock when the current turn began
    bool aimed_ = false;       // the blue turn's drag is given
    int misses_ = 0;           // blue volleys in a row that did not lower the red side's health
    float redBeforeVolley_ = -1;
    // The expert's memory of the battle: volleys that did no harm, and the last one given.
    std::vector<VolleyMiss> volleyMisses_;
    std::optional<VolleyMiss> lastVolley_;
};

}  // namespace game
