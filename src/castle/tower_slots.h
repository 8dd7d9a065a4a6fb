// Tower slots by position: two towers stand in the same slot when their positions are equal
// (engine::Approx). Looked up through a grid, so matching a list of n towers against another
// costs about n steps, not n times the other list's length.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "castle/castle_layout.h"

namespace game {

class TowerSlots {
public:
    TowerSlots() = default;
    explicit TowerSlots(const std::vector<TowerData>& towers);
    // Whether a slot at a position equal to `p` is held.
    bool Contains(const engine::Vec3& p) const;
    void Add(const engine::Vec3& p);
    size_t size() const { return count_; }

private:
    struct Cell {
        int64_t x, y, z;
        bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
    };
    struct CellHash {
        size_t operator()(const Cell& c) const;
    };
    static Cell CellOf(const engine::Vec3& p);
    std::unordered_map<Cell, std::vector<engine::Vec3>, CellHash> cells_;
    size_t count_ = 0;
};

// The number of distinct slots of all the layouts together: the most towers a blue castle
// built from them can have.
size_t CountTowerSlots(const std::vector<engine::AssetPtr<CastlePreset>>& layouts);

// The longest stored tower list taken as the player's castle when the layouts have `slots`
// slots. The game writes at most one entry per slot; hand edits or a changed layout set may
// leave some strays, which the build copes with. A list far past it is a damaged record: built
// whole, it would stall the start-up and fill the screen with towers.
size_t MaxStoredTowers(size_t slots);

}  // namespace game
