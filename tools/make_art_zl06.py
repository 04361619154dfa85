#!/usr/bin/env python3
"""Writes level ZL06's art: assets/ZL06/library.json (shapes only, no pictures). A maintainer tool,
not part of the build: run it after changing the art and commit the file.

The level: a cat with a hurt leg, treated with three pages of four tools from a shelf at the left
edge, an oxygen mask at the right edge, a doctor between the pages, an X-ray bone panel and a fruit
juicer whose clip runs 119 frames."""
import json
import os

from art_common import clip, container, layers, shape, sym, text_in

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
W, H = 375, 512

INK = "#4e342e"
FUR = "#ffb74d"
FUR_DARK = "#f57c00"
FUR_LIGHT = "#ffe0b2"

text = text_in(INK)


SYMBOLS = {}
SOUNDS = {
    "ZL004_sound_bg": "sounds/music.ogg",
    "ZL004_enter_guo_fx": "sounds/enter_guo.wav",
    "ZL004_sound_drink_fx": "sounds/drink.wav",
    "ZL004_sound_cwu": "sounds/cwu.wav",
    "ZL004_sound_panel": "sounds/panel.wav",
}


# ---------------------------------------------------------------- spots
def fading_spot(art, frames=15, effect=None, note=None):
    """A spot that fades and shrinks away under its tool, with a sparkle or bubbles on top."""
    ls = [[shape(art, keys=[{"frame": 1, "hold": True}, {"frame": 2, "alpha": 1},
                            {"frame": frames - 1, "alpha": 0, "scale": 0.4}])]]
    ls.append([shape(effect or sparkle(), frames=[3, frames],
                     keys=[{"frame": 3, "scale": 0.3, "alpha": 0}, {"frame": 6, "scale": 1, "alpha": 1},
                           {"frame": frames, "scale": 1.4, "alpha": 0}])])
    return clip(frames, *ls, note=note)


def growing_spot(before, after, frames=20, note=None):
    """A spot whose trouble fades while what heals it grows in: the last frame shows the cure."""
    return clip(frames,
                [shape(before, keys=[{"frame": 1, "hold": True}, {"frame": 2, "alpha": 1},
                                     {"frame": frames - 4, "alpha": 0}])],
                [shape(after, frames=[2, frames], keys=[{"frame": 2, "scale": 0.2, "alpha": 0},
                                                        {"frame": frames - 4, "scale": 1, "alpha": 1}])],
                [shape(sparkle(), frames=[frames - 6, frames],
                       keys=[{"frame": frames - 6, "scale": 0.4, "alpha": 0}, {"frame": frames - 3, "scale": 1.1, "alpha": 1},
                             {"frame": frames, "scale": 1.4, "alpha": 0}])],
                note=note)


def sparkle(r=14, color="#fff176"):
    pts = []
    import math
    for i in range(8):
        a = math.pi * i / 4
        rr = r if i % 2 == 0 else r * 0.35
        pts += [round(rr * math.cos(a), 2), round(rr * math.sin(a), 2)]
    return [{"polygon": pts, "fill": color, "stroke": "#fbc02d"},
            {"circle": [r * 1.2, -r * 0.8, 3], "fill": "#ffffff"}, {"circle": [-r * 1.1, r * 0.9, 2.5], "fill": "#ffffff"}]


def bubbles():
    return [{"circle": [-10, -6, 5], "fill": "#ffffff", "fillAlpha": 0.85, "stroke": "#90caf9"},
            {"circle": [8, -10, 4], "fill": "#ffffff", "fillAlpha": 0.85, "stroke": "#90caf9"},
            {"circle": [2, 6, 6], "fill": "#ffffff", "fillAlpha": 0.85, "stroke": "#90caf9"}]


SYMBOLS["ZL004_spot_thorn"] = fading_spot(
    [{"circle": [0, 0, 13], "fill": "#ef9a9a", "fillAlpha": 0.7},
     {"polygon": [-3, 6, 0, -18, 3, 6], "fill": "#5d4037", "stroke": "#3e2723"},
     {"polygon": [-8, 4, 8, 0, -6, -2], "fill": "#6d4c41"}],
    note="A thorn stuck in the fur; the tweezers pull it out.")
SYMBOLS["ZL004_spot_mud"] = fading_spot(
    [{"circle": [-5, 0, 11], "fill": "#8d6e63"}, {"circle": [7, -4, 8], "fill": "#795548"},
     {"circle": [5, 7, 6], "fill": "#8d6e63"}, {"circle": [-14, 8, 4], "fill": "#6d4c41"}],
    effect=bubbles(), note="A muddy patch that the wet wipe washes off.")
SYMBOLS["ZL004_spot_scratch"] = fading_spot(
    [{"path": "M-16 -8 L-6 -2 L-12 4 L2 6 L-2 12 L14 10", "stroke": "#c62828", "strokeWidth": 4},
     {"circle": [0, 2, 16], "fill": "#ef5350", "fillAlpha": 0.25}],
    effect=bubbles(), note="A red scratch that the spray cleans.")
SYMBOLS["ZL004_spot_fever"] = fading_spot(
    [{"ellipse": [0, 0, 30, 14], "fill": "#e53935", "fillAlpha": 0.55},
     {"path": "M-16 -16 Q-12 -24 -16 -30 M0 -16 Q4 -24 0 -32 M16 -16 Q20 -24 16 -30", "stroke": "#e53935",
      "strokeWidth": 3}],
    note="A hot red forehead; the thermometer cools it.")
SYMBOLS["ZL004_spot_tangle"] = fading_spot(
    [{"path": "M-14 -10 Q0 -20 4 -6 Q8 8 -8 4 Q-18 0 -6 -8 Q6 -14 12 0 Q14 12 0 12", "stroke": "#bf360c",
      "strokeWidth": 3},
     {"path": "M-10 12 L-16 20 M2 14 L0 22 M12 8 L18 16", "stroke": "#bf360c", "strokeWidth": 3}],
    note="Tangled fur; the comb smooths it.")
SYMBOLS["ZL004_spot_bruise"] = fading_spot(
    [{"ellipse": [0, 0, 16, 12], "fill": "#7e57c2", "fillAlpha": 0.8}, {"ellipse": [2, 1, 9, 6], "fill": "#4527a0"}],
    note="A purple bruise that the cream soothes.")
SYMBOLS["ZL004_spot_bandage"] = fading_spot(
    [{"roundRect": [-22, -13, 44, 26, 6], "fill": "#fafafa", "stroke": "#9e9e9e", "strokeWidth": 2},
     {"path": "M-22 -4 L22 -4 M-22 5 L22 5", "stroke": "#bdbdbd", "strokeWidth": 2},
     {"path": "M-18 -13 L-12 13 M-4 -13 L2 13 M10 -13 L16 13", "stroke": "#e0e0e0", "strokeWidth": 1.5}],
    frames=15, note="The old bandage; the scissors cut it off. It is wrapped on again once the cut under it is healed.")
