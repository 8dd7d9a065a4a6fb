"""The screens' content: the user-interface root of the game scene and the view templates of the
merge screen, the wallet display (with its income label), the tutorial hints and the unit info
popup, drawn with the pictures under content/ui/.

Called from gen_content.py once the scene is written: write_screens(g) with that module (its
helpers, `put` and `OUT`). It adds the screens' feature singletons to the scene's Systems node
and the UI root to its roots, and writes the settings of the screen features (the tutorial and
wallet-display settings it writes replace gen_content's record-only stand-ins).

Layout: the canvas is authored for a portrait 1080 x 1920 screen and matches the width, so a
540 x 960 window shows the same layout at half size. The HUD keeps to the top 15 % (288 units:
money, settings, castle progress) and the bottom 25 % (480 units: buy and start buttons) of the
screen, clear of the blue castle the camera frames in the middle.
"""

REF_W, REF_H = 1080, 1920

WHITE = [1, 1, 1, 1]
INK = [0.16, 0.13, 0.1, 1]          # text on light panels
LIGHT = [1, 1, 1, 1]                # text on coloured buttons
GOLD = [1.0, 0.84, 0.25, 1]
BLUE = [0.3, 0.55, 0.98, 1]         # buy buttons
GREEN = [0.35, 0.78, 0.3, 1]        # start and claim
DIM = [0, 0, 0, 0.55]               # behind modal panels
OFF = [0.12, 0.12, 0.16, 0.62]      # over a button that cannot be used now
RED = [0.9, 0.2, 0.16, 1]

# Sliced pictures: their corners lie inside these borders (pixels; see scripts/gen_art.py).
BUTTON_BORDER = [40, 40, 40, 40]
PANEL_BORDER = [36, 36, 36, 36]
BAR_BORDER = [16, 16, 16, 16]

# TextAlignment values.
LEFT, CENTER, RIGHT = 3, 4, 5


def ui_pic(name):
    return "ui/%s.png" % name


# ---------------------------------------------------------------- UI building blocks

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
           "sizeDelta": [0, 0]}


def ui(g, name, rect_fields, comps=(), children=(), id=None, active=None, rect_id=None):
    return g.node(name, [g.comp("RectTransform", rect_fields, id=rect_id)] + list(comps), children, id=id,
                  active=active)


def image(g, sprite=None, color=WHITE, raycast=True, border=None, aspect=False, id=None):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = ui_pic(sprite)
    if border:
        f["border"] = border
    if aspect:
        f["preserveAspect"] = True
    return g.comp("Image", f, id=id)


def label(g, name, text, rect_fields, size=44, color=INK, align=CENTER, id=None):
    return ui(g, name, rect_fields, [g.comp("Text", {"text": text, "fontSize": size, "color": color,
                                                     "alignment": align}, id=id)])


def icon(g, name, pic, rect_fields, id=None):
    """A picture that lets touches through (icons on buttons, decorations)."""
    return ui(g, name, rect_fields, [image(g, pic, raycast=False, aspect=True, id=id)])


def button(g, name, rect_fields, pic="button", color=WHITE, children=(), id=None):
    border = BUTTON_BORDER if pic == "button" else None
    return ui(g, name, rect_fields, [image(g, pic, color, border=border), g.comp("Button", id=id)], children)


def off_overlay(g, name, id, pic="button"):
    """Covers a button while it cannot be used; touches still reach the button (the click
    re-checks), so it catches none."""
    border = BUTTON_BORDER if pic == "button" else None
    return ui(g, name, STRETCH, [image(g, pic, OFF, raycast=False, border=border)], id=id, active=False)


def pulse(g, end=1.12, duration=0.8):
    """A looping grow-and-back on both axes (the hint pointers)."""
    curve = {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}, {"time": 1, "value": 0}]}
    return g.comp("AnimationScale", {"Curve": curve, "Axis": 1, "EndScale": end, "Duration": duration,
                                     "PlayOnAwake": True, "Loop": True})


