#include "bots/player_bot.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "army/units_system.h"
#include "castle/castle_system.h"
#include "combat/aim_system.h"
#include "economy/wallet_system.h"
#include "engine/core/json.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "levels/levels_system.h"
#include "screens/battle_ui_system.h"
#include "screens/bonus_ui_system.h"
#include "screens/defeat_ui_system.h"
#include "screens/merge_ui_system.h"
#include "screens/unit_info_ui_system.h"
#include "screens/victory_ui_system.h"
#include "services/joystick_system.h"

namespace game {

namespace {
using engine::BotCommand;

// The bot's stream is apart from the game's: its seed is the run's, turned by this constant so
// that the two never draw the same sequence.
constexpr uint64_t kBotSeedSalt = 0x6a09e667f3bcc909ULL;
// Seconds a person takes to read a popup or a result screen before pressing its button.
constexpr double kReadSeconds = 0.5;
// Seconds between the start of a blue turn and the drag: the arc of the last shot is looked at.
constexpr double kAimReadSeconds = 0.6;
// Seconds after a buy, a merge or a press of start before the next look at the merge board (the
// group appears, a merge plays its animation).
constexpr double kAfterBuy = 0.4;
constexpr double kAfterMerge = 0.8;
constexpr double kAfterStart = 1.0;
// A merge phase of more steps than this has stopped making progress (a drag that only swaps).
constexpr int kMaxMergeSteps = 40;
// Game seconds without anything to do after which the bot is stuck (a red turn, a volley in
// flight and a level load each take a few).
constexpr double kStuckSeconds = 120.0;
// The press point of the aim drag as a share of the screen (clear of every button) and the
// drag's timing: a person pulls back over a quarter second and lets go a little later.
constexpr float kPressX = 600.0f / 1080.0f, kPressY = 900.0f / 1920.0f;
constexpr double kDragMid = 0.1, kDragEnd = 0.25, kDragRelease = 0.5;
// Seconds between a press of the bomb button and the drag.
constexpr double kBombLead = 0.4;

bool On(const engine::GameObject* g) { return g && g->activeInHierarchy(); }

bool Usable(const engine::Ref<engine::Button>& b) {
    const engine::Button* button = b.get();
    return button && button->interactable && On(&button->gameObject());
}

LevelState StateOf() {
    const LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    return level ? static_cast<LevelState>(level->State) : LevelState::None;
}

// 1 blue, 2 red, 0 neither.
int SideOf(LevelState s) {
    const int v = static_cast<int>(s);
    if (v >= 20 && v < 30) return 1;
    if (v >= 30 && v < 40) return 2;
    return 0;
}

float HealthOf(UnitSide side) {
    float sum = 0;
    for (const auto& ref : UnitsSystem::Data().Units)
        if (const UnitObject* u = ref.get(); u && u->Side == side && u->IsActive) sum += std::max(0.0f, u->Health);
    return sum;
}

int PriceShown(const engine::Ref<engine::Text>& text) {
    const engine::Text* t = text.get();
    if (!t) return 0;
    int v = 0;
    std::from_chars(t->text.data(), t->text.data() + t->text.size(), v);
    return v;
}

engine::Vec2 Flat(engine::Vec3 p) { return {p.x, p.y}; }

// The castle part `g` stands in: the child of the castle's tower or balloon node above it.
const engine::GameObject* StandOf(const engine::GameObject* g, const CastleRef& castle) {
    for (; g && g->parent(); g = g->parent())
        if (g->parent() == castle.Towers.get() || g->parent() == castle.AirBalloons.get()) return g;
    return nullptr;
}

// A collider's extent in the x-y plane (its shape's points through the object's placement).
Box2 BoxOf(const engine::Collider& c) {
    const engine::ColliderShape s = c.shape();
    std::vector<engine::Vec3> local;
    if (s.kind == engine::ColliderShape::Kind::ConvexHull && s.points) {
        local = *s.points;
    } else {
        const engine::Vec3 h = s.kind == engine::ColliderShape::Kind::Box
                                   ? s.size * 0.5f
                                   : engine::Vec3{s.radius, std::max(s.radius, s.height * 0.5f), s.radius};
        for (int i = 0; i < 8; ++i)
            local.push_back(s.center + engine::Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    }
    Box2 b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const engine::Vec3& p : local) {
        const engine::Vec3 w = c.transform().TransformPoint(p);
        b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y)};
        b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y)};
    }
    return b;
}

