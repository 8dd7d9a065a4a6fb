#include "castle/tower_slots.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Wider than the distance two equal positions can be apart (sqrt of the Approx bound, about
// 1e-5), so equal positions always fall into the same or a neighbouring cell.
constexpr double kCell = 1e-3;
// Cell numbers stay far inside int64 however large (or non-finite) a stored coordinate is; such
// positions share the outermost cells and are told apart by Approx.
constexpr double kMaxCellNumber = 1e15;

int64_t CellNumber(float v) {
    const double c = std::isnan(v) ? 0.0 : std::floor(static_cast<double>(v) / kCell);
    return static_cast<int64_t>(std::clamp(c, -kMaxCellNumber, kMaxCellNumber));
}
}  // namespace

TowerSlots::TowerSlots(const std::vector<TowerData>& towers) {
    cells_.reserve(towers.size());
    for (const TowerData& t : towers) Add(t.Position);
}

TowerSlots::Cell TowerSlots::CellOf(const engine::Vec3& p) { return {CellNumber(p.x), CellNumber(p.y), CellNumber(p.z)}; }

size_t TowerSlots::CellHash::operator()(const Cell& c) const {
    uint64_t h = static_cast<uint64_t>(c.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(c.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(c.z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
    return static_cast<size_t>(h);
}

bool TowerSlots::Contains(const engine::Vec3& p) const {
    const Cell c = CellOf(p);
    for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy)
            for (int64_t dz = -1; dz <= 1; ++dz) {
                auto it = cells_.find({c.x + dx, c.y + dy, c.z + dz});
                if (it == cells_.end()) continue;
                for (const engine::Vec3& q : it->second)
                    if (engine::Approx(q, p)) return true;
            }
    return false;
}

void TowerSlots::Add(const engine::Vec3& p) {
    cells_[CellOf(p)].push_back(p);
    ++count_;
}

size_t CountTowerSlots(const std::vector<engine::AssetPtr<CastlePreset>>& layouts) {
    TowerSlots slots;
    for (const auto& layout : layouts)
        if (layout)
            for (const TowerData& t : layout->Towers)
                if (!slots.Contains(t.Position)) slots.Add(t.Position);
    return slots.size();
}

size_t MaxStoredTowers(size_t slots) {
    constexpr size_t kEntriesPerSlot = 4;
    constexpr size_t kAtLeast = 64;  // room for strays however few slots the layouts have
    return std::max(kAtLeast, kEntriesPerSlot * slots);
}

}  // namespace game