SYMBOLS["ZL004_spot_cut"] = fading_spot(
    [{"ellipse": [0, 0, 20, 11], "fill": "#ef9a9a"},
     {"path": "M-12 0 L12 0", "stroke": "#b71c1c", "strokeWidth": 4},
     {"path": "M-8 -5 L-8 5 M0 -5 L0 5 M8 -5 L8 5", "stroke": "#b71c1c", "strokeWidth": 1.5}],
    note="The cut under the bandage; the plaster closes it.")
SYMBOLS["ZL004_spot_pain"] = fading_spot(
    [{"polygon": [0, -12, 3, -3, 12, -3, 5, 3, 8, 12, 0, 6, -8, 12, -5, 3, -12, -3, -3, -3], "fill": "#ffca28",
      "stroke": "#f57f17"},
     {"polygon": [22, -4, 24, 1, 29, 1, 25, 4, 27, 9, 22, 6, 17, 9, 19, 4, 15, 1, 20, 1], "fill": "#ffca28",
      "stroke": "#f57f17"},
     {"path": "M-20 10 Q-14 2 -8 10 Q-2 18 4 10", "stroke": "#f57f17", "strokeWidth": 2}],
    note="Dizzy stars of pain; the medicine takes them away.")
SYMBOLS["ZL004_spot_crack"] = clip(
    20,
    [shape([{"ellipse": [0, 0, 20, 26], "fill": "#e53935", "fillAlpha": 0.3},
            {"path": "M-10 -16 L4 -8 L-6 0 L8 8 L-2 18", "stroke": "#c62828", "strokeWidth": 4}],
           keys=[{"frame": 1, "hold": True}, {"frame": 2, "alpha": 1}, {"frame": 19, "alpha": 0.5}])],
    [shape([{"rect": [-24, -2, 48, 4], "fill": "#80deea"}, {"rect": [-24, -4, 48, 8], "fill": "#e0f7fa", "fillAlpha": 0.5}],
           frames=[2, 19], keys=[{"frame": 2, "y": -26}, {"frame": 10, "y": 26}, {"frame": 19, "y": -20}])],
    note="The broken leg: a red crack, scanned by the X-ray (a blue line sweeps it); it goes back to "
         "frame 1 after each scan until the bone is set.")
SYMBOLS["ZL004_spot_cast"] = growing_spot(
    [{"ellipse": [0, 0, 18, 14], "fill": "#e57373", "fillAlpha": 0.5}, {"ellipse": [0, 0, 10, 8], "fill": "#e57373",
                                                                           "fillAlpha": 0.6}],
    [{"roundRect": [-19, -26, 38, 52, 10], "fill": "#ffffff", "stroke": "#90a4ae", "strokeWidth": 2},
     {"path": "M-19 -12 L19 -8 M-19 2 L19 6 M-19 16 L19 20", "stroke": "#b0bec5", "strokeWidth": 2},
     {"path": "M-8 -4 Q0 -12 8 -4 Q0 6 -8 -4 Z", "fill": "#f48fb1"}],
    note="The swollen leg; the plaster roll wraps a white cast round it.")
SYMBOLS["ZL004_spot_thirst"] = growing_spot(
    [{"path": "M-12 4 Q0 -6 12 4", "stroke": INK, "strokeWidth": 3},
     {"path": "M16 -8 Q20 -2 16 2 Q12 -2 16 -8 Z", "fill": "#81d4fa"}],
    [{"path": "M-13 -2 Q0 12 13 -2", "stroke": INK, "strokeWidth": 3},
     {"ellipse": [0, 4, 6, 4], "fill": "#f06292"}],
    frames=18, note="A sad, thirsty mouth that smiles once the cat has had the juice.")


# ---------------------------------------------------------------- the cat
SYMBOLS["ZL004_cat_eyeArea"] = container(
    [shape([{"ellipse": [0, 0, 14, 16], "fill": "#ffffff", "stroke": INK, "strokeWidth": 2}])],
    [shape([{"ellipse": [0, 0, 6, 9], "fill": "#2e7d32"}, {"ellipse": [0, 0, 3, 7], "fill": "#1b1b1b"},
            {"circle": [-2.5, -3, 2], "fill": "#ffffff"}], name="eye")],
    note="One eye: the white and its pupil \"eye\", which the level moves.")
SYMBOLS["ZL004_cat_eyes"] = container(
    [sym("ZL004_cat_eyeArea", name="eyearea_left", x=-28, y=0), sym("ZL004_cat_eyeArea", name="eyearea_right", x=28, y=0)])
CAT_BODY = [
    # tail
    {"path": "M60 110 Q130 100 120 30 Q116 10 104 20 Q112 80 56 90 Z", "fill": FUR, "stroke": FUR_DARK, "strokeWidth": 3},
    # body
    {"ellipse": [0, 60, 78, 88], "fill": FUR, "stroke": FUR_DARK, "strokeWidth": 3},
    {"ellipse": [0, 70, 46, 62], "fill": FUR_LIGHT},
    {"path": "M-60 20 L-40 28 M-66 50 L-46 54 M60 20 L40 28 M66 50 L46 54", "stroke": FUR_DARK, "strokeWidth": 4},
    # back legs and front legs
    {"ellipse": [-58, 128, 30, 20], "fill": FUR, "stroke": FUR_DARK, "strokeWidth": 3},
    {"ellipse": [58, 128, 30, 20], "fill": FUR, "stroke": FUR_DARK, "strokeWidth": 3},
    {"roundRect": [-54, 70, 30, 76, 14], "fill": FUR, "stroke": FUR_DARK, "strokeWidth": 3},
    {"roundRect": [24, 70, 30, 76, 14], "fill": FUR, "stroke": FUR_DARK, "strokeWidth": 3},
    {"ellipse": [-39, 142, 18, 9], "fill": FUR_LIGHT, "stroke": FUR_DARK, "strokeWidth": 2},
    {"ellipse": [39, 142, 18, 9], "fill": FUR_LIGHT, "stroke": FUR_DARK, "strokeWidth": 2},
    # ears
    {"polygon": [-64, -96, -70, -168, -18, -128], "fill": FUR, "stroke": FUR_DARK, "strokeWidth": 3},
    {"polygon": [64, -96, 70, -168, 18, -128], "fill": FUR, "stroke": FUR_DARK, "strokeWidth": 3},
    {"polygon": [-58, -108, -62, -152, -30, -126], "fill": "#f8bbd0"},
    {"polygon": [58, -108, 62, -152, 30, -126], "fill": "#f8bbd0"},
    # head
    {"ellipse": [0, -72, 76, 64], "fill": FUR, "stroke": FUR_DARK, "strokeWidth": 3},
    {"path": "M-12 -134 L-8 -112 M0 -136 L0 -112 M12 -134 L8 -112", "stroke": FUR_DARK, "strokeWidth": 4},
    {"ellipse": [0, -40, 34, 22], "fill": FUR_LIGHT},
    # nose, whiskers
    {"polygon": [-7, -54, 7, -54, 0, -46], "fill": "#ec407a"},
    {"path": "M-20 -46 L-64 -54 M-20 -40 L-64 -38 M20 -46 L64 -54 M20 -40 L64 -38", "stroke": INK, "strokeWidth": 1.5},
]
SYMBOLS["ZL004_cat_body"] = container([shape(CAT_BODY)], note="The cat's fur, drawn round its origin.")
SYMBOLS["ZL004_catMc"] = container([sym("ZL004_cat_body")], [sym("ZL004_cat_eyes", name="eyes", x=0, y=-80)])

