"""The merge board's content: the hex tile every blue room shows between battles, its colours and
the merge effect.

Called from gen_content.py with that module (its helpers and `put`). The tile stands under a
room's unit point, under the unit group: a flat translucent hexagon over the room's floor, with a
trigger box on the tile's root reaching up through the group, so that a press on the group or on
the floor around it picks the tile (the board walks the ray's hits to the first collider whose
object carries a MergeObject).
"""

# Highlight of the hovered tile by the pending operation (RGBA, multiplied with the tile's own
# white, unlit, translucent material).
COLOR_OFF = [1, 1, 1, 0.6]
COLOR_MOVE = [0.3, 0.9, 0.4, 0.8]
COLOR_MERGE = [1.0, 0.85, 0.2, 0.9]

TILE_WIDTH = 2.4   # across the hexagon; rooms are 3.0 wide
PICK_BOX = [2.6, 1.8, 2.6]  # the trigger the pointer's ray finds: room width, a group's height

# The merge view (CameraFramingLogic on the camera rig): shares of a portrait screen kept free
# for the merge screen's top bar (money, progress) and its bottom row (buy and start buttons).
FRAMING = {"Top": 0.15, "Bottom": 0.25, "Side": 0.05, "Smooth": 6}

# The merge burst: a golden shower about three units across and a white flash, both centred a
# unit above the room's floor (the effect is placed on the floor) so the roof posts hide less.
MERGE_FX = dict(color=[1.0, 0.9, 0.35], count=48, speed=5.5, size=0.42, duration=0.75)
MERGE_FLASH = dict(color=[1.0, 1.0, 0.9], count=16, speed=2.0, size=0.8, duration=0.3)
MERGE_FX_HEIGHT = 1.0


def write_merge(g):
    """g: the gen_content module (put, asset, node, comp, shape, particles)."""
    g.put(g.mat("Hex"), g.asset("Material", {"color": [1, 1, 1, 0.6], "unlit": True}))
    g.put("prefabs/fx/FX_Merge.json", {"prefab": g.node("FX_Merge", children=[
        g.node("Shower", [g.particles(play_on_awake=True, **MERGE_FX)], pos=[0, MERGE_FX_HEIGHT, 0]),
        g.node("Flash", [g.particles(play_on_awake=True, **MERGE_FLASH)], pos=[0, MERGE_FX_HEIGHT, 0])])})
    g.put("presets/merge/HexTile.json", g.asset("MergePreset", {"Name": "Hex tile", "Icon": "icons/hex",
                                                              "Template": "prefabs/merge/HexTile.json"}))
    hexagon = g.shape("Hex", "Hexagon", "Hex", [0, 0.03, 0], [TILE_WIDTH, 0.06, TILE_WIDTH], id="hex",
                      renderer_id="hexRenderer")
    g.put("prefabs/merge/HexTile.json", {"prefab": g.node("HexTile", [
        g.comp("MergeObject", {"Preset": "presets/merge/HexTile.json", "Ref": "#ref"}),
        g.comp("MergeRef", {"Hex": "#hex", "HexRenderer": "#hexRenderer"}, id="ref"),
        g.comp("BoxCollider", {"isTrigger": True, "center": [0, PICK_BOX[1] / 2, 0], "size": PICK_BOX})],
        [hexagon])})
    g.put("settings/Merge.json", g.asset("MergeSettings", {
        "MergeObject": "prefabs/merge/HexTile.json", "ColorOff": COLOR_OFF, "ColorMove": COLOR_MOVE,
        "ColorMerge": COLOR_MERGE, "FX_Merge": "prefabs/fx/FX_Merge.json"}))