def top(x, y_from_top, size, anchor_x=0.5):
    """A rect whose top edge is y_from_top below the top of the screen."""
    return rect((x, -y_from_top), size, anchor=(anchor_x, 1), pivot=(anchor_x, 1))


def bottom(x, y_from_bottom, size):
    """A rect centred y_from_bottom above the bottom of the screen."""
    return rect((x, y_from_bottom), size, anchor=(0.5, 0))


# ---------------------------------------------------------------- merge screen

BUY_SIZE = (250, 300)
BUY_Y = 210          # centre of the bottom row above the screen's bottom edge
ARCHER_X, BALLISTA_X, START_X = -370, -95, 285


def buy_button(g, name, x, pic, price_id, off_id, button_id):
    return button(g, name, bottom(x, BUY_Y, BUY_SIZE), color=BLUE, id=button_id, children=[
        icon(g, "Icon", pic, rect((0, 40), (160, 160))),
        icon(g, "Coin", "icon_coin", rect((-62, -92), (56, 56))),
        label(g, "Price", "20", rect((24, -92), (130, 64)), size=48, color=LIGHT, align=LEFT, id=price_id),
        off_overlay(g, "Off", off_id),
    ])


def switch_row(g, name, y, pic, button_id, off_id, text_id):
    """One on/off switch of the settings panel: a round button with the service's icon, a red
    bar across it while off, and ON / OFF beside it."""
    return ui(g, name, rect((0, y), (560, 150)), children=[
        button(g, "Switch", rect((-150, 0), (150, 150)), pic="button_round", id=button_id, children=[
            icon(g, "Icon", pic, rect((0, 4), (96, 96))),
            ui(g, "OffMark", rect((0, 4), (130, 16)), [image(g, None, RED, raycast=False)], id=off_id,
               active=False),
        ]),
        label(g, "State", "ON", rect((90, 0), (220, 90)), size=56, align=LEFT, id=text_id),
    ])


def merge_view(g):
    setup = ui(g, "PanelSetup", STRETCH, [image(g, None, DIM)], id="setup", active=False, children=[
        ui(g, "Panel", rect((0, 0), (720, 640)), [image(g, "panel", border=PANEL_BORDER)], children=[
            label(g, "Title", "SETTINGS", rect((0, 240), (600, 90)), size=60),
            switch_row(g, "Sound", 90, "icon_sound", "sound", "soundOff", "soundText"),
            switch_row(g, "Vibration", -80, "icon_vibration", "vibration", "vibrationOff", "vibrationText"),
            button(g, "Close", rect((0, -235), (320, 110)), color=GREEN, id="close", children=[
                label(g, "Text", "CLOSE", STRETCH, size=50, color=LIGHT)]),
        ]),
    ])
    progress = ui(g, "PanelProgress", top(0, 175, (640, 96)), id="progress", children=[
        icon(g, "Castle", "icon_castle", rect((-270, 0), (96, 96))),
        ui(g, "Bar", rect((10, 0), (420, 44)), [image(g, "bar_back", border=BAR_BORDER, raycast=False),
                                               g.comp("Slider", {"fillRect": "#progressFill"}, id="slider")],
           children=[ui(g, "Fill", STRETCH, [image(g, "bar_fill", GOLD, border=BAR_BORDER, raycast=False)],
                        rect_id="progressFill")]),
        label(g, "Percent", "0%", rect((280, 0), (120, 70)), size=44, color=LIGHT, align=LEFT, id="progressText"),
    ])
    return ui(g, "MergeView", STRETCH, [g.comp("MergeView", {
        "ButtonSetup": "#setupButton", "ButtonStart": "#start", "ButtonAddUnit": "#archer",
        "ButtonAddUnitOff": "#archerOff", "ButtonAddBallista": "#ballista", "ButtonAddBallistaOff": "#ballistaOff",
        "TextUnitMoney": "#archerPrice", "TextBallistaMoney": "#ballistaPrice", "PanelProgress": "#progress",
        "CastleProgress": "#slider", "TextProgress": "#progressText", "PanelSetup": "#setup",
        "ButtonSetupClose": "#close", "ButtonSound": "#sound", "SoundOff": "#soundOff", "TextSound": "#soundText",
        "ButtonVibration": "#vibration", "VibrationOff": "#vibrationOff", "TextVibration": "#vibrationText"})], [
        button(g, "ButtonSetup", top(-30, 30, (130, 130), anchor_x=1), pic="button_round", id="setupButton",
               children=[icon(g, "Icon", "icon_settings", rect((0, 4), (86, 86)))]),
        progress,
        buy_button(g, "ButtonAddUnit", ARCHER_X, "icon_archer", "archerPrice", "archerOff", "archer"),
        buy_button(g, "ButtonAddBallista", BALLISTA_X, "icon_ballista", "ballistaPrice", "ballistaOff", "ballista"),
        button(g, "ButtonStart", bottom(START_X, BUY_Y, (400, 210)), color=GREEN, id="start", children=[
            label(g, "Text", "START", STRETCH, size=72, color=LIGHT)]),
        setup,
    ])