# Spots: (instance name, symbol, x, y), every one a direct child of the cat.
CAT_SPOTS = [
    ("dirty1_1", "ZL004_spot_thorn", -66, 30), ("dirty1_2", "ZL004_spot_thorn", 64, 4),
    ("dirty2_1", "ZL004_spot_mud", -40, -104), ("dirty2_2", "ZL004_spot_mud", 30, 110),
    ("dirty3_1", "ZL004_spot_scratch", -14, 36),
    ("dirty4_1", "ZL004_spot_fever", 0, -118),
    ("dirty5_1", "ZL004_spot_tangle", 60, -50),
    ("dirty6_1", "ZL004_spot_bruise", 18, 60), ("dirty6_2", "ZL004_spot_bruise", -60, 94),
    ("dirty7_1", "ZL004_spot_bandage", 40, 96),
    ("dirty8_1", "ZL004_spot_cut", 40, 96),
    ("dirty9_1", "ZL004_spot_pain", 62, -150),
    ("dirty11_1", "ZL004_spot_cast", -39, 112),
    ("dirty10_1", "ZL004_spot_crack", -39, 108),
    ("dirty12_1", "ZL004_spot_thirst", 0, -30),
]
SYMBOLS["ZL004_cat"] = container(
    [sym("ZL004_catMc", name="catMc")],
    [sym(s, name=n, x=x, y=y) for n, s, x, y in CAT_SPOTS],
    [shape([{"circle": [0, 0, 3], "fill": "#ffffff", "fillAlpha": 0}], name="pzMc", x=0, y=-48, input=False)],
    note="The patient, centred on its origin. pzMc marks the nose, where the oxygen mask belongs.")


# ---------------------------------------------------------------- tools
def tool_clip(art, note, hit_r=16):
    return {
        "kind": "clip", "frames": 4, "_note": note,
        "labels": {"normal": 1, "unavailable": 2, "dragging": 3, "cleaning": 4},
        "actions": {"1": "stop", "2": "stop", "3": "stop", "4": "stop"},
        "layers": layers(
            [shape([{"ellipse": [4, 30, 24, 6], "fill": "#000000", "fillAlpha": 0.18}], frames=[3, 4])],
            [shape([{"circle": [0, 0, 31], "fill": "#ffffff", "fillAlpha": 0.6, "stroke": "#bcaaa4", "strokeWidth": 2}],
                   frames=[1, 2])],
            [sym(art, keys=[{"frame": 1, "hold": True}, {"frame": 2, "hold": True}, {"frame": 3, "scale": 1.15, "hold": True},
                            {"frame": 4, "scale": 1.15, "rotation": -15}])],
            [shape([{"circle": [0, 0, 32], "fill": "#9e9e9e", "fillAlpha": 0.65}], frames=[2, 2]),
             shape([{"rect": [-7, -2, 14, 11], "fill": "#616161"},
                    {"path": "M-4 -2 L-4 -7 Q0 -12 4 -7 L4 -2", "stroke": "#616161", "strokeWidth": 2.5}],
                   frames=[2, 2])],
            [shape([{"circle": [0, 0, hit_r], "fill": "#ff0000", "fillAlpha": 0}], name="hit_mc")],
        )}