// The game scene is up: every feature the bot reads has its singleton. Before that (the loading
// scene) a read would find a stand-in record and log the missing singleton, a trace line the
// same run without the bot would not have.
bool GameSceneUp() {
    return LevelsSystem::Instance() && UnitsSystem::Instance() && CastleSystem::Instance() && WalletSystem::Instance() &&
           AimSystem::Instance() && JoystickSystem::Instance();
}
}  // namespace

PlayerBot::Field PlayerBot::LookAtField() const {
    Field f;
    const AimObject* aim = AimSystem::Data().Aim.get();
    if (aim && aim->CastleBlue) f.aimStart = Flat(aim->CastleBlue->transform().position());
    if (aim && aim->Preset) {
        const AimPreset& p = *aim->Preset;
        f.law = {p.Gravity, p.CoeffDistance, p.MaxDistance, p.PullDeadZone};
        f.radius = p.RadiusAiming;
        f.startTime = p.StartTimeStamp;
    }
    const CastleObject* red = CastleSystem::Data().RedCastle.get();
    const CastleRef* redRef = red ? red->Ref.get() : nullptr;
    for (const auto& ref : UnitsSystem::Data().Units) {
        const UnitObject* u = ref.get();
        if (!u || !u->IsActive || !(u->Health > 0)) continue;
        const engine::Vec2 point = Flat(u->transform().position()) + engine::Vec2{0, kAimPointLift};
        if (u->Side == UnitSide::Blue) f.shooters.push_back(point);
        if (u->Side == UnitSide::Red)
            f.targets.push_back({point, u->Health, redRef ? StandOf(&u->gameObject(), *redRef) : nullptr,
                                 u->Preset ? u->Preset->Name : std::string()});
    }
    if (red && redRef)
        for (const engine::Collider* c : red->gameObject().GetComponentsInChildren<engine::Collider>(false))
            if (c->enabled && !c->isTrigger && !c->gameObject().GetComponentInParent<UnitObject>())
                f.boxes.push_back({BoxOf(*c), StandOf(&c->gameObject(), *redRef)});
    return f;
}

std::vector<Box2> PlayerBot::Field::ObstaclesFor(const Target& t) const {
    std::vector<Box2> obstacles;
    for (const auto& [box, stand] : boxes)
        if (!stand || stand != t.stand) obstacles.push_back(box);
    return obstacles;
}

std::vector<float> PlayerBot::Field::AnglesFor(const Target& t) const {
    return ReachAngles(aimStart, shooters, t.point, ObstaclesFor(t), law);
}

void PlayerBot::ReportDeadEnds(const Field& f) const {
    int index = 0;
    for (const Field::Target& t : f.targets) {
        if (f.AnglesFor(t).empty())
            engine::Trace::Emit("reach", engine::Json{{"level", rec_.level},
                                                      {"unit", t.name},
                                                      {"target", index},
                                                      {"x", std::round(static_cast<double>(t.point.x) * 100) / 100},
                                                      {"y", std::round(static_cast<double>(t.point.y) * 100) / 100}});
        ++index;
    }
}

PlayerBot::PlayerBot(BotSkill skill, const engine::BotConfig& config)
    : skill_(skill), config_(config), random_(config.seed ^ kBotSeedSalt) {}

void PlayerBot::Queue(double at, BotCommand c) { queue_.emplace_back(at, std::move(c)); }

void PlayerBot::Click(double at, const std::string& button) {
    Queue(at, BotCommand{BotCommand::Kind::Click, {}, button});
}

bool PlayerBot::Seen(const void* view, double clock, double seconds) {
    if (view != view_) {
        view_ = view;
        viewSince_ = clock;
    }
    return clock - viewSince_ >= seconds;
}