# ---------------------------------------------------------------- wallet display

# Tuning beside a screen's view. The wallet display: incomes of kills within 2.5 units (one
# room) in 0.8 s add up in one label, the money text counts to a new amount in a quarter of a
# second (a cue that stays snappy: a purchase reads as settled before the next tap),
# and up to three coins a kill, one every 0.08 s, fly 0.7 s to the wallet.
SCREEN_TUNING = {"WalletUI": {"MergeRadius": 2.5, "MergeSeconds": 0.8, "CountSeconds": 0.25, "CoinsMax": 3,
                              "CoinSeconds": 0.7, "CoinGap": 0.08}}


def wallet_view(g):
    fly_text = g.comp("Text", {"text": "+0", "fontSize": 56, "color": GOLD, "alignment": CENTER}, id="flyText")
    fly = ui(g, "FlyInfoView", rect((0, 0), (240, 90)), [
        g.comp("FlyInfoView", {"Text": "#flyText", "FadeGroup": "#flyFade", "LabelNode": "#flyNode"}),
        g.comp("CanvasGroup", {"blocksRaycasts": False}, id="flyFade"),
        g.comp("AnimatorUIAlpha", {"Value0": 1, "Value1": 0, "Duration": 1.2, "PlayOnStart": True,
                                   "Curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 0},
                                                      {"time": 1, "value": 1}]}}),
    ], children=[ui(g, "Plate", rect((0, 0), (200, 90)), [
        # A dark plate keeps the gold readable over a blast, the sky and the stone.
        image(g, "panel", color=[0.1, 0.08, 0.1, 0.6], raycast=False, border=PANEL_BORDER),
        g.comp("AnimatorUIMove", {"Point0": [0, 0, 0], "Point1": [0, 140, 0], "Duration": 1.2,
                                  "Curve": {"preset": "easeOut"}})], children=[
        ui(g, "Text", STRETCH, [fly_text])])], id="fly", rect_id="flyNode")
    # A damage number: white on a dark plate (readable over sky, stone and grass), rising
    # faster and fading sooner than the income labels.
    damage = ui(g, "DamageInfoView", rect((0, 0), (170, 76)), [
        g.comp("FlyInfoView", {"Text": "#dmgText", "FadeGroup": "#dmgFade", "LabelNode": "#dmgNode"}),
        g.comp("CanvasGroup", {"blocksRaycasts": False}, id="dmgFade"),
        g.comp("AnimatorUIAlpha", {"Value0": 1, "Value1": 0, "Duration": 0.8, "PlayOnStart": True,
                                   "Curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.55, "value": 0},
                                                      {"time": 1, "value": 1}]}}),
    ], children=[ui(g, "Plate", rect((0, 0), (170, 76)), [
        image(g, "panel", color=[0.1, 0.08, 0.1, 0.6], raycast=False, border=PANEL_BORDER),
        g.comp("AnimatorUIMove", {"Point0": [0, 70, 0], "Point1": [0, 190, 0], "Duration": 0.8,
                                  "Curve": {"preset": "easeOut"}})], children=[
        ui(g, "Text", STRETCH, [g.comp("Text", {"text": "-0", "fontSize": 58, "color": WHITE,
                                                "alignment": CENTER}, id="dmgText")])])],
        id="damage", rect_id="dmgNode")
    # A coin on its way from a kill to the wallet's coin.
    coin = ui(g, "CoinFly", rect((0, 0), (64, 64)), [image(g, "icon_coin", raycast=False, aspect=True)],
              id="coinFly", rect_id="coinNode")
    panel = ui(g, "PanelWallet", top(30, 30, (360, 116), anchor_x=0), [image(g, "panel", border=PANEL_BORDER)],
               id="panel", children=[
                   ui(g, "Coin", rect((-115, 0), (84, 84)), [image(g, "icon_coin", raycast=False, aspect=True)],
                      rect_id="walletCoin"),
                   label(g, "Money", "0", rect((45, 0), (220, 90)), size=60, align=LEFT, id="money"),
               ])
    return ui(g, "WalletView", STRETCH, [g.comp("WalletView", {
        "PanelWallet": "#panel", "TextMoney": "#money", "FlyInfoView": "#fly", "DamageInfoView": "#damage",
        "CoinFly": "#coinNode", "WalletCoin": "#walletCoin"})], [panel, damage, fly, coin])