TOOL_ART = {
    "tweezers": [{"polygon": [-4, -26, 0, -26, 2, 24, -1, 24], "fill": "#b0bec5", "stroke": "#546e7a"},
                 {"polygon": [4, -26, 8, -26, 3, 24, 0, 24], "fill": "#cfd8dc", "stroke": "#546e7a"},
                 {"rect": [-4, -26, 12, 8], "fill": "#ef5350"}],
    "wipe": [{"roundRect": [-22, -16, 44, 32, 6], "fill": "#e1f5fe", "stroke": "#4fc3f7", "strokeWidth": 2},
             {"path": "M-16 -6 Q-8 -12 0 -6 Q8 0 16 -6 M-16 6 Q-8 0 0 6 Q8 12 16 6", "stroke": "#81d4fa", "strokeWidth": 2},
             {"circle": [16, -18, 4], "fill": "#b3e5fc"}],
    "spray": [{"roundRect": [-11, -8, 22, 34, 6], "fill": "#66bb6a", "stroke": "#2e7d32", "strokeWidth": 2},
              {"rect": [-6, -20, 12, 12], "fill": "#eeeeee", "stroke": "#757575"},
              {"rect": [6, -18, 8, 5], "fill": "#757575"},
              {"rect": [-6, 2, 12, 12], "fill": "#ffffff"}, {"rect": [-1.5, 3.5, 3, 9], "fill": "#e53935"},
              {"rect": [-4.5, 6.5, 9, 3], "fill": "#e53935"}],
    "thermometer": [{"roundRect": [-5, -26, 10, 42, 5], "fill": "#ffffff", "stroke": "#78909c", "strokeWidth": 2},
                    {"circle": [0, 20, 8], "fill": "#e53935", "stroke": "#b71c1c"},
                    {"rect": [-2, -10, 4, 28], "fill": "#e53935"},
                    {"path": "M5 -18 L9 -18 M5 -10 L9 -10 M5 -2 L9 -2", "stroke": "#78909c", "strokeWidth": 1.5}],
    "comb": [{"roundRect": [-24, -14, 48, 10, 4], "fill": "#ab47bc", "stroke": "#6a1b9a", "strokeWidth": 2},
             {"path": "M-20 -4 L-20 14 M-14 -4 L-14 14 M-8 -4 L-8 14 M-2 -4 L-2 14 M4 -4 L4 14 M10 -4 L10 14 M16 -4 L16 14 "
                      "M21 -4 L21 14", "stroke": "#6a1b9a", "strokeWidth": 3}],
    "cream": [{"polygon": [-20, -10, 14, -10, 20, 10, -20, 10], "fill": "#fff59d", "stroke": "#f9a825", "strokeWidth": 2},
              {"rect": [14, -5, 10, 10], "fill": "#f9a825"},
              {"path": "M-20 -10 L-24 -14 L-24 14 L-20 10", "fill": "#fbc02d"},
              {"circle": [-2, 0, 5], "fill": "#ff8a65"}],
    "scissors": [{"circle": [-10, 16, 8], "stroke": "#e53935", "strokeWidth": 4},
                 {"circle": [10, 16, 8], "stroke": "#e53935", "strokeWidth": 4},
                 {"polygon": [-7, 9, 6, -26, 9, -24, -2, 11], "fill": "#b0bec5", "stroke": "#546e7a"},
                 {"polygon": [7, 9, -6, -26, -9, -24, 2, 11], "fill": "#cfd8dc", "stroke": "#546e7a"}],
    "plaster": [{"roundRect": [-24, -9, 48, 18, 9], "fill": "#ffcc80", "stroke": "#ef6c00", "strokeWidth": 2},
                {"rect": [-8, -9, 16, 18], "fill": "#fff3e0"},
                {"circle": [-16, -2, 1.5], "fill": "#ef6c00"}, {"circle": [-16, 3, 1.5], "fill": "#ef6c00"},
                {"circle": [16, -2, 1.5], "fill": "#ef6c00"}, {"circle": [16, 3, 1.5], "fill": "#ef6c00"}],
    "medicine": [{"roundRect": [-13, -10, 26, 34, 6], "fill": "#4fc3f7", "stroke": "#0277bd", "strokeWidth": 2},
                 {"rect": [-8, -20, 16, 10], "fill": "#ffffff", "stroke": "#0277bd"},
                 {"rect": [-9, 0, 18, 14], "fill": "#ffffff"},
                 {"path": "M-5 7 L5 7 M0 2 L0 12", "stroke": "#e53935", "strokeWidth": 3}],
    "xray": [{"roundRect": [-24, -18, 48, 30, 6], "fill": "#455a64", "stroke": "#263238", "strokeWidth": 2},
             {"roundRect": [-18, -13, 36, 20, 3], "fill": "#80deea"},
             {"path": "M-10 -3 L10 -3 M-12 -7 L-8 -3 L-12 1 M12 -7 L8 -3 L12 1", "stroke": "#ffffff", "strokeWidth": 2.5},
             {"rect": [-6, 12, 12, 14], "fill": "#37474f"}],
    "castroll": [{"ellipse": [0, 0, 20, 22], "fill": "#fafafa", "stroke": "#90a4ae", "strokeWidth": 2},
                 {"ellipse": [0, 0, 7, 8], "fill": "#cfd8dc"},
                 {"path": "M20 0 L26 20 L10 22", "fill": "#fafafa", "stroke": "#90a4ae", "strokeWidth": 2}],
    "juice": [{"polygon": [-15, -20, 15, -20, 11, 24, -11, 24], "fill": "#e3f2fd", "stroke": "#64b5f6", "strokeWidth": 2},
              {"polygon": [-13, -8, 13, -8, 11, 22, -11, 22], "fill": "#ff9800"},
              {"rect": [4, -30, 3, 24], "fill": "#e91e63"},
              {"circle": [-14, -20, 7], "fill": "#ffeb3b", "stroke": "#f9a825"}],
    "setter": [{"roundRect": [-22, -8, 44, 16, 8], "fill": "#90caf9", "stroke": "#1565c0", "strokeWidth": 2},
               {"path": "M-22 0 L-30 -14 M-22 0 L-30 14 M22 0 L30 -14 M22 0 L30 14", "stroke": "#1565c0", "strokeWidth": 4},
               {"path": "M-10 0 L10 0 M-14 -4 L-10 0 L-14 4 M14 -4 L10 0 L14 4", "stroke": "#ffffff", "strokeWidth": 2}],
    "glue": [{"roundRect": [-10, -18, 20, 40, 6], "fill": "#ce93d8", "stroke": "#6a1b9a", "strokeWidth": 2},
             {"polygon": [-5, -18, 5, -18, 2, -28, -2, -28], "fill": "#6a1b9a"},
             {"path": "M-5 0 L5 0 M-5 6 L5 6", "stroke": "#ffffff", "strokeWidth": 2},
             {"circle": [0, -31, 3], "fill": "#fff9c4"}],
}
for key, art in TOOL_ART.items():
    SYMBOLS["ZL004_art_" + key] = container([shape(art)])

CAT_TOOLS = [("tool1", "tweezers"), ("tool2", "wipe"), ("tool3", "spray"), ("tool4", "thermometer"),
             ("tool5", "comb"), ("tool6", "cream"), ("tool7", "scissors"), ("tool8", "plaster"),
             ("tool9", "medicine"), ("tool10", "xray"), ("tool11", "castroll"), ("tool12", "juice")]
BADGED = {"tool4", "tool7", "tool10"}
for name, key in CAT_TOOLS:
    t = tool_clip("ZL004_art_" + key, "Cat tool %s: %s." % (name, key))
    if name in BADGED:
        t["layers"].append({"items": [sym("ZL004_badge_ad", name="getfree_mc", x=22, y=-22, input=False)]})
    SYMBOLS["ZL004_tool_" + key] = t
SYMBOLS["ZL004_badge_ad"] = container(
    [shape([{"circle": [0, 0, 12], "fill": "#2e9e4f", "stroke": "#ffffff", "strokeWidth": 2},
            {"polygon": [-4, -6, 7, 0, -4, 6], "fill": "#ffffff"}])],
    note="Advert badge: a green play button; the first tap asks for an advert.")

SYMBOLS["ZL004_juicer_launcher"] = container(
    [shape([{"circle": [0, 0, 31], "fill": "#fff176", "stroke": "#f9a825", "strokeWidth": 3},
            {"polygon": [-12, -16, 12, -16, 9, 12, -9, 12], "fill": "#e1f5fe", "stroke": "#0288d1", "strokeWidth": 2},
            {"polygon": [-10, -4, 10, -4, 8, 10, -8, 10], "fill": "#ff7043"},
            {"roundRect": [-14, 12, 28, 10, 3], "fill": "#0288d1"},
            {"circle": [16, -16, 7], "fill": "#e53935"}, {"rect": [14, -22, 4, 3], "fill": "#43a047"}])],
    note="The juicer launcher on the third page: a blender with a fruit.")

SLOT_X = 42
SLOT_Y = [-170, -85, 0, 85]
tool_items = []
for i, (name, key) in enumerate(CAT_TOOLS):
    tool_items.append(sym("ZL004_tool_" + key, name=name, x=SLOT_X, y=SLOT_Y[i % 4]))
SYMBOLS["ZL004_tools"] = container(
    [shape([{"roundRect": [2, -214, 80, 428, 18], "fill": "#000000", "fillAlpha": 0.2},
            {"roundRect": [0, -218, 80, 428, 18], "fill": "#a1887f", "stroke": "#6d4c41", "strokeWidth": 3},
            {"roundRect": [6, -212, 68, 416, 14], "fill": "#d7ccc8"}])],
    tool_items + [sym("ZL004_juicer_launcher", name="game2", x=SLOT_X, y=170)],
    note="The tool shelf at the left edge: three pages of four tools in the same four places, and the "
         "juicer launcher under page 3.")