void PlayerBot::BeforeFrame(const engine::World& world, double clock, std::vector<BotCommand>& out) {
    if (done_ || !error_.empty()) return;
    // Commands are due on the first frame whose clock reaches their time.
    while (!queue_.empty() && queue_.front().first <= clock + 1e-6) {
        out.push_back(std::move(queue_.front().second));
        queue_.pop_front();
        lastAction_ = clock;
    }
    if (!queue_.empty()) return;  // a gesture under way
    if (!GameSceneUp()) {
        if (clock - lastAction_ > kStuckSeconds) error_ = "the game scene did not come up in " +
                                                          std::to_string(static_cast<int>(kStuckSeconds)) + " game seconds";
        return;
    }
    TrackTurns(clock);
    if (done_) return;
    if (clock >= busyUntil_) Decide(world, clock);
    if (!queue_.empty()) lastAction_ = clock;
    if (!done_ && clock - lastAction_ > kStuckSeconds)
        error_ = "nothing to do for " + std::to_string(static_cast<int>(kStuckSeconds)) + " game seconds (level state " +
                 std::to_string(static_cast<int>(StateOf())) + ", level " +
                 std::to_string(LevelsSystem::Data().LevelNumber) + "): no button the bot needs is shown";
}

void PlayerBot::TrackTurns(double clock) {
    const LevelState state = StateOf();
    const int side = SideOf(state);
    if (rec_.open && rec_.battleStart < 0 && (side != 0 || state == LevelState::BlueShowRedCastle)) {
        rec_.battleStart = clock;
        rec_.blueStart = HealthOf(UnitSide::Blue);
        rec_.redStart = HealthOf(UnitSide::Red);
    }
    if (side != 0 && side != side_) {
        turnSince_ = clock;
        const float blue = HealthOf(UnitSide::Blue), red = HealthOf(UnitSide::Red);
        if (side == 1) {
            ++rec_.blueTurns;
            aimed_ = false;
            if (redBeforeVolley_ >= 0) {
                const bool harmed = red < redBeforeVolley_ - 1e-3f;
                misses_ = harmed ? 0 : misses_ + 1;
                if (!harmed && lastVolley_) volleyMisses_.push_back(*lastVolley_);
            }
            lastVolley_.reset();
        }
        if (rec_.open && rec_.watch.TurnBegins(blue, red)) {
            EndBattle("stalemate", clock);
            Finish(WalletSystem::Data().Money);
            done_ = true;
            return;
        }
    }
    side_ = side;
    if (state == LevelState::BattleComplete && rec_.open && rec_.result.empty())
        EndBattle(LevelsSystem::Data().IsWin ? "win" : "lose", clock);
}

void PlayerBot::EndBattle(const char* result, double clock) {
    rec_.result = result;
    rec_.battleEnd = clock;
    rec_.blueEnd = HealthOf(UnitSide::Blue);
    rec_.redEnd = HealthOf(UnitSide::Red);
}

void PlayerBot::Decide(const engine::World& world, double clock) {
    if (Popups(world, clock)) return;
    const LevelState state = StateOf();
    if (state == LevelState::BlueMerge) return MergePhase(world, clock);
    if (state == LevelState::BlueAimReady && !aimed_) return Aim(world, clock);
    view_ = nullptr;
}

bool PlayerBot::Popups(const engine::World& world, double clock) {
    // A claim popup (a new unit's card, a bonus) is read, then claimed.
    const auto claim = [&](const auto* view, const char* button) {
        if (!view || !Usable(view->ButtonClaim)) return false;
        if (Seen(view, clock, kReadSeconds)) {
            Click(clock, button);
            Busy(clock, kAfterBuy);
        }
        return true;
    };
    if (claim(world.FindObjectOfType<UnitInfoView>(), "UnitInfoView.ButtonClaim")) return true;
    if (claim(world.FindObjectOfType<BonusView>(), "BonusView.ButtonClaim")) return true;
    if (rec_.result.empty() || rec_.continued) return false;
    const ResultView* shown = world.FindObjectOfType<VictoryView>();
    std::string name = "VictoryView";
    if (!shown) shown = world.FindObjectOfType<DefeatView>(), name = "DefeatView";
    if (!shown || !Usable(shown->ButtonContinue)) return false;
    if (Seen(shown, clock, kReadSeconds * 2)) {
        Click(clock, name + ".ButtonContinue");
        rec_.continued = true;
        Busy(clock, kAfterStart);
    }
    return true;
}

