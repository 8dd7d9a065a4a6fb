"""The screens' content: the user-interface root of the game scene and the view templates of the
merge screen, the wallet display (with its income label), the tutorial hints and the unit info
popup, drawn with the pictures under content/ui/.

Called from gen_content.py once the scene is written: write_screens(g) with that module (its
helpers, `put` and `OUT`). It adds the screens' feature singletons to the scene's Systems node
and the UI root to its roots, and writes the settings of the screen features (the tutorial and
wallet-display settings it writes replace gen_content's record-only stand-ins).

Layout: the canvas is authored for a portrait 1080 x 1920 screen and scales by the mean (in log
space) of the width's and the height's ratio to that (matchWidthOrHeight 0.5), so a 540 x 960
window shows the same layout at half size, a 4:3 tablet (768 x 1024) a canvas of 1247 x 1663
units whose HUD leaves the middle to the castles, and a 20:9 phone (1080 x 2400) a canvas of
966 x 2147 units with the HUD a little larger than at 16:9. Every HUD part is anchored to the
edge or corner it belongs to, and the bottom row fits the narrowest canvas (966 units). On
screens taller than 2:1 the HUD screens keep clear of the top and bottom edges (SafeArea). The
HUD keeps to the top 15 % (money, settings, level, castle progress) and the bottom 25 % (buy and
start buttons) of the screen, clear of the blue castle the camera frames in the middle.
"""

REF_W, REF_H = 1080, 1920
# Scale by the mean of the width's and the height's ratio: a wide tablet does not blow the HUD
# up over the castles, a tall phone does not leave it small in an empty frame.
MATCH_WIDTH_OR_HEIGHT = 0.5
# The narrowest canvas the layout must fit (a 20:9 phone at MATCH_WIDTH_OR_HEIGHT), in units.
MIN_CANVAS_W = 966
# Screens taller than this (height over width) lose SAFE_TOP / SAFE_BOTTOM units at their edges
# to a camera cut-out and the gesture bar.
SAFE_TALL_ASPECT = 2.0
SAFE_TOP, SAFE_BOTTOM = 90, 60
EDGE = 30            # the HUD's margin to the screen's edges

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


def bottom(x, y_from_bottom, size, anchor_x=0.5):
    """A rect centred y_from_bottom above the bottom of the screen; x from the anchor (0 the
    left edge, 0.5 the middle, 1 the right edge)."""
    return rect((x, y_from_bottom), size, anchor=(anchor_x, 0))


def bottom_left(x_from_left, y_from_bottom, size):
    """A rect whose left edge is x_from_left right of the screen's left edge."""
    return bottom(x_from_left + size[0] / 2, y_from_bottom, size, anchor_x=0)


def bottom_right(x_from_right, y_from_bottom, size):
    """A rect whose right edge is x_from_right left of the screen's right edge."""
    return bottom(-x_from_right - size[0] / 2, y_from_bottom, size, anchor_x=1)


def safe_area(g):
    return g.comp("SafeArea", {"TallAspect": SAFE_TALL_ASPECT, "TopInset": SAFE_TOP, "BottomInset": SAFE_BOTTOM})


def level_plate(g, rect_fields, text_id, size=46):
    """The level number on a dark plate ("LEVEL 3"); touches pass through."""
    return ui(g, "Level", rect_fields, [image(g, "panel", [0.1, 0.12, 0.18, 0.72], raycast=False,
                                              border=PANEL_BORDER)],
              children=[label(g, "Text", "LEVEL 1", STRETCH, size=size, color=LIGHT, id=text_id)])


# ---------------------------------------------------------------- merge screen

BUY_SIZE = (250, 300)
BUY_Y = 210          # centre of the bottom row above the screen's bottom edge
BUY_GAP = 20
START_SIZE = (360, 210)
# The bottom row: both buy buttons from the left edge, start from the right edge.
ARCHER_LEFT, BALLISTA_LEFT = EDGE, EDGE + BUY_SIZE[0] + BUY_GAP
assert BALLISTA_LEFT + BUY_SIZE[0] + BUY_GAP + START_SIZE[0] + EDGE <= MIN_CANVAS_W
SETUP_SIZE = 130
LEVEL_SIZE = (250, 96)