# ---------------------------------------------------------------- oxygen mask
SYMBOLS["ZL004_oxygen"] = clip(
    30,
    [shape([{"roundRect": [-50, -20, 64, 118, 12], "fill": "#ffffff", "fillAlpha": 0}])],
    [shape([{"path": "M-6 16 Q-10 50 -30 56", "stroke": "#90a4ae", "strokeWidth": 5},
            {"roundRect": [-46, 50, 26, 44, 8], "fill": "#43a047", "stroke": "#1b5e20", "strokeWidth": 2},
            {"rect": [-40, 44, 14, 8], "fill": "#9e9e9e"},
            {"rect": [-38, 62, 10, 3], "fill": "#ffffff"}])],
    [shape([{"path": "M-24 -8 L-36 -16", "stroke": "#26a69a", "strokeWidth": 3},
            {"ellipse": [-6, 0, 18, 16], "fill": "#b2dfdb", "fillAlpha": 0.9, "stroke": "#00897b", "strokeWidth": 3},
            {"ellipse": [-6, 2, 9, 7], "fill": "#e0f2f1"}])],
    [shape(bubbles(), frames=[2, 29], keys=[{"frame": 2, "y": 0, "scale": 0.3, "alpha": 0},
                                            {"frame": 8, "y": -14, "scale": 0.8, "alpha": 1},
                                            {"frame": 29, "y": -40, "scale": 1.2, "alpha": 0}])],
    [shape([{"ellipse": [-6, 0, 16, 14], "fill": "#ff0000", "fillAlpha": 0}], name="pzMc")],
    actions={"1": "stop", "30": {"gotoAndStop": 1}},
    note="The oxygen mask: the cup sits just left of the origin, which goes on the nose, and the bottle hangs below left; nothing reaches right of the origin, so the mask at its home by the right edge stays on the stage. Its own "
         "animation puffs bubbles once.")


# ---------------------------------------------------------------- doctor
def tick_clip():
    return clip(10,
                [shape([{"roundRect": [-9, -9, 18, 18, 3], "fill": "#ffffff", "stroke": "#607d8b", "strokeWidth": 2}])],
                [shape([{"polygon": [-8, 0, -4, -4, -1, 1, 8, -9, 11, -5, -1, 8], "fill": "#43a047"}], frames=[2, 10],
                       keys=[{"frame": 2, "scale": 0.2, "alpha": 0}, {"frame": 7, "scale": 1.4, "alpha": 1},
                             {"frame": 10, "scale": 1}])],
                actions={"1": "stop", "10": "stop"},
                note="A box on the clipboard; from frame 2 a green tick pops into it.")


SYMBOLS["ZL004_check"] = tick_clip()
SYMBOLS["ZL004_sentence"] = clip(
    3,
    [dict(text("Kitty hurt her leg! Let's make her well.", 15, box=[180, 60], x=-90, y=-30), frames=[1, 1]),
     dict(text("Well done! Here come the next tools.", 15, box=[180, 60], x=-90, y=-30), frames=[2, 2]),
     dict(text("Nearly there! Now we fix the bone.", 15, box=[180, 60], x=-90, y=-30), frames=[3, 3])],
    actions={"1": "stop", "2": "stop", "3": "stop"}, note="The doctor's three sentences, one a frame.")
SYMBOLS["ZL004_okBtn"] = container(
    [shape([{"circle": [0, 3, 22], "fill": "#2e7d32"}, {"circle": [0, 0, 22], "fill": "#43a047"},
            {"polygon": [-11, 0, -6, -5, -2, 0, 8, -10, 13, -5, -2, 10], "fill": "#ffffff"}])])
SYMBOLS["ZL004_dialogBox"] = container(
    [shape([{"roundRect": [-105, -54, 210, 108, 22], "fill": "#ffffff", "stroke": "#5d4037", "strokeWidth": 3},
            {"polygon": [-80, 50, -104, 84, -50, 52], "fill": "#ffffff", "stroke": "#5d4037", "strokeWidth": 3},
            {"rect": [-82, 46, 30, 8], "fill": "#ffffff"}])],
    [sym("ZL004_sentence", name="juMc", x=-10, y=6)],
    [sym("ZL004_okBtn", name="okBtn", x=84, y=40)])
SYMBOLS["ZL004_doctor"] = container(
    [shape([
        # coat and legs
        {"polygon": [20, 0, 34, -150, 116, -150, 130, 0], "fill": "#ffffff", "stroke": "#90a4ae", "strokeWidth": 3},
        {"polygon": [62, -150, 75, -110, 88, -150], "fill": "#64b5f6"},
        {"rect": [74, -110, 2, 110], "fill": "#b0bec5"},
        # arms
        {"roundRect": [14, -146, 24, 90, 12], "fill": "#ffffff", "stroke": "#90a4ae", "strokeWidth": 3},
        {"circle": [26, -52, 10], "fill": "#ffcc80"},
        # head
        {"circle": [75, -186, 36], "fill": "#ffcc80", "stroke": "#e0a060", "strokeWidth": 2},
        {"path": "M40 -196 Q44 -232 76 -230 Q108 -232 110 -196 Q96 -214 76 -212 Q56 -214 40 -196 Z", "fill": "#5d4037"},
        {"circle": [62, -186, 4], "fill": INK}, {"circle": [88, -186, 4], "fill": INK},
        {"path": "M62 -168 Q75 -158 88 -168", "stroke": INK, "strokeWidth": 3},
        {"circle": [54, -174, 5], "fill": "#ff8a80", "fillAlpha": 0.6}, {"circle": [96, -174, 5], "fill": "#ff8a80", "fillAlpha": 0.6},
        # head mirror
        {"circle": [75, -222, 9], "fill": "#cfd8dc", "stroke": "#78909c", "strokeWidth": 2},
        # stethoscope
        {"path": "M56 -148 Q50 -100 74 -92 Q98 -100 94 -148", "stroke": "#37474f", "strokeWidth": 3},
        {"circle": [74, -90, 6], "fill": "#90a4ae"},
        # clipboard held in the right arm
        {"roundRect": [100, -140, 58, 76, 6], "fill": "#a1887f", "stroke": "#5d4037", "strokeWidth": 2},
        {"rect": [106, -132, 46, 62], "fill": "#ffffff"},
        {"rect": [118, -146, 22, 10], "fill": "#78909c"},
        {"path": "M128 -116 L148 -116 M128 -98 L148 -98 M128 -80 L148 -80", "stroke": "#90a4ae", "strokeWidth": 3},
        {"roundRect": [112, -88, 24, 90, 12], "fill": "#ffffff", "stroke": "#90a4ae", "strokeWidth": 3},
        {"circle": [124, -78, 10], "fill": "#ffcc80"},
    ])],
    [sym("ZL004_check", name="checkMc1", x=117, y=-116), sym("ZL004_check", name="checkMc2", x=117, y=-98),
     shape([{"roundRect": [108, -89, 18, 18, 3], "fill": "#ffffff", "stroke": "#607d8b", "strokeWidth": 2}])],
    [sym("ZL004_dialogBox", name="dialogBox", x=210, y=-420)],
    note="The doctor, drawn above and right of its origin, with a clipboard whose two top boxes get "
         "their ticks at the second and third visit, and the speech box above right.")


# ---------------------------------------------------------------- buttons, record, hand
SYMBOLS["ZL004_homeBtn"] = container(
    [shape([{"circle": [0, 3, 25], "fill": "#1e88e5"}, {"circle": [0, 0, 25], "fill": "#42a5f5", "stroke": "#ffffff", "strokeWidth": 3},
            {"polygon": [0, -14, 15, -1, 10, -1, 10, 12, 3, 12, 3, 3, -3, 3, -3, 12, -10, 12, -10, -1, -15, -1],
             "fill": "#ffffff"}])], note="Home: a house on a blue button, centred on its origin.")
