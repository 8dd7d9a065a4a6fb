/*
 * Announces unit kinds the player hasn't had before. UnitAdded filters by the recorded kinds and
 * has CardFor build the whole card at once; ShowView holds it for a short delay, then presents or
 * queues it, depending on _isActive. ButtonClaim closes the popup and presents the next card, so a
 * card reaches the screen without needing the unit that caused it.
 */
#include "screens/unit_info_ui_logic.h"

#include <algorithm>

#include "castle/castle_system.h"
#include "levels/levels_system.h"
#include "screens/screen_text.h"

namespace game {

namespace {
constexpr double kShowDelay = 0.2;
// The kind the tutorial has the player buy first: never introduced.
constexpr int kFirstKind = 1;

// Null entries are skipped and the first match wins; the result points into the settings' list, so
// it isn't the caller's to delete.
const UnitGroup* GroupTemplate(int groupId) {
    for (const auto& g : CastleSystem::Settings().BlueUnits)
        if (g && g->ID == groupId) return g.get();
    return nullptr;
}

GroupKindStats StatsOf(const UnitGroup& group, const std::vector<GroupKindLink>& links) {
    GroupKindStats s;
    s.tier = GroupTier(links, group.ID);
    s.units = static_cast<int>(group.Units.size());
    // The first unit speaks for the whole group. An empty group, or a first unit without a preset,
    // keeps health and damage at 0.
    const UnitObject* first = group.Units.empty() ? nullptr : group.Units[0].get();
    if (first && first->Preset) {
        s.health = first->Preset->Health;
        s.damage = first->Preset->Damage;
    }
    return s;
}

}  // namespace

UnitCard UnitInfoUILogic::CardFor(std::shared_ptr<UnitPreset> kind, int groupId, int liveUnits) {
    std::vector<GroupKindLink> links;
    for (const auto& g : CastleSystem::Settings().BlueUnits)
        if (g) links.push_back({g->ID, g->MergeID});
    GroupKindStats now;
    // Fallback for a group without a template; at least 1, so the group totals never multiply by
    // zero units.
    now.units = std::max(1, liveUnits);
    if (kind) {
        now.health = kind->Health;
        now.damage = kind->Damage;
    }
    std::optional<GroupKindStats> before;
    if (const UnitGroup* group = GroupTemplate(groupId)) {
        // Replaces the fallback whole: from here the unit count is the template's, and liveUnits
        // no longer matters.
        now = StatsOf(*group, links);
        // The preset announced is the one shown, whatever the template's first unit holds.
        if (kind) {
            now.health = kind->Health;
            now.damage = kind->Damage;
        }
        if (const std::optional<int> from = MergedFrom(links, groupId))
            if (const UnitGroup* prev = GroupTemplate(*from)) before = StatsOf(*prev, links);
    } else {
        engine::Log::Warn("UnitInfoUILogic: no group template of kind " + std::to_string(groupId) +
                          " in CastleSettings.BlueUnits; the card shows the group as it stands, rank 1");
    }
    return {std::move(kind), MakeUnitCard(now, before)};
}

void UnitInfoUILogic::Created() {
    Listen(UnitsSystem::Events().UnitAdded, [this](UnitObject* u) { UnitAdded(u); });
}

void UnitInfoUILogic::UnitAdded(UnitObject* unit) {
    if (!unit || !unit->Preset) return;
    const int id = unit->Preset->ID;
    std::vector<int>& used = LevelsSystem::Data().UsedUnits;
    if (id == kFirstKind || std::find(used.begin(), used.end(), id) != used.end()) return;
    // A unit with no group above it is treated as a group of one, looked up under its preset's ID.
    const UnitGroup* group = unit->gameObject().GetComponentInParent<UnitGroup>();
    // The kind's preset, not the unit: the popup shows the kind's values, and the unit may be
    // gone (merged, killed) before the popup comes up.
    StartRoutine(ShowView(CardFor(unit->Preset, group ? group->ID : id,
                                  group ? static_cast<int>(group->Units.size()) : 1)));
    // At once, so a second announcement of the kind in the same frame is ignored.
    used.push_back(id);
}

engine::Routine UnitInfoUILogic::ShowView(UnitCard card) {
    co_await engine::WaitSeconds(kShowDelay);
    // Checked after the wait, not before: of two kinds announced in one frame, the first to resume
    // sets _isActive through Present and the second joins the queue.
    if (_isActive) {
        _queue.push_back(std::move(card));
        co_return;
    }
    Present(card);
}

void UnitInfoUILogic::Present(const UnitCard& card) {
    Show();
    UnitInfoView* view = View<UnitInfoView>();
    if (!view) return;
    if (engine::Image* icon = view->IconUnit.get())
        if (card.kind) icon->sprite = card.kind->Icon;
    const UnitCardText& t = card.text;
    SetText(view->TextName, card.kind ? card.kind->Name : std::string());
    SetText(view->TextTier, t.tier);
    SetText(view->TextUnits, t.units);
    SetText(view->TextHealth, t.health);
    SetText(view->TextDamage, t.damage);
    SetText(view->TextUnitsChange, t.unitsChange);
    SetText(view->TextHealthChange, t.healthChange);
    SetText(view->TextDamageChange, t.damageChange);
    SetText(view->TextGroup, t.group);
    SetText(view->TextGroupBefore, t.groupBefore);
}

void UnitInfoUILogic::Show() {
    UnitInfoView* view = CreateView(UnitInfoUISystem::Settings().View, "UnitInfoUISettings.View");
    if (view) OnClick(view->ButtonClaim, [this] { ButtonClaim(); });
    _isActive = true;
}

void UnitInfoUILogic::Hide() {
    _isActive = false;
    DestroyView();
}

void UnitInfoUILogic::ButtonClaim() {
    Hide();
    if (_queue.empty()) return;
    // Moved out before pop_front, which destroys the front element. Hide comes first, so the old
    // view is given up before Present makes the next.
    UnitCard next = std::move(_queue.front());
    _queue.pop_front();
    Present(next);
}

}  // namespace game