# ---------------------------------------------------------------- tutorial hints

def caption(g, name, text, rect_fields, id=None, active=None):
    """A hint caption on a light plate; touches pass through."""
    return ui(g, name, rect_fields, [image(g, "panel", border=PANEL_BORDER, raycast=False)], id=id, active=active,
              children=[label(g, "Text", text, STRETCH, size=44)])


def tutor_view(g):
    # The pointer is moved onto the button it points at; it has no picture of its own, so a
    # press there still reaches that button. The hand points up at the button's right side, clear
    # of its price.
    pointer = ui(g, "Pointer", rect((0, 0), (10, 10)), [g.comp("Button", id="pointer")], children=[
        ui(g, "Hand", rect((125, -45), (170, 170)), [image(g, "hint_hand", raycast=False, aspect=True), pulse(g)]),
        caption(g, "TextToBuy", "Buy an archer!", rect((140, 235), (420, 100)), id="toBuy"),
        caption(g, "TextToUse", "Use the bomb!", rect((140, 235), (420, 100)), id="toUse", active=False),
    ])
    merge = ui(g, "PanelTutorMerge", STRETCH, id="merge", active=False, children=[
        ui(g, "Point1", rect((-120, 0), (10, 10)), rect_id="point1"),
        ui(g, "Point2", rect((120, 0), (10, 10)), rect_id="point2"),
        ui(g, "Hand", rect((-120, 0), (170, 170)), [
            image(g, "hint_hand", raycast=False, aspect=True),
            g.comp("AnimationMove", {"RefPoint1": "#point1", "RefPoint2": "#point2", "Duration": 1.4, "Loop": True,
                                     "AutoPlay": True, "Curve": {"preset": "easeInOut"}})]),
        caption(g, "Caption", "Drag one archer onto the other!", top(0, 292, (820, 100))),
    ])
    aim = ui(g, "PanelTutorAim", STRETCH, id="aim", active=False, children=[
        ui(g, "Hand", rect((150, -250), (170, 170)), [
            image(g, "hint_hand", raycast=False, aspect=True),
            g.comp("AnimationMove", {"Value0": [150, -250, 0], "Value1": [-120, -480, 0], "Duration": 1.4,
                                     "Loop": True, "AutoPlay": True, "Curve": {"preset": "easeInOut"}})]),
        caption(g, "Caption", "Pull back and let go to shoot!", top(0, 292, (820, 100))),
    ])
    buy = ui(g, "PanelTutorBuy", STRETCH, id="buy", active=False, children=[pointer])
    return ui(g, "TutorView", STRETCH, [g.comp("TutorView", {
        "PanelTutorBuy": "#buy", "ButtonTutorBuy": "#pointer", "PanelTutorMerge": "#merge", "Point1": "#point1",
        "Point2": "#point2", "PanelTutorAim": "#aim", "TextToBuy": "#toBuy", "TextToUse": "#toUse"})],
        [buy, merge, aim])