SYMBOLS["ZL004_record_icon"] = container(
    [shape([{"circle": [0, 3, 25], "fill": "#f9a825"}, {"circle": [0, 0, 25], "fill": "#ffca28", "stroke": "#ffffff", "strokeWidth": 3},
            {"roundRect": [-11, -13, 22, 28, 3], "fill": "#ffffff", "stroke": "#8d6e63", "strokeWidth": 2},
            {"rect": [-5, -16, 10, 6], "fill": "#8d6e63"},
            {"polygon": [-7, 1, -4, -2, -2, 1, 5, -6, 7, -3, -2, 6], "fill": "#43a047"},
            {"path": "M-6 10 L6 10", "stroke": "#bcaaa4", "strokeWidth": 2}])],
    note="The record icon: a clipboard with a tick.")
SYMBOLS["ZL004_record_mark"] = clip(
    2, [shape([{"circle": [0, 0, 11], "fill": "#ffffff", "stroke": "#9e9e9e", "strokeWidth": 2}])],
    [shape([{"polygon": [-8, 0, -4, -4, -1, 1, 8, -9, 11, -5, -1, 8], "fill": "#43a047"}], frames=[2, 2])],
    actions={"1": "stop", "2": "stop"})
SYMBOLS["ZL004_closeBtn"] = container(
    [shape([{"circle": [0, 3, 20], "fill": "#c62828"}, {"circle": [0, 0, 20], "fill": "#ef5350", "stroke": "#ffffff", "strokeWidth": 3},
            {"path": "M-8 -11 L0 -3 L8 -11 L11 -8 L3 0 L11 8 L8 11 L0 3 L-8 11 L-11 8 L-3 0 L-11 -8 Z", "fill": "#ffffff"}])])
rec_items = []
for i, (name, key) in enumerate(CAT_TOOLS):
    col, row = i % 3, i // 3
    x, y = -100 + col * 100, -120 + row * 70
    rec_items.append(sym("ZL004_art_" + key, x=x - 14, y=y, scale=0.8))
    rec_items.append(sym("ZL004_record_mark", name="record_" + name[4:], x=x + 26, y=y + 10))
SYMBOLS["ZL004_record_Panel"] = container(
    [shape([{"roundRect": [-156, -196, 312, 392, 24], "fill": "#000000", "fillAlpha": 0.25},
            {"roundRect": [-160, -200, 320, 392, 24], "fill": "#fff8e1", "stroke": "#8d6e63", "strokeWidth": 4}]),
     text("Done so far", 20, x=-120, y=-188, box=[240, 30])],
    rec_items,
    [sym("ZL004_closeBtn", name="closeBtn", x=140, y=-180)],
    note="The record pop-up: every cat tool with its tick box.")
SYMBOLS["ZL004_handTip"] = container(
    [shape([{"path": "M0 0 L-4 10 Q-6 16 -2 22 L8 44 L30 40 Q36 28 34 16 L30 6 Q26 2 22 6 Q20 0 14 2 Q12 -4 6 0 L6 -14 "
                     "Q4 -20 -1 -18 Q-4 -16 -4 -12 Z", "fill": "#ffe0b2", "stroke": INK, "strokeWidth": 2}])],
    note="The guide hand; its fingertip is its origin.")


# ---------------------------------------------------------------- bone panel
def bone(x1, y1, x2, y2, w=14):
    return [{"path": "M%g %g L%g %g" % (x1, y1, x2, y2), "stroke": "#eceff1", "strokeWidth": w},
            {"circle": [x1 - 6, y1, w * 0.6], "fill": "#eceff1"}, {"circle": [x1 + 6, y1, w * 0.6], "fill": "#eceff1"}]


LOWER_BONE = [{"path": "M0 0 L0 96", "stroke": "#eceff1", "strokeWidth": 16},
              {"circle": [-7, 96, 10], "fill": "#eceff1"}, {"circle": [7, 96, 10], "fill": "#eceff1"},
              {"path": "M-8 0 L-3 -6 L2 0 L8 -6", "stroke": "#eceff1", "strokeWidth": 4}]
SYMBOLS["ZL004_bone_broken"] = clip(
    20,
    [shape([{"circle": [0, 0, 30], "fill": "#e53935", "fillAlpha": 0.35}], keys=[{"frame": 1, "hold": True},
                                                                               {"frame": 16, "alpha": 0}])],
    [shape(LOWER_BONE, x=26, y=6, rotation=-24,
           keys=[{"frame": 1, "hold": True}, {"frame": 2}, {"frame": 16, "x": 0, "y": 0, "rotation": 0}])],
    note="The lower half of the bone, knocked out of line; the setter puts it back under the upper half.")
crack = fading_spot(
    [{"path": "M-9 -4 L-3 4 L3 -4 L9 4", "stroke": "#d32f2f", "strokeWidth": 4},
     {"circle": [0, 0, 16], "fill": "#ef5350", "fillAlpha": 0.3}], frames=18)
crack["layers"].insert(0, {"items": [shape(LOWER_BONE)]})
crack["_note"] = "The lower half of the bone back in line, with the crack where the halves meet; the bone glue closes it."
SYMBOLS["ZL004_bone_crackline"] = crack
SYMBOLS["ZL004_bone_scan"] = clip(
    40,
    [shape([{"rect": [-110, -2, 220, 4], "fill": "#80deea", "fillAlpha": 0.8}], frames=[2, 40],
           keys=[{"frame": 2, "y": -150}, {"frame": 21, "y": 120}, {"frame": 40, "y": -150}])],
    [shape([{"circle": [0, 0, 6], "fill": "#76ff03"}], frames=[2, 40], x=90, y=-164,
           keys=[{"frame": 2, "alpha": 1}, {"frame": 20, "alpha": 0.2}, {"frame": 40, "alpha": 1}])],
    actions={"1": "stop", "40": {"gotoAndPlay": 2}},
    note="The X-ray screen's scan light, which starts once the panel is in place.")
SYMBOLS["ZL004_bone_tools"] = container(
    [sym("ZL004_tool_setter", name="tool13", x=-60, y=0), sym("ZL004_tool_glue", name="tool14", x=60, y=0)])
SYMBOLS["ZL004_tool_setter"] = tool_clip("ZL004_art_setter", "Bone tool 13: the setter.")
SYMBOLS["ZL004_tool_glue"] = tool_clip("ZL004_art_glue", "Bone tool 14: the bone glue.")
SYMBOLS["ZL004_bone_dirtys"] = container(
    [sym("ZL004_bone_broken", name="dirty13_1", x=0, y=0), sym("ZL004_bone_crackline", name="dirty14_1", x=0, y=0)])