void PlayerBot::MergePhase(const engine::World& world, double clock) {
    const MergeView* merge = world.FindObjectOfType<MergeView>();
    if (!merge || On(merge->PanelSetup.get())) return;
    const float money = WalletSystem::Data().Money;
    if (!rec_.result.empty()) {
        // The next merge phase: the level before has its line, and maybe the run is over.
        Finish(money);
        if (++levelsDone_ >= config_.levels) {
            done_ = true;
            return;
        }
    }
    if (!rec_.open) {
        rec_ = LevelRecord{};
        rec_.open = true;
        rec_.level = LevelsSystem::Data().LevelNumber;
        rec_.coinsBefore = money;
        side_ = 0;
        misses_ = 0;
        redBeforeVolley_ = -1;
        volleyMisses_.clear();
        lastVolley_.reset();
    }
    if (!Seen(merge, clock, kReadSeconds)) return;

    std::vector<BotGroup> groups;
    const CastleObject* blue = CastleSystem::Data().BlueCastle.get();
    if (blue) {
        for (const UnitGroup* g : blue->gameObject().GetComponentsInChildren<UnitGroup>(false)) {
            int room = -1;
            float best = 0;
            for (size_t i = 0; i < blue->Rooms.size(); ++i) {
                const RoomRef* r = blue->Rooms[i].get();
                if (!r || !r->UnitPoint) continue;
                const float d = (r->UnitPoint->transform().position() - g->transform().position()).Length();
                if (room < 0 || d < best) room = static_cast<int>(i), best = d;
            }
            if (room >= 0) groups.push_back({room, g->ID, g->MergeID});
        }
    }
    struct Button {
        const char* path;
        int kind;
        const engine::Ref<engine::Button>* button;
        const engine::GameObject* off;
        const engine::Ref<engine::Text>* price;
    };
    const Button buttons[] = {
        {"MergeView.ButtonAddUnit", 1, &merge->ButtonAddUnit, merge->ButtonAddUnitOff.get(), &merge->TextUnitMoney},
        {"MergeView.ButtonAddBallista", 41, &merge->ButtonAddBallista, merge->ButtonAddBallistaOff.get(),
         &merge->TextBallistaMoney},
    };
    std::vector<BotOffer> offers;
    for (const Button& b : buttons) {
        const int price = PriceShown(*b.price);
        offers.push_back({b.kind, price, Usable(*b.button) && !On(b.off), price > 0 && price <= money});
    }

    MergeStep step;
    if (rec_.mergeSteps++ < kMaxMergeSteps) step = ChooseMergeStep(skill_, groups, offers, random_.Value01());
    switch (step.kind) {
        case MergeStep::Kind::Merge: {
            const std::string from = "CastleData.BlueCastle.Rooms[" + std::to_string(step.from) + "].UnitPoint";
            const std::string to = "CastleData.BlueCastle.Rooms[" + std::to_string(step.to) + "].UnitPoint";
            using K = BotCommand::Kind;
            Queue(clock, {K::PressAt, {}, from});
            Queue(clock + 0.05, {K::MoveAt, {}, from});
            Queue(clock + 0.15, {K::MoveAt, {}, to});
            Queue(clock + 0.25, {K::MoveAt, {}, to});
            Queue(clock + 0.35, {K::Release, {}, {}});
            ++rec_.merges;
            Busy(clock + 0.35, kAfterMerge);
            break;
        }
        case MergeStep::Kind::Buy:
            Click(clock, buttons[step.offer].path);
            ++rec_.purchases;
            Busy(clock, kAfterBuy);
            break;
        case MergeStep::Kind::Start:
            Click(clock, "MergeView.ButtonStart");
            Busy(clock, kAfterStart);
            break;
    }
}