# ---------------------------------------------------------------- unit info popup

def stat_row(g, name, title, y, text_id):
    return ui(g, name, rect((0, y), (560, 80)), children=[
        label(g, "Title", title, rect((-120, 0), (300, 80)), size=46, align=LEFT),
        label(g, "Value", "0", rect((160, 0), (220, 80)), size=54, align=RIGHT, id=text_id),
    ])


def unit_info_view(g):
    panel = ui(g, "Panel", rect((0, 40), (760, 920)), [image(g, "panel", border=PANEL_BORDER)], children=[
        label(g, "Title", "NEW UNIT!", rect((0, 370), (640, 100)), size=68),
        ui(g, "IconBack", rect((0, 150), (320, 320)), [image(g, "button_round", [0.85, 0.9, 1, 1], raycast=False)],
           children=[ui(g, "Icon", rect((0, 6), (220, 220)),
                        [image(g, None, WHITE, raycast=False, aspect=True, id="icon")])]),
        stat_row(g, "Health", "HEALTH", -70, "health"),
        stat_row(g, "Damage", "DAMAGE", -160, "damage"),
        button(g, "ButtonClaim", rect((0, -335), (380, 140)), color=GREEN, id="claim", children=[
            label(g, "Text", "CLAIM", STRETCH, size=64, color=LIGHT)]),
    ])
    return ui(g, "UnitInfoView", STRETCH, [
        g.comp("UnitInfoView", {"ButtonClaim": "#claim", "IconUnit": "#icon", "TextHealth": "#health",
                                "TextDamage": "#damage"}),
        image(g, None, DIM)], [panel])


# ---------------------------------------------------------------- the scene

# Screens in drawing order (later ones on top): feature, logic, view builder.
SCREENS = [
    ("MergeUI", "MergeUILogic", merge_view),
    ("WalletUI", "WalletUILogic", wallet_view),
    ("TutorUI", "TutorUILogic", tutor_view),
    ("UnitInfoUI", "UnitInfoUILogic", unit_info_view),
]

# Unit kinds' icons by the weapon named in their preset's path (gen_content writes the presets).
UNIT_ICONS = {"ballista": "icon_ballista"}
DEFAULT_UNIT_ICON = "icon_archer"


def write_screens(g):
    """g: the gen_content module (put, OUT, asset, node, comp, feature)."""
    for feature, logic, build in SCREENS:
        view = build(g)
        path = "prefabs/ui/%s.json" % view["name"]
        g.put(path, {"prefab": view})
        # The tutorial and wallet-display settings replace gen_content's record-only stand-ins.
        g.OUT.pop("settings/%s.json" % feature, None)
        g.put("settings/%s.json" % feature, g.asset(feature + "Settings", dict({"View": path},
                                                                                **SCREEN_TUNING.get(feature, {}))))

    scene = g.OUT["scenes/Game.json"]
    systems = next(r for r in scene["roots"] if r["name"] == "Systems")
    have = {n["name"] for n in systems["children"]}
    systems["children"].append(g.feature("UI", {}))
    for feature, _, _ in SCREENS:
        if feature not in have:
            systems["children"].append(g.feature(feature, {"settings": "settings/%s.json" % feature}))
    canvas = g.comp("Canvas", {"referenceResolution": [REF_W, REF_H], "matchWidthOrHeight": 0, "sortOrder": 0})
    screens = [g.node("UILogic", [g.comp("UILogic")])]
    for feature, logic, _ in SCREENS:
        screens.append(ui(g, feature, STRETCH, [g.comp(logic)]))
    scene["roots"].append(ui(g, "UI", STRETCH, [canvas], screens))

    for path, value in g.OUT.items():
        if path.startswith("presets/units/") and isinstance(value, dict) and value.get("type") == "UnitPreset":
            kind = next((k for k in UNIT_ICONS if k in path.lower()), None)
            value["fields"]["Icon"] = ui_pic(UNIT_ICONS.get(kind, DEFAULT_UNIT_ICON))