SYMBOLS["ZL004_panel_2"] = container(
    [shape([{"roundRect": [-156, -196, 320, 400, 24], "fill": "#000000", "fillAlpha": 0.3},
            {"roundRect": [-160, -200, 320, 400, 24], "fill": "#b0bec5", "stroke": "#455a64", "strokeWidth": 4},
            {"roundRect": [-136, -176, 272, 280, 12], "fill": "#102027", "stroke": "#37474f", "strokeWidth": 3},
            # the cat's leg outline on the X-ray, and the upper half of its bone
            {"path": "M-40 -176 Q-46 0 -34 96 M40 -176 Q46 0 34 96", "stroke": "#546e7a", "strokeWidth": 3},
            {"path": "M0 -150 L0 -4", "stroke": "#eceff1", "strokeWidth": 16},
            {"circle": [-7, -150, 10], "fill": "#eceff1"}, {"circle": [7, -150, 10], "fill": "#eceff1"},
            {"roundRect": [-136, 120, 272, 64, 14], "fill": "#eceff1", "stroke": "#90a4ae", "strokeWidth": 2}])],
    [sym("ZL004_bone_scan", name="bootMc", x=0, y=-10)],
    [sym("ZL004_bone_dirtys", name="dirtys", x=0, y=0)],
    [sym("ZL004_bone_tools", name="tools", x=0, y=152)],
    [sym("ZL004_closeBtn", name="closeBtn", x=-142, y=-182)],
    note="The bone panel: an X-ray of the broken leg bone, centred on its origin, with its two tools below.")


# ---------------------------------------------------------------- juicer
FRUITS = {
    1: ("apple", [{"circle": [0, 4, 18], "fill": "#e53935", "stroke": "#b71c1c", "strokeWidth": 2},
                  {"rect": [-1.5, -20, 3, 10], "fill": "#5d4037"}, {"ellipse": [8, -14, 7, 4], "fill": "#43a047"},
                  {"circle": [-7, -3, 4], "fill": "#ffffff", "fillAlpha": 0.5}], "#e53935"),
    2: ("orange", [{"circle": [0, 2, 18], "fill": "#fb8c00", "stroke": "#e65100", "strokeWidth": 2},
                   {"ellipse": [4, -16, 6, 3], "fill": "#43a047"}, {"circle": [-6, -4, 1.5], "fill": "#e65100"},
                   {"circle": [5, 6, 1.5], "fill": "#e65100"}, {"circle": [-2, 10, 1.5], "fill": "#e65100"}], "#fb8c00"),
    3: ("banana", [{"path": "M-20 -10 Q-18 20 18 16 Q22 14 20 10 Q-8 12 -12 -12 Z", "fill": "#fdd835", "stroke": "#f9a825",
                    "strokeWidth": 2}, {"rect": [-22, -16, 5, 7], "fill": "#6d4c41"}], "#fdd835"),
    4: ("grapes", [{"circle": [-8, -6, 7], "fill": "#7b1fa2"}, {"circle": [6, -6, 7], "fill": "#8e24aa"},
                   {"circle": [-1, 5, 7], "fill": "#7b1fa2"}, {"circle": [-14, 5, 6], "fill": "#8e24aa"},
                   {"circle": [12, 5, 6], "fill": "#7b1fa2"}, {"circle": [-6, 15, 6], "fill": "#8e24aa"},
                   {"circle": [6, 15, 6], "fill": "#7b1fa2"}, {"rect": [-1, -20, 3, 9], "fill": "#5d4037"}], "#8e24aa"),
    5: ("strawberry", [{"path": "M-16 -6 Q0 -12 16 -6 Q14 14 0 22 Q-14 14 -16 -6 Z", "fill": "#e53935", "stroke": "#b71c1c",
                        "strokeWidth": 2},
                       {"polygon": [-12, -8, -4, -16, 0, -10, 4, -16, 12, -8], "fill": "#43a047"},
                       {"circle": [-6, 2, 1.5], "fill": "#fff59d"}, {"circle": [5, 0, 1.5], "fill": "#fff59d"},
                       {"circle": [0, 10, 1.5], "fill": "#fff59d"}], "#d81b60"),
    6: ("watermelon", [{"path": "M-20 -4 L20 -4 Q18 18 0 20 Q-18 18 -20 -4 Z", "fill": "#43a047"},
                       {"path": "M-16 -4 L16 -4 Q14 13 0 15 Q-14 13 -16 -4 Z", "fill": "#ef5350"},
                       {"circle": [-6, 3, 1.8], "fill": "#212121"}, {"circle": [5, 4, 1.8], "fill": "#212121"},
                       {"circle": [0, 9, 1.8], "fill": "#212121"}], "#ef5350"),
    7: ("pear", [{"path": "M0 -16 Q8 -16 8 -4 Q18 6 14 16 Q8 24 0 24 Q-8 24 -14 16 Q-18 6 -8 -4 Q-8 -16 0 -16 Z",
                  "fill": "#c0ca33", "stroke": "#827717", "strokeWidth": 2},
                 {"rect": [-1.5, -24, 3, 9], "fill": "#5d4037"}], "#c0ca33"),
    8: ("kiwi", [{"circle": [0, 2, 18], "fill": "#8d6e63", "stroke": "#5d4037", "strokeWidth": 2},
                 {"circle": [0, 2, 14], "fill": "#9ccc65"}, {"circle": [0, 2, 5], "fill": "#f1f8e9"},
                 {"circle": [-8, 0, 1.5], "fill": "#212121"}, {"circle": [8, 4, 1.5], "fill": "#212121"},
                 {"circle": [2, -7, 1.5], "fill": "#212121"}, {"circle": [-2, 11, 1.5], "fill": "#212121"}], "#9ccc65"),
}
for n, (fname, art, _) in FRUITS.items():
    SYMBOLS["ZL004_art_" + fname] = container([shape(art)])
    SYMBOLS["ZL004_fruit_" + fname] = tool_clip("ZL004_art_" + fname, "Fruit %d: %s." % (n, fname), hit_r=14)

SYMBOLS["ZL004_order_item"] = clip(
    8, [shape([{"circle": [0, 0, 26], "fill": "#ffffff", "stroke": "#ffb300", "strokeWidth": 3}])],
    [sym("ZL004_art_" + FRUITS[n][0], frames=[n, n]) for n in range(1, 9)],
    actions={str(n): "stop" for n in range(1, 9)},
    note="One fruit of the order card; frame n shows fruit n.")