void PlayerBot::Aim(const engine::World& world, double clock) {
    const BattleView* battle = world.FindObjectOfType<BattleView>();
    const AimObject* aim = AimSystem::Data().Aim.get();
    if (!battle || !aim || !aim->Preset || !aim->CastleBlue) return;
    if (clock - turnSince_ < kAimReadSeconds) return;
    Field field = LookAtField();
    // The first look at a battle: the units no pull can reach (a dead end of the layout).
    if (rec_.blueTurns == 1 && !rec_.reachReported) {
        ReportDeadEnds(field);
        rec_.reachReported = true;
    }
    const BotSkillTraits& traits = TraitsOf(skill_);
    auto& targets = field.targets;
    // Nearest first (the expert: the weakest first, to thin the volleys that come back).
    std::stable_sort(targets.begin(), targets.end(), [&](const Field::Target& a, const Field::Target& b) {
        if (skill_ == BotSkill::Expert && a.health != b.health) return a.health < b.health;
        return a.point.x < b.point.x;
    });
    Pull chosen{45.0f, 100.0f};
    const float angle = traits.angles[static_cast<size_t>(misses_) % traits.angles.size()];
    const size_t n = targets.size();
    const size_t first = n ? static_cast<size_t>(misses_ / std::max(1, traits.missesBeforeNextTarget)) % n : 0;
    bool found = false;
    bool covered = false;  // the expert sees no unit its arrows can reach
    if (traits.seesCover) {
        // The expert looks at the towers in the way: of the volleys whose arrows clear them, the
        // one whose arc passes near the most units, skipping those that did no harm before.
        VolleyView view{field.aimStart, field.law, field.radius, field.startTime, field.shooters, {}};
        for (const Field::Target& t : targets) view.targets.push_back({t.point, field.ObstaclesFor(t)});
        if (const auto v = BestVolley(view, volleyMisses_)) {
            chosen = v->pull;
            lastVolley_ = VolleyMiss{targets[static_cast<size_t>(v->target)].point, v->pull.angle};
            found = true;
        }
        covered = !found && n > 0;
    }
    for (size_t k = 0; k < n && !found; ++k)
        if (auto pull = PullToHit(field.aimStart, targets[(first + k) % n].point, angle, field.law)) {
            chosen = *pull;
            found = true;
        }
    const Pull given = ErredPull(chosen, traits.aimSpread, field.law, random_);

    double t = clock;
    const bool bombShown = On(battle->BombButtons.get()) && Usable(battle->ButtomBomb) &&
                           !On(battle->ButtomBombOff.get()) && CastleSystem::Data().AmountBombs > 0;
    const float bombDraw = random_.Value01();
    // A bomb after a volley that did no harm (casual: now and then), or where the arrows cannot
    // get past the cover.
    if (bombShown && (misses_ > 0 || covered) && bombDraw < traits.bombChance) {
        Click(t, "BattleView.ButtomBomb");
        ++rec_.bombs;
        t += kBombLead;
    }
    const float w = static_cast<float>(world.input().screenWidth()), h = static_cast<float>(world.input().screenHeight());
    const engine::Vec2 press{kPressX * w, kPressY * h};
    const float sensitivity = JoystickSensitivity(JoystickSystem::Settings().SizeToScreen, static_cast<int>(w));
    const engine::Vec2 end = DragEnd(press, given, sensitivity);
    const engine::Vec2 mid{(press.x + end.x) / 2, (press.y + end.y) / 2};
    using K = BotCommand::Kind;
    Queue(t, {K::Press, press, {}});
    Queue(t + kDragMid, {K::Move, mid, {}});
    Queue(t + kDragEnd, {K::Move, end, {}});
    Queue(t + kDragRelease, {K::Release, {}, {}});
    aimed_ = true;
    redBeforeVolley_ = HealthOf(UnitSide::Red);
}

void PlayerBot::Finish(double coinsAfter) {
    const auto coins = [](double c) { return static_cast<int64_t>(std::llround(c)); };
    const double seconds = rec_.battleStart >= 0 && rec_.battleEnd >= rec_.battleStart ? rec_.battleEnd - rec_.battleStart : 0;
    engine::Trace::Emit(
        "bot", engine::Json{{"level", rec_.level},
                            {"skill", BotSkillName(skill_)},
                            {"seed", config_.seed},
                            {"result", rec_.result},
                            {"blue_turns", rec_.blueTurns},
                            {"turns", rec_.watch.turns},
                            {"game_seconds", std::round(seconds * 1000) / 1000},
                            {"coins_before", coins(rec_.coinsBefore)},
                            {"coins_after", coins(coinsAfter)},
                            {"purchases", rec_.purchases},
                            {"merges", rec_.merges},
                            {"bombs", rec_.bombs},
                            {"blue_health_lost", std::round(std::max(0.0f, rec_.blueStart - rec_.blueEnd) * 1000) / 1000},
                            {"red_health_lost", std::round(std::max(0.0f, rec_.redStart - rec_.redEnd) * 1000) / 1000}});
    rec_ = LevelRecord{};
}

}  // namespace game