def buy_button(g, name, left, pic, price_id, off_id, button_id):
    return button(g, name, bottom_left(left, BUY_Y, BUY_SIZE), color=BLUE, id=button_id, children=[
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
        "ButtonVibration": "#vibration", "VibrationOff": "#vibrationOff", "TextVibration": "#vibrationText",
        "TextLevel": "#levelText"})], [
        button(g, "ButtonSetup", top(-EDGE, EDGE, (SETUP_SIZE, SETUP_SIZE), anchor_x=1), pic="button_round",
               id="setupButton", children=[icon(g, "Icon", "icon_settings", rect((0, 4), (86, 86)))]),
        # Left of the settings button, clear of the money panel on the narrowest canvas.
        level_plate(g, top(-(EDGE + SETUP_SIZE + 20), EDGE + (SETUP_SIZE - LEVEL_SIZE[1]) / 2, LEVEL_SIZE,
                           anchor_x=1), "levelText"),
        progress,
        buy_button(g, "ButtonAddUnit", ARCHER_LEFT, "icon_archer", "archerPrice", "archerOff", "archer"),
        buy_button(g, "ButtonAddBallista", BALLISTA_LEFT, "icon_ballista", "ballistaPrice", "ballistaOff",
                   "ballista"),
        button(g, "ButtonStart", bottom_right(EDGE, BUY_Y, START_SIZE), color=GREEN, id="start", children=[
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
    # The money panel inside the safe area with the rest of the top row; the income labels on the
    # whole screen, whose centre their positions are measured from.
    safe = ui(g, "Safe", STRETCH, [safe_area(g)], children=[panel])
    return ui(g, "WalletView", STRETCH, [g.comp("WalletView", {
        "PanelWallet": "#panel", "TextMoney": "#money", "FlyInfoView": "#fly", "DamageInfoView": "#damage",
        "CoinFly": "#coinNode", "WalletCoin": "#walletCoin"})], [safe, damage, fly, coin])


# ---------------------------------------------------------------- tutorial hints

def caption(g, name, text, rect_fields, id=None, active=None):
    """A hint caption on a light plate; touches pass through."""
    return ui(g, name, rect_fields, [image(g, "panel", border=PANEL_BORDER, raycast=False)], id=id, active=active,
              children=[label(g, "Text", text, STRETCH, size=44)])


# A hint's caption at the top stands below the merge screen's castle progress and the battle
# screen's level and pause button, inside the safe area as they are.
CAPTION_TOP = 330


def top_caption(g, text):
    return ui(g, "Safe", STRETCH, [safe_area(g)], children=[
        caption(g, "Caption", text, top(0, CAPTION_TOP, (820, 100)))])


# The aim hint's hand pulls from AIM_HAND_FROM to AIM_HAND_TO (units from the screen's centre),
# below the castle on every screen shape: the feet of the towers lie within 330 units below the
# centre from a 4:3 tablet to a 20:9 phone.
AIM_HAND_FROM, AIM_HAND_TO = [150, -420], [-120, -640]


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
        top_caption(g, "Drag one archer onto the other!"),
    ])
    aim = ui(g, "PanelTutorAim", STRETCH, id="aim", active=False, children=[
        ui(g, "Hand", rect(AIM_HAND_FROM, (170, 170)), [
            image(g, "hint_hand", raycast=False, aspect=True),
            g.comp("AnimationMove", {"Value0": AIM_HAND_FROM + [0], "Value1": AIM_HAND_TO + [0], "Duration": 1.4,
                                     "Loop": True, "AutoPlay": True, "Curve": {"preset": "easeInOut"}})]),
        top_caption(g, "Pull back and let go to shoot!"),
    ])
    buy = ui(g, "PanelTutorBuy", STRETCH, id="buy", active=False, children=[pointer])
    return ui(g, "TutorView", STRETCH, [g.comp("TutorView", {
        "PanelTutorBuy": "#buy", "ButtonTutorBuy": "#pointer", "PanelTutorMerge": "#merge", "Point1": "#point1",
        "Point2": "#point2", "PanelTutorAim": "#aim", "TextToBuy": "#toBuy", "TextToUse": "#toUse"})],
        [buy, merge, aim])


# ---------------------------------------------------------------- unit info popup

CHANGE = [0.2, 0.62, 0.22, 1]      # what a merge changed
SOFT_INK = [0.16, 0.13, 0.1, 0.7]


def stat_row(g, name, title, y, text_id, change_id):
    """One line of the unit card: the title, the value, and what the merge changed ("+1")."""
    return ui(g, name, rect((0, y), (600, 80)), children=[
        label(g, "Title", title, rect((-150, 0), (300, 80)), size=46, align=LEFT),
        label(g, "Value", "0", rect((90, 0), (180, 80)), size=54, align=RIGHT, id=text_id),
        label(g, "Change", "", rect((250, 0), (130, 80)), size=46, color=CHANGE, align=LEFT, id=change_id),
    ])


def unit_info_view(g):
    panel = ui(g, "Panel", rect((0, 20), (780, 1100)), [image(g, "panel", border=PANEL_BORDER)], children=[
        label(g, "Title", "NEW UNIT!", rect((0, 460), (640, 100)), size=68),
        label(g, "Name", "", rect((0, 375), (700, 70)), size=50, color=SOFT_INK, id="name"),
        ui(g, "IconBack", rect((0, 185), (290, 290)), [image(g, "button_round", [0.85, 0.9, 1, 1], raycast=False)],
           children=[ui(g, "Icon", rect((0, 6), (230, 230)),
                        [image(g, None, WHITE, raycast=False, aspect=True, id="icon")])]),
        ui(g, "Tier", rect((0, 20), (240, 74)), [image(g, "button", GOLD, raycast=False, border=BUTTON_BORDER)],
           children=[label(g, "Text", "TIER 1", STRETCH, size=44, color=INK, id="tier")]),
        stat_row(g, "Units", "UNITS", -75, "units", "unitsChange"),
        stat_row(g, "Health", "HEALTH", -155, "health", "healthChange"),
        stat_row(g, "Damage", "DAMAGE", -235, "damage", "damageChange"),
        label(g, "Group", "", rect((0, -315), (720, 60)), size=40, id="group"),
        label(g, "Before", "", rect((0, -370), (720, 56)), size=36, color=SOFT_INK, id="groupBefore"),
        button(g, "ButtonClaim", rect((0, -470), (380, 130)), color=GREEN, id="claim", children=[
            label(g, "Text", "CLAIM", STRETCH, size=64, color=LIGHT)]),
    ])
    return ui(g, "UnitInfoView", STRETCH, [
        g.comp("UnitInfoView", {"ButtonClaim": "#claim", "IconUnit": "#icon", "TextHealth": "#health",
                                "TextDamage": "#damage", "TextName": "#name", "TextTier": "#tier",
                                "TextUnits": "#units", "TextUnitsChange": "#unitsChange",
                                "TextHealthChange": "#healthChange", "TextDamageChange": "#damageChange",
                                "TextGroup": "#group", "TextGroupBefore": "#groupBefore"}),
        image(g, None, DIM)], [panel])


# ---------------------------------------------------------------- the scene

# Screens in drawing order (later ones on top): feature, logic, view builder.
SCREENS = [
    ("MergeUI", "MergeUILogic", merge_view),
    ("WalletUI", "WalletUILogic", wallet_view),
    ("TutorUI", "TutorUILogic", tutor_view),
    ("UnitInfoUI", "UnitInfoUILogic", unit_info_view),
]

# The HUD screens kept inside the safe area. Screens that place labels over world points (the
# wallet's income labels, the hints, the aim readout) stay on the whole screen, whose centre
# those positions are measured from; modal panels are centred and dim the whole screen.
SAFE_SCREENS = {"MergeUI"}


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
    canvas = g.comp("Canvas", {"referenceResolution": [REF_W, REF_H], "matchWidthOrHeight": MATCH_WIDTH_OR_HEIGHT,
                               "sortOrder": 0})
    screens = [g.node("UILogic", [g.comp("UILogic")])]
    for feature, logic, _ in SCREENS:
        extra = [safe_area(g)] if feature in SAFE_SCREENS else []
        screens.append(ui(g, feature, STRETCH, [g.comp(logic)] + extra))
    scene["roots"].append(ui(g, "UI", STRETCH, [canvas], screens))
