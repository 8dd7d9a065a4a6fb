// The merge board's records: between battles every blue room shows a tile, and the player drags
// groups between tiles to move, swap or merge them. The board writes the blue castle's layout
// back and saves it after every change (MergeEvents.SaveBlueCastle).
#pragma once

#include <string>

#include "army/units_system.h"
#include "core/feature.h"
#include "engine/core/math.h"
#include "engine/core/slot.h"
#include "engine/render/mesh_renderer.h"

namespace game {

// The operation a release would perform now.
enum class MergeStatus : int32_t { None = 0, Move = 1, Merge = 2, Change = 3, Error = 4 };
BOOST_DESCRIBE_ENUM(MergeStatus, None, Move, Merge, Change, Error)

// On the tile template: the hexagon and the renderer that shows the highlight.
class MergeRef : public engine::Component {
    KF_COMPONENT(MergeRef)
    engine::Ref<engine::GameObject> Hex;
    engine::Ref<engine::MeshRenderer> HexRenderer;
};
BOOST_DESCRIBE_STRUCT(MergeRef, (), (Hex, HexRenderer))

class MergePreset : public engine::Asset {
    KF_ASSET(MergePreset)
    std::string Name;
    std::string Icon;
    engine::Ref<MergeRef> Template;
};
BOOST_DESCRIBE_STRUCT(MergePreset, (), (Name, Icon, Template))

// On the root of a tile; its collider sits on the same object so a ray hit leads to the tile.
class MergeObject : public engine::Component {
    KF_COMPONENT(MergeObject)
    engine::AssetPtr<MergePreset> Preset;
    engine::Ref<MergeRef> Ref;
};
BOOST_DESCRIBE_STRUCT(MergeObject, (), (Preset, Ref))

class MergeSettings : public engine::Asset {
    KF_ASSET(MergeSettings)
    engine::Ref<game::MergeObject> MergeObject;  // tile template
    engine::Color ColorOff;
    engine::Color ColorMove;
    engine::Color ColorMerge;
    engine::Ref<engine::GameObject> FX_Merge;  // merge effect template
};
BOOST_DESCRIBE_STRUCT(MergeSettings, (), (MergeObject, ColorOff, ColorMove, ColorMerge, FX_Merge))

struct MergeData {
    KF_RECORD(MergeData)
    engine::Ref<game::MergeObject> SelectMergeObject;
    engine::Ref<game::MergeObject> OverMergeObject;
    engine::Ref<UnitGroup> SelectUnitGroup;
    engine::Ref<UnitGroup> OverUnitGroup;
    game::MergeStatus MergeStatus = game::MergeStatus::None;
    // Written by the drag animation while it holds a group out of its room: the group and the
    // unit point it goes back to. The board counts the group in that room meanwhile (free rooms,
    // the layout save). Empty when no group is lifted.
    engine::Ref<UnitGroup> LiftedGroup;
    engine::Ref<engine::GameObject> LiftedFrom;
};
BOOST_DESCRIBE_STRUCT(MergeData, (),
                      (SelectMergeObject, OverMergeObject, SelectUnitGroup, OverUnitGroup, MergeStatus, LiftedGroup,
                       LiftedFrom))

struct MergeEvents {
    engine::Slot<void()> SaveBlueCastle{"MergeEvents.SaveBlueCastle"};
    engine::Slot<void(UnitObject*)> MergeComplete{"MergeEvents.MergeComplete"};
};

KF_FEATURE_SYSTEM(Merge)

}  // namespace game