# Where the juicer's jar stands inside the "dirtys" container, and its opening.
JAR_TOP = -70
JAR_BOTTOM = 40
LID_Y = JAR_TOP - 16
for n, (fname, art, color) in FRUITS.items():
    slot_x = (-18, 0, 18)[n % 3]
    slot_y = JAR_BOTTOM - 20 - 14 * ((n - 1) // 3)
    SYMBOLS["ZL004_juice_spot_" + fname] = clip(
        20,
        [shape([{"ellipse": [0, 0, 34, 16], "fill": "#ffffff", "fillAlpha": 0}], frames=[1, 1])],
        [sym("ZL004_art_" + fname, frames=[2, 20], keys=[{"frame": 2, "y": -10, "scale": 0.7},
                                                        {"frame": 14, "x": slot_x, "y": slot_y - LID_Y, "scale": 0.55, "rotation": 90},
                                                        {"frame": 20, "hold": True}])],
        note="Fruit %d drops through the lid into the jar and stays there until the blades turn." % n)

SYMBOLS["元件45_174"] = {
    "kind": "clip", "frames": 119,
    "_note": "The juicer: frame 1 waits; from frame 2 the blades spin, the fruit turns into juice "
             "(the fruit pieces are hidden at frame 60), and at frame 119 a full glass stands beside it.",
    "labels": {"idle": 1, "done": 119},
    "actions": {"1": "stop", "119": ["stop", {"dispatch": "over"}]},
    "layers": layers(
        [shape([{"roundRect": [-62, JAR_BOTTOM, 124, 46, 12], "fill": "#1e88e5", "stroke": "#0d47a1", "strokeWidth": 3},
                {"circle": [0, JAR_BOTTOM + 24, 9], "fill": "#ffffff", "stroke": "#0d47a1", "strokeWidth": 2}])],
        [shape([{"rect": [-46, -100, 92, 100], "fill": "#ff9800", "fillAlpha": 0.85}], y=JAR_BOTTOM, frames=[20, 119],
               keys=[{"frame": 20, "scaleY": 0.02}, {"frame": 100, "scaleY": 1.05}])],
        [shape([{"polygon": [-24, -4, 24, 4, 24, -4, -24, 4], "fill": "#90a4ae", "stroke": "#455a64"}], y=JAR_BOTTOM - 8,
               frames=[2, 104], keys=[{"frame": 2, "rotation": 0}, {"frame": 104, "rotation": 2160}])],
        [shape([{"polygon": [-52, JAR_TOP, 52, JAR_TOP, 46, JAR_BOTTOM, -46, JAR_BOTTOM], "fill": "#e3f2fd",
                 "fillAlpha": 0.35, "stroke": "#64b5f6", "strokeWidth": 3},
                {"rect": [-40, JAR_TOP + 8, 6, 80], "fill": "#ffffff", "fillAlpha": 0.6},
                {"roundRect": [-58, JAR_TOP - 14, 116, 14, 6], "fill": "#0288d1"},
                {"roundRect": [-22, JAR_TOP - 22, 44, 10, 4], "fill": "#01579b"}])],
        [shape([{"path": "M-16 -30 L0 -12 L16 -30", "stroke": "#ffb300", "strokeWidth": 6}], y=JAR_TOP - 16,
               frames=[1, 1])],
        [shape([{"polygon": [-20, -40, 20, -40, 16, 10, -16, 10], "fill": "#e3f2fd", "stroke": "#64b5f6", "strokeWidth": 2},
                {"polygon": [-18, -30, 18, -30, 16, 8, -16, 8], "fill": "#ff9800"},
                {"rect": [6, -58, 4, 34], "fill": "#e91e63"}], x=104, y=JAR_BOTTOM + 36, frames=[104, 119],
               keys=[{"frame": 104, "scale": 0.2, "alpha": 0}, {"frame": 112, "scale": 1.1, "alpha": 1}, {"frame": 119, "scale": 1}])],
        [shape(sparkle(18), x=104, y=JAR_BOTTOM - 30, frames=[108, 119],
               keys=[{"frame": 108, "scale": 0.3, "alpha": 0}, {"frame": 114, "scale": 1.2, "alpha": 1}, {"frame": 119, "scale": 1}])],
    )}

juicer_spots = [sym("元件45_174", name="juicer", x=0, y=0)]
for n, (fname, _, _) in FRUITS.items():
    juicer_spots.append(sym("ZL004_juice_spot_" + fname, name="dirty%d_1" % n, x=0, y=LID_Y))
SYMBOLS["ZL004_juicer_dirtys"] = container(juicer_spots)
fruit_tools = []
for n, (fname, _, _) in FRUITS.items():
    col, row = (n - 1) % 4, (n - 1) // 4
    fruit_tools.append(sym("ZL004_fruit_" + fname, name="tool%d" % n, x=-114 + col * 76, y=row * 66))
SYMBOLS["ZL004_juicer_tools"] = container(fruit_tools)
SYMBOLS["ZL004_juicer_items"] = container(
    [sym("ZL004_order_item", name="item%d" % i, x=-70 + (i - 1) * 70, y=0) for i in (1, 2, 3)])
SYMBOLS["ZL004_panel_3"] = container(
    [shape([{"roundRect": [-166, -216, 340, 440, 26], "fill": "#000000", "fillAlpha": 0.25},
            {"roundRect": [-170, -220, 340, 440, 26], "fill": "#fff3e0", "stroke": "#ef6c00", "strokeWidth": 4},
            {"roundRect": [-112, -208, 224, 62, 16], "fill": "#ffe0b2", "stroke": "#ffb300", "strokeWidth": 2},
            {"roundRect": [-160, 62, 320, 150, 16], "fill": "#ffe0b2"}])],
    [sym("ZL004_juicer_items", name="items", x=0, y=-177)],
    [sym("ZL004_juicer_dirtys", name="dirtys", x=-24, y=-34)],
    [sym("ZL004_juicer_tools", name="tools", x=0, y=104)],
    [sym("ZL004_closeBtn", name="closeBtn", x=-148, y=-198)],
    note="The juicer pop-up: the order card of three fruits at the top, the juicer in the middle, the "
         "eight fruits below.")


# ---------------------------------------------------------------- background
SYMBOLS["ZL004__bg"] = container(
    [shape([{"rect": [-300, -300, 975, 1112], "fill": "#e1f5fe"},
            {"rect": [-300, 360, 975, 452], "fill": "#c5e1a5"},
            {"rect": [-300, 352, 975, 10], "fill": "#aed581"},
            {"roundRect": [120, 60, 150, 110, 10], "fill": "#ffffff", "stroke": "#90caf9", "strokeWidth": 6},
            {"rect": [192, 60, 6, 110], "fill": "#90caf9"}, {"rect": [120, 112, 150, 6], "fill": "#90caf9"},
            {"circle": [150, 90, 14], "fill": "#fff59d"},
            {"rect": [100, 376, 220, 40], "fill": "#bcaaa4", "fillAlpha": 0.5},
            {"ellipse": [206, 430, 130, 26], "fill": "#8d6e63", "fillAlpha": 0.35},
            {"path": "M296 210 L296 250 M276 230 L316 230", "stroke": "#ef9a9a", "strokeWidth": 10}])],
    note="The clinic: a sky-blue wall with a window, a green floor and the cat's cushion.")

LIBRARY = {"module": "ZL06", "document": "ZL004", "symbols": SYMBOLS, "sounds": SOUNDS}


def main():
    out = os.path.join(ROOT, "assets", "ZL06")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "library.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps(LIBRARY, indent=1, ensure_ascii=False) + "\n")
    with open(os.path.join(out, "pack"), "w", encoding="utf-8") as f:
        f.write("ZL06.swf\n")


if __name__ == "__main__":
    main()
