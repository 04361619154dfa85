#!/usr/bin/env python3
"""Writes level ZL04's art: assets/ZL04/library.json (the eye level: a boy whose eyes are looked
after, his old glasses, a paged tool strip, the record panel, five pop-ups and the vision-chart
game). A maintainer tool, not part of the build: run it after changing the art and commit the
files. Sounds: tools/make_sounds_zl04.sh."""
import json
import os

from art_common import clip, container, shape, sym, text

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "assets", "ZL04")
W, H = 375, 512

SKIN, SKIN_DARK = "#ffd9b8", "#c98b5e"
HAIR = "#4e342e"
# Pupil frames: 1 his own brown, 2 grey (a choice whose name ends in no digit), 3 to 6 the four lens
# colours of the lens-colour pop-up, in the order of its buttons colour1 to colour4.
PUPILS = ["#5d4037", "#78909c", "#1e88e5", "#43a047", "#8e24aa", "#ff8f00"]
# Spectacle frames: Tip_11 frame 2 plain black (choice 0), 3 to 6 the buttons frame1 to frame4.
FRAMES = [("#263238", "round"), ("#e53935", "round"), ("#1e88e5", "square"), ("#ec407a", "heart"), ("#fbc02d", "star")]
# The four trial lenses of the vision chart and their tints in the trial frame.
LENSES = ["#ef5350", "#42a5f5", "#66bb6a", "#ffca28"]


def still(*layers, note=None):
    return clip(1, *layers, note=note)


def fading(items, frames=15, note=None, rise=0):
    """A spot: drawn on frame 1, it shrinks and fades away over the frames; the last frame is empty."""
    layer = [dict(it, keys=[{"frame": 1, "hold": True}, {"frame": 2, "alpha": 1},
                            {"frame": frames - 1, "alpha": 0, "scale": 0.4, "y": it.get("y", 0) - rise}])
             for it in items]
    sparkle = shape([{"polygon": star_points(0, 0, 12, 5), "fill": "#fffde7", "stroke": "#fbc02d", "strokeWidth": 2}],
                    frames=[3, frames - 1], keys=[{"frame": 3, "scale": 0.3, "alpha": 0}, {"frame": 8, "scale": 1.2, "alpha": 1},
                                                  {"frame": frames - 1, "scale": 1.6, "alpha": 0}])
    return clip(frames, layer, [sparkle], actions={"1": "stop", str(frames): "stop"}, note=note)


def star_points(cx, cy, r, n=5, inner=0.45):
    import math
    pts = []
    for i in range(n * 2):
        a = -math.pi / 2 + i * math.pi / n
        rr = r if i % 2 == 0 else r * inner
        pts += [round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)]
    return pts


def heart_path(cx, cy, s):
    return (f"M{cx} {cy + s * 0.9} C{cx - s * 1.4} {cy - s * 0.1} {cx - s * 0.8} {cy - s * 1.2} {cx} {cy - s * 0.45} "
            f"C{cx + s * 0.8} {cy - s * 1.2} {cx + s * 1.4} {cy - s * 0.1} {cx} {cy + s * 0.9} Z")


# ---------------------------------------------------------------- icons (centred on the origin)
def icon(*prims):
    return container([shape(list(prims))])


ICONS = {
    "ZL013_art_hand": icon({"roundRect": [-14, -6, 28, 26, 9], "fill": SKIN, "stroke": SKIN_DARK, "strokeWidth": 2},
                           {"roundRect": [-14, -22, 7, 22, 3], "fill": SKIN, "stroke": SKIN_DARK, "strokeWidth": 2},
                           {"roundRect": [-6, -26, 7, 26, 3], "fill": SKIN, "stroke": SKIN_DARK, "strokeWidth": 2},
                           {"roundRect": [2, -24, 7, 24, 3], "fill": SKIN, "stroke": SKIN_DARK, "strokeWidth": 2},
                           {"roundRect": [10, -16, 7, 18, 3], "fill": SKIN, "stroke": SKIN_DARK, "strokeWidth": 2},
                           {"path": "M-14 4 L-24 -6 L-20 -10 L-10 -2 Z", "fill": SKIN, "stroke": SKIN_DARK, "strokeWidth": 2}),
    "ZL013_art_cloth": icon({"roundRect": [-20, -18, 40, 36, 6], "fill": "#4fc3f7", "stroke": "#0277bd", "strokeWidth": 3},
                            {"path": "M-20 -4 L20 -4 M-20 8 L20 8", "stroke": "#e1f5fe", "strokeWidth": 2},
                            {"polygon": star_points(12, -14, 9), "fill": "#ffffff", "stroke": "#fbc02d", "strokeWidth": 1.5}),
    "ZL013_art_drops": icon({"roundRect": [-11, -6, 22, 30, 5], "fill": "#ffffff", "stroke": "#0288d1", "strokeWidth": 3},
                            {"rect": [-6, -16, 12, 10], "fill": "#0288d1"}, {"polygon": [-3, -16, 3, -16, 0, -26], "fill": "#0288d1"},
                            {"path": "M0 2 Q7 12 0 16 Q-7 12 0 2 Z", "fill": "#29b6f6"}),
    "ZL013_art_pad": icon({"circle": [0, 0, 20], "fill": "#ffffff", "stroke": "#b0bec5", "strokeWidth": 3},
                          {"circle": [0, 0, 12], "fill": "#eceff1"}, {"circle": [-5, -5, 3], "fill": "#ffffff"}),
    "ZL013_art_towel": icon({"roundRect": [-21, -8, 42, 24, 8], "fill": "#ff8a65", "stroke": "#d84315", "strokeWidth": 3},
                            {"path": "M-21 4 L21 4", "stroke": "#ffccbc", "strokeWidth": 3},
                            {"path": "M-10 -12 Q-14 -18 -10 -24 M0 -12 Q-4 -18 0 -24 M10 -12 Q6 -18 10 -24",
                             "stroke": "#90a4ae", "strokeWidth": 3}),
    "ZL013_art_tweezers": icon({"path": "M-3 22 L-12 -22 L-6 -22 L0 14 Z", "fill": "#90a4ae", "stroke": "#455a64", "strokeWidth": 2},
                               {"path": "M3 22 L12 -22 L6 -22 L0 14 Z", "fill": "#b0bec5", "stroke": "#455a64", "strokeWidth": 2},
                               {"circle": [0, 20, 4], "fill": "#455a64"}),
    "ZL013_art_plates": icon({"circle": [0, 0, 21], "fill": "#fff8e1", "stroke": "#8d6e63", "strokeWidth": 3},
                             {"circle": [-9, -8, 5], "fill": "#66bb6a"}, {"circle": [4, -12, 4], "fill": "#ffa726"},
                             {"circle": [10, 0, 5], "fill": "#ef5350"}, {"circle": [-2, 3, 5], "fill": "#ef5350"},
                             {"circle": [-10, 8, 4], "fill": "#66bb6a"}, {"circle": [4, 12, 4], "fill": "#ef5350"}),
    "ZL013_art_lens": icon({"rect": [-3, 14, 6, 14], "fill": "#6d4c41"},
                           {"circle": [0, -2, 18], "fill": "#b3e5fc", "stroke": "#37474f", "strokeWidth": 4},
                           {"path": "M-8 -10 Q-2 -14 4 -12", "stroke": "#ffffff", "strokeWidth": 3}),
    "ZL013_art_scope": icon({"circle": [0, 0, 19], "fill": "#e8f5e9", "stroke": "#2e7d32", "strokeWidth": 3},
                            {"path": "M0 -24 L0 24 M-24 0 L24 0", "stroke": "#2e7d32", "strokeWidth": 3},
                            {"circle": [0, 0, 5], "fill": "#e53935"}),
    "ZL013_art_colours": icon({"roundRect": [-22, -14, 44, 28, 12], "fill": "#eceff1", "stroke": "#607d8b", "strokeWidth": 3},
                              {"circle": [-10, 0, 8], "fill": PUPILS[2]}, {"circle": [10, 0, 8], "fill": PUPILS[3]},
                              {"circle": [-10, 0, 3], "fill": "#263238"}, {"circle": [10, 0, 3], "fill": "#263238"}),
    "ZL013_art_glasses": icon({"circle": [-11, 0, 9], "fill": "#e1f5fe", "stroke": "#e53935", "strokeWidth": 4},
                              {"circle": [11, 0, 9], "fill": "#e1f5fe", "stroke": "#e53935", "strokeWidth": 4},
                              {"path": "M-3 -2 Q0 -5 3 -2", "stroke": "#e53935", "strokeWidth": 3},
                              {"path": "M-20 -2 L-25 -7 M20 -2 L25 -7", "stroke": "#e53935", "strokeWidth": 3}),
    "ZL013_art_camera": icon({"roundRect": [-22, -14, 44, 30, 7], "fill": "#455a64", "stroke": "#263238", "strokeWidth": 2},
                             {"rect": [-9, -19, 18, 6], "fill": "#455a64"}, {"circle": [0, 1, 10], "fill": "#90caf9", "stroke": "#ffffff",
                                                                                "strokeWidth": 3},
                             {"circle": [15, -8, 3], "fill": "#ffeb3b"}),
    "ZL013_art_spray": icon({"roundRect": [-10, -6, 20, 30, 5], "fill": "#81d4fa", "stroke": "#0277bd", "strokeWidth": 3},
                            {"rect": [-6, -16, 12, 10], "fill": "#0277bd"}, {"rect": [6, -14, 8, 4], "fill": "#0277bd"},
                            {"circle": [19, -14, 2], "fill": "#81d4fa"}, {"circle": [22, -19, 2], "fill": "#81d4fa"},
                            {"circle": [23, -9, 2], "fill": "#81d4fa"}),
}

# Tool k of the strip: its picture, what it does.
TOOLS = [
    ("ZL013_art_hand", "takes his old glasses off"),
    ("ZL013_art_cloth", "opens the lens cleaning"),
    ("ZL013_art_drops", "eye drops for the red eyes"),
    ("ZL013_art_pad", "a cotton pad for the tears"),
    ("ZL013_art_towel", "a warm towel for the puffy lids"),
    ("ZL013_art_tweezers", "tweezers for the speck of dust"),
    ("ZL013_art_plates", "opens the colour plates"),
    ("ZL013_art_lens", "starts the vision chart"),
    ("ZL013_art_scope", "opens the cross-hair test"),
    ("ZL013_art_colours", "opens the lens colours"),
    ("ZL013_art_glasses", "opens the new glasses"),
]


def tool_clip(art, note, badge=False):
    """A tool: frame 1 normal, 2 unavailable (dimmed), 3 dragging, 4 cleaning; "hit_mc" is the part that touches."""
    layers = [
        [shape({"ellipse": [4, 30, 24, 6], "fill": "#000000", "fillAlpha": 0.18}, frames=[3, 4])],
        [shape({"circle": [0, 0, 33], "fill": "#ffffff", "fillAlpha": 0.6}, frames=[1, 1])],
        [sym(art, scale=1.35, keys=[{"frame": 1, "hold": True}, {"frame": 2, "hold": True}, {"frame": 3, "scale": 1.55, "hold": True},
                                    {"frame": 4, "scale": 1.55, "rotation": -15}])],
        [shape({"circle": [0, 0, 35], "fill": "#dfe6e9", "fillAlpha": 0.72}, frames=[2, 2])],
        [shape({"circle": [0, 0, 14], "fill": "#ff0000", "fillAlpha": 0}, name="hit_mc")],
    ]
    if badge:
        layers.append([sym("ZL013_badge_ad", name="getfree_mc", x=24, y=-24, input=False)])
    return clip(4, *layers, labels={"normal": 1, "unavailable": 2, "dragging": 3, "cleaning": 4},
                actions={"1": "stop", "2": "stop", "3": "stop", "4": "stop"}, note="Tool: " + note)


def tick_clip(r=20, frames=14, note="A green tick that pops up: frame 1 empty, then it grows and stays on the last frame."):
    tick = shape([{"circle": [0, 0, r], "fill": "#43a047", "stroke": "#ffffff", "strokeWidth": 3},
                  {"polygon": [-r * 0.55, 0, -r * 0.2, r * 0.35, r * 0.6, -r * 0.45, r * 0.45, -r * 0.6, -r * 0.2, r * 0.1, -r * 0.4, -r * 0.15],
                   "fill": "#ffffff"}],
                 frames=[2, frames], keys=[{"frame": 2, "scale": 0.2, "alpha": 0.3}, {"frame": 8, "scale": 1.25, "alpha": 1},
                                           {"frame": 11, "scale": 1}])
    return clip(frames, [tick], actions={"1": "stop", str(frames): "stop"}, note=note)


def close_btn(r=20):
    return container([shape([{"circle": [0, 2, r], "fill": "#b71c1c"}, {"circle": [0, 0, r], "fill": "#ef5350", "stroke": "#ffffff", "strokeWidth": 3},
                             {"path": f"M{-r * 0.4} {-r * 0.4} L{r * 0.4} {r * 0.4} M{r * 0.4} {-r * 0.4} L{-r * 0.4} {r * 0.4}",
                              "stroke": "#ffffff", "strokeWidth": 5}])], note="A red close button, centred on its origin.")


def card(x, y, w, h, fill="#fffaf0", stroke="#5c6bc0", title=None):
    items = [shape([{"roundRect": [x + 4, y + 6, w, h, 22], "fill": "#000000", "fillAlpha": 0.25},
                    {"roundRect": [x, y, w, h, 22], "fill": fill, "stroke": stroke, "strokeWidth": 5}])]
    if title:
        items.append(text(title, 19, "#3949ab", x=x + 10, y=y + 14, box=[w - 70, 28]))
    return items


# ---------------------------------------------------------------- the patient
def spectacles(colour, style, lens_alpha=0.28, width=5):
    """A pair of glasses centred on the origin, lenses around (-50, 0) and (50, 0)."""
    prims = []
    for cx in (-50, 50):
        if style == "round":
            prims.append({"circle": [cx, 0, 33], "fill": "#e1f5fe", "fillAlpha": lens_alpha, "stroke": colour, "strokeWidth": width})
        elif style == "square":
            prims.append({"roundRect": [cx - 36, -30, 72, 60, 10], "fill": "#e1f5fe", "fillAlpha": lens_alpha, "stroke": colour,
                          "strokeWidth": width})
        elif style == "heart":
            prims.append({"path": heart_path(cx, 4, 34), "fill": "#fce4ec", "fillAlpha": lens_alpha + 0.1, "stroke": colour,
                          "strokeWidth": width})
        else:
            prims.append({"polygon": star_points(cx, 2, 42, 5, 0.62), "fill": "#fffde7", "fillAlpha": lens_alpha + 0.1, "stroke": colour,
                          "strokeWidth": width})
    prims += [{"path": "M-17 -6 Q0 -16 17 -6", "stroke": colour, "strokeWidth": width},
              {"path": "M-83 -8 L-100 -16 M83 -8 L100 -16", "stroke": colour, "strokeWidth": width}]
    return prims


def badge_spot(art, note):
    """A task badge on the patient: a dotted ring with the tool's picture; it spins small and goes, then
    comes back for the next time (these spots start again after each clean)."""
    return fading([shape([{"circle": [0, 0, 23], "fill": "#ffffff", "fillAlpha": 0.75, "stroke": "#7e57c2", "strokeWidth": 3}]),
                   sym(art, scale=0.8)], note=note)


def patient_symbols():
    s = {}
    s["ZL013_pupil"] = clip(len(PUPILS), [shape([{"circle": [0, 0, 14], "fill": c, "stroke": "#263238", "strokeWidth": 2},
                                                 {"circle": [0, 0, 6], "fill": "#111111"},
                                                 {"circle": [-5, -5, 3.5], "fill": "#ffffff"}], frames=[i + 1, i + 1])
                                          for i, c in enumerate(PUPILS)],
                            actions={str(i + 1): "stop" for i in range(len(PUPILS))},
                            note="A pupil: 1 brown, 2 grey, 3 blue, 4 green, 5 violet, 6 amber.")
    s["ZL013_eyeArea"] = container([shape({"ellipse": [0, 0, 31, 25], "fill": "#ffffff", "stroke": "#5d4037", "strokeWidth": 3})],
                                   [sym("ZL013_pupil", name="eye")], note="One eye: its white and the pupil \"eye\".")
    s["ZL013_eyes"] = container([sym("ZL013_eyeArea", name="eye_left", x=-50), sym("ZL013_eyeArea", name="eye_right", x=50)],
                                note="Both eyes (Tip_10).")
    s["ZL013_brow"] = clip(2, [shape([{"path": "M-70 4 L-32 0", "stroke": HAIR, "strokeWidth": 7},
                                      {"path": "M70 4 L32 0", "stroke": HAIR, "strokeWidth": 7}], frames=[1, 1]),
                               shape([{"path": "M-72 6 Q-52 -14 -30 0", "stroke": HAIR, "strokeWidth": 7},
                                      {"path": "M72 6 Q52 -14 30 0", "stroke": HAIR, "strokeWidth": 7}], frames=[2, 2])],
                           actions={"1": "stop", "2": "stop"}, note="Brows: 1 plain, 2 pleased.")
    s["ZL013_mouth"] = clip(2, [shape({"path": "M-16 4 Q0 0 16 4", "stroke": "#c0392b", "strokeWidth": 5}, frames=[1, 1]),
                                shape([{"path": "M-26 -4 Q0 30 26 -4 Q0 4 -26 -4 Z", "fill": "#c0392b", "stroke": "#922b21", "strokeWidth": 2},
                                       {"ellipse": [0, 11, 8, 4], "fill": "#f1948a"}], frames=[2, 2])],
                            actions={"1": "stop", "2": "stop"}, note="Mouth: 1 plain, 2 a big smile.")
    s["ZL013_browTo"] = container([sym("ZL013_brow", name="browMc")])
    s["ZL013_mouthTo"] = container([sym("ZL013_mouth", name="mouthMc")])
    # New glasses go on over his old ones: the old rims are painted over in skin colour first.
    cover = shape([{"circle": [-50, 0, 33], "stroke": SKIN, "strokeWidth": 9}, {"circle": [50, 0, 33], "stroke": SKIN, "strokeWidth": 9},
                   {"path": "M-17 -6 Q0 -16 17 -6", "stroke": SKIN, "strokeWidth": 9},
                   {"path": "M-83 -8 L-100 -16 M83 -8 L100 -16", "stroke": SKIN, "strokeWidth": 9}], frames=[2, 1 + len(FRAMES)])
    s["ZL013_newFrames"] = clip(1 + len(FRAMES), [cover] + [shape(spectacles(c, st, lens_alpha=0.12, width=7), frames=[i + 2, i + 2]) for i, (c, st) in enumerate(FRAMES)],
                                actions={str(i + 1): "stop" for i in range(1 + len(FRAMES))},
                                note="The new spectacle frame (Tip_11): 1 none, 2 black, 3 red round, 4 blue square, 5 pink hearts, 6 yellow stars.")
    s["ZL013_spot_oldGlasses"] = fading([shape(spectacles("#8d6e63", "round", lens_alpha=0.2, width=6))], rise=40,
                                        note="His old glasses: the hand lifts them off (they rise and fade); they come back on, clean, on frame 1.")
    veins = [{"path": "M-28 -4 L-16 -2 L-12 -8 M-26 8 L-14 4", "stroke": "#e53935", "strokeWidth": 2.5},
             {"path": "M28 -4 L16 -2 L12 -8 M26 8 L14 4", "stroke": "#e53935", "strokeWidth": 2.5},
             {"ellipse": [0, 0, 30, 24], "fill": "#ef9a9a", "fillAlpha": 0.35}]
    s["ZL013_spot_red"] = fading([shape(veins)], note="A red, sore eye; the drops clear it.")
    s["ZL013_spot_tear"] = fading([shape([{"path": "M0 -12 Q10 4 0 10 Q-10 4 0 -12 Z", "fill": "#4fc3f7", "stroke": "#0288d1", "strokeWidth": 2},
                                          {"path": "M-12 8 Q-6 22 -12 26 Q-18 22 -12 8 Z", "fill": "#4fc3f7", "stroke": "#0288d1",
                                           "strokeWidth": 2}])], note="Tears under an eye; the pad dries them.")
    s["ZL013_spot_puffy"] = fading([shape({"path": "M-32 6 Q0 -26 32 6 Q0 -4 -32 6 Z", "fill": "#f48fb1", "stroke": "#d81b60", "strokeWidth": 2})],
                                   note="A puffy lid; the warm towel soothes it.")
    s["ZL013_spot_speck"] = fading([shape([{"circle": [0, 0, 15], "fill": "#fff59d", "fillAlpha": 0.55},
                                           {"circle": [0, 0, 7], "fill": "#616161"}, {"circle": [5, -4, 4], "fill": "#757575"},
                                           {"path": "M-8 6 L-14 12 M6 6 L11 13", "stroke": "#424242", "strokeWidth": 2}])],
                                   note="A speck of dust at the corner of the eye; the tweezers take it.")
    for k, art in {2: "ZL013_art_cloth", 7: "ZL013_art_plates", 8: "ZL013_art_lens", 9: "ZL013_art_scope",
                   10: "ZL013_art_colours", 11: "ZL013_art_glasses"}.items():
        s[f"ZL013_spot_badge{k}"] = badge_spot(art, f"Where tool {k} is taken: {TOOLS[k - 1][1]}.")
    s.update(vision_chart_symbols())
    head = shape([{"ellipse": [-138, -60, 18, 24], "fill": SKIN, "stroke": SKIN_DARK, "strokeWidth": 2},
                  {"ellipse": [138, -60, 18, 24], "fill": SKIN, "stroke": SKIN_DARK, "strokeWidth": 2},
                  {"circle": [0, -60, 135], "fill": SKIN, "stroke": SKIN_DARK, "strokeWidth": 3},
                  {"path": "M-136 -80 Q-130 -200 0 -198 Q130 -200 136 -80 Q110 -150 40 -150 Q60 -130 40 -120 Q0 -160 -60 -148 "
                           "Q-110 -150 -136 -80 Z", "fill": HAIR},
                  {"ellipse": [-82, -10, 18, 10], "fill": "#f48fb1", "fillAlpha": 0.5},
                  {"ellipse": [82, -10, 18, 10], "fill": "#f48fb1", "fillAlpha": 0.5},
                  {"path": "M0 -50 Q10 -28 0 -22", "stroke": SKIN_DARK, "strokeWidth": 4}])
    body = shape([{"roundRect": [-125, 100, 250, 140, 40], "fill": "#26a69a", "stroke": "#00796b", "strokeWidth": 3},
                  {"rect": [-22, 66, 44, 40], "fill": SKIN},
                  {"path": "M-30 100 L0 128 L30 100", "fill": "#ffffff", "stroke": "#00796b", "strokeWidth": 3}])
    spots = [sym("ZL013_spot_oldGlasses", name="dirty1_1", x=0, y=-60),
             sym("ZL013_spot_red", name="dirty3_1", x=-50, y=-60), sym("ZL013_spot_red", name="dirty3_2", x=50, y=-60),
             sym("ZL013_spot_tear", name="dirty4_1", x=-58, y=-18), sym("ZL013_spot_tear", name="dirty4_2", x=58, y=-18),
             sym("ZL013_spot_puffy", name="dirty5_1", x=-50, y=-84), sym("ZL013_spot_puffy", name="dirty5_2", x=50, y=-84),
             sym("ZL013_spot_speck", name="dirty6_1", x=90, y=-52),
             sym("ZL013_spot_badge8", name="dirty8_1", x=0, y=-172)]
    # The other task badges stand in a row on his shoulders, above the tool strip.
    spots += [sym(f"ZL013_spot_badge{k}", name=f"dirty{k}_1", x=x, y=106) for k, x in ((2, -132), (7, -66), (9, 0), (10, 66), (11, 132))]
    s["ZL013_Ren"] = container(
        [shape({"rect": [-170, -230, 340, 460], "fill": "#ffffff", "fillAlpha": 0})],
        [body, head],
        [sym("ZL013_eyes", name="Tip_10", x=0, y=-60), sym("ZL013_browTo", name="browMcTo", x=0, y=-108),
         sym("ZL013_mouthTo", name="mouthMcTo", x=0, y=12)],
        [spots[0], sym("ZL013_newFrames", name="Tip_11", x=0, y=-60)] + spots[1:],
        [sym("ZL013_HL_Baby", name="HL_Baby")],
        note="The patient, a boy at the eye doctor's; the origin is his middle. Spots: dirtyN_k for tool N.")
    return s


def vision_chart_symbols():
    s = {}
    letters = [("E", 22, -34), ("F P", 15, -10), ("T O Z", 11, 8), ("L P E D", 8, 24)]
    chart = [shape([{"roundRect": [-42, -58, 84, 112, 6], "fill": "#ffffff", "stroke": "#455a64", "strokeWidth": 3}])]
    chart += [text(t, size, "#263238", x=-40, y=y - size * 0.8, box=[80, size * 1.6]) for t, size, y in letters]
    smile = shape([{"polygon": star_points(0, 0, 46), "fill": "#ffeb3b", "stroke": "#f9a825", "strokeWidth": 3},
                   {"circle": [-8, -4, 3.5], "fill": "#5d4037"}, {"circle": [8, -4, 3.5], "fill": "#5d4037"},
                   {"path": "M-9 6 Q0 14 9 6", "stroke": "#5d4037", "strokeWidth": 3}],
                  frames=[2, 24], keys=[{"frame": 2, "scale": 0.1, "alpha": 0, "rotation": -90}, {"frame": 14, "scale": 1.1, "alpha": 1, "rotation": 0},
                                        {"frame": 18, "scale": 0.95}, {"frame": 24, "scale": 1}])
    s["ZL013_VisualChart"] = clip(24, chart, [smile], actions={"1": "stop", "24": "stop"},
                                  note="The vision chart: from frame 2 a smiling star grows over it (he can see clearly).")
    s["ZL013_mirror"] = clip(4, [shape({"circle": [0, 0, 30], "fill": c, "fillAlpha": 0.45}, frames=[i + 1, i + 1]) for i, c in enumerate(LENSES)],
                             actions={str(i + 1): "stop" for i in range(4)}, note="A lens in the trial frame: frame k + 1 is lens k.")
    trial = shape([{"circle": [-50, 0, 33], "stroke": "#37474f", "strokeWidth": 6}, {"circle": [50, 0, 33], "stroke": "#37474f", "strokeWidth": 6},
                   {"path": "M-17 -4 L17 -4 M-83 -4 L-104 -10 M83 -4 L104 -10", "stroke": "#37474f", "strokeWidth": 6},
                   {"rect": [-54, -40, 8, 10], "fill": "#37474f"}, {"rect": [46, -40, 8, 10], "fill": "#37474f"}])
    s["ZL013_rightYan"] = clip(3, [sym("ZL013_mirror", name="Mirror_1", x=-50, frames=[2, 3]),
                                   sym("ZL013_mirror", name="Mirror_2", x=50, frames=[3, 3])], [trial],
                               actions={"1": "stop", "2": "stop", "3": "stop"},
                               note="The trial frame: 2 with a lens in the first eye, 3 with both.")
    for k, c in enumerate(LENSES):
        s[f"ZL013_trialLens{k}"] = container([shape([{"rect": [-4, 22, 8, 22], "fill": "#6d4c41", "stroke": "#3e2723", "strokeWidth": 1.5},
                                                    {"circle": [0, 0, 26], "fill": c, "fillAlpha": 0.6, "stroke": "#37474f", "strokeWidth": 5},
                                                    {"path": "M-12 -12 Q-4 -18 4 -16", "stroke": "#ffffff", "strokeWidth": 3}]),
                                             text(str(k + 1), 16, "#263238", x=-12, y=-11, box=[24, 22])],
                                            note=f"Trial lens {k + 1}.")
    hit = {"rect": [-28, -24, 56, 48], "fill": "#ff0000", "fillAlpha": 0}
    scene = [shape([{"roundRect": [-168, 148, 336, 78, 18], "fill": "#ffffff", "fillAlpha": 0.85, "stroke": "#7e57c2", "strokeWidth": 3}]),
             text("Which lens helps?", 13, "#5e35b1", x=-100, y=150, box=[200, 18]),
             sym("ZL013_VisualChart", name="VisualChart", x=112, y=-168),
             sym("ZL013_rightYan", name="rightYan", x=0, y=-60),
             shape(hit, name="hitMc_1", x=-50, y=-60), shape(hit, name="hitMc_2", x=50, y=-60),
             sym("ZL013_tick", name="sureMc_1", x=-50, y=-112), sym("ZL013_tick", name="sureMc_2", x=50, y=-112)]
    scene += [sym(f"ZL013_trialLens{k}", name=f"tool{k}", x=-120 + 80 * k, y=190) for k in range(4)]
    s["ZL013_HL_Baby"] = clip(2, [dict(it, frames=[2, 2]) for it in scene], actions={"1": "stop", "2": "stop"},
                              note="The vision-chart game: empty on frame 1, the chart, the trial frame and four lenses on frame 2.")
    return s


# ---------------------------------------------------------------- strip, home bar, records
def strip_symbols():
    s = {}
    bar = [{"roundRect": [0, 0, 4 * W, 88, 16], "fill": "#b39ddb", "stroke": "#5e35b1", "strokeWidth": 3},
           {"rect": [0, 79, 4 * W, 9], "fill": "#5e35b1", "fillAlpha": 0.3}]
    slots = [95, 187, 280]
    for page in range(4):
        for x in slots:
            bar.append({"circle": [page * W + x, 44, 36], "fill": "#ede7f6"})
    s["ZL013_toolbar"] = container([shape(bar)], note="The strip's plate, four pages wide.")
    for k, (art, note) in enumerate(TOOLS, start=1):
        s[f"ZL013_tool_{k}"] = tool_clip(art, note, badge=k in (6, 8))
    s["ZL013_photoBtn"] = container([shape([{"circle": [0, 0, 33], "fill": "#ffeb3b", "stroke": "#f57f17", "strokeWidth": 3}]),
                                     sym("ZL013_art_camera", scale=1.2)], note="The photo button.")
    items = [sym("ZL013_toolbar", name="ToolBar")]
    names = [f"tool{k}" for k in range(1, 12)] + ["photoBtn"]
    for i, n in enumerate(names):
        page, slot = divmod(i, 3)
        symbol = "ZL013_photoBtn" if n == "photoBtn" else f"ZL013_tool_{n[4:]}"
        items.append(sym(symbol, name=n, x=page * W + slots[slot], y=44))
    arrow = lambda d: container([shape([{"circle": [0, 0, 17], "fill": "#7e57c2", "stroke": "#ffffff", "strokeWidth": 3},
                                        {"polygon": [d * 8, 0, -d * 5, -9, -d * 5, 9], "fill": "#ffffff"}])])
    s["ZL013_arrowLeft"] = arrow(-1)
    s["ZL013_arrowRight"] = arrow(1)
    s["ZL013_tools"] = container(items, note="The sliding row of four pages.")
    s["ZL013_tool"] = container([sym("ZL013_tools", name="tools")],
                                [sym("ZL013_arrowLeft", name="leftBtn", x=24, y=44), sym("ZL013_arrowRight", name="rightBtn", x=W - 24, y=44)],
                                note="The tool strip: the pages and the two arrows.")
    s["ZL013_homeBtn"] = container([shape([{"circle": [0, 0, 22], "fill": "#42a5f5", "stroke": "#ffffff", "strokeWidth": 3},
                                           {"polygon": [0, -13, 14, -1, 9, -1, 9, 11, 3, 11, 3, 3, -3, 3, -3, 11, -9, 11, -9, -1, -14, -1],
                                            "fill": "#ffffff"}])], note="Home, centred on its origin.")
    s["ZL013_recordIcon"] = container([shape([{"circle": [0, 0, 22], "fill": "#66bb6a", "stroke": "#ffffff", "strokeWidth": 3},
                                              {"roundRect": [-10, -12, 20, 25, 3], "fill": "#ffffff"},
                                              {"rect": [-5, -15, 10, 5], "fill": "#2e7d32"},
                                              {"path": "M-6 -3 L6 -3 M-6 3 L6 3 M-6 9 L2 9", "stroke": "#2e7d32", "strokeWidth": 2}])],
                                      note="The record icon: a clipboard.")
    s["ZL013_HomeAssest"] = container([shape({"roundRect": [4, 4, 52, 106, 14], "fill": "#ffffff", "fillAlpha": 0.6}, name="RessBai")],
                                      [sym("ZL013_homeBtn", name="HomeBtn", x=30, y=30), sym("ZL013_recordIcon", name="record_icon", x=30, y=82)],
                                      note="The home bar: home and the record icon in the top left corner.")
    rec = {}
    for k, (art, _) in enumerate(TOOLS, start=1):
        rec[f"ZL013_record{k}"] = clip(2, [shape({"roundRect": [-32, -32, 64, 64, 12], "fill": "#f3e5f5", "stroke": "#9575cd", "strokeWidth": 3}),
                                           sym(art, scale=1.1)],
                                       [shape([{"circle": [20, 20, 13], "fill": "#43a047", "stroke": "#ffffff", "strokeWidth": 2},
                                               {"polygon": [13, 20, 18, 26, 28, 14, 25, 11, 18, 20, 16, 17], "fill": "#ffffff"}], frames=[2, 2]),
                                        shape({"roundRect": [-32, -32, 64, 64, 12], "stroke": "#43a047", "strokeWidth": 4}, frames=[2, 2])],
                                       actions={"1": "stop", "2": "stop"}, note=f"Record {k}: 1 open, 2 ticked.")
    s.update(rec)
    items = card(0, 0, 300, 400, title="My eye check") + [sym("ZL013_closeBtn", name="closeBtn", x=270, y=30)]
    for k in range(1, 12):
        row, col = divmod(k - 1, 3)
        items.append(sym(f"ZL013_record{k}", name=f"record_{k}", x=60 + 90 * col, y=100 + 78 * row))
    s["ZL013_record_Panel"] = container(items, note="The record panel: eleven records, ticked as the treatment goes on.")
    return s


# ---------------------------------------------------------------- pop-ups
def plate_frames(n=6):
    """The colour plates: a disc of pale dots with a figure in bright dots; one figure per frame."""
    import math
    base = []
    for ring, (rr, count) in enumerate([(0, 1), (11, 6), (22, 12), (33, 18), (44, 22)]):
        for i in range(count):
            a = 2 * math.pi * i / count + ring * 0.3
            base.append((round(rr * math.cos(a), 1), round(rr * math.sin(a), 1)))
    figures = [
        ("#e53935", lambda x, y: x * x + y * y < 26 * 26 and x * x + y * y > 10 * 10),        # ring
        ("#43a047", lambda x, y: y > -28 and y < 24 and abs(x) < (y + 28) * 0.55),          # triangle
        ("#1e88e5", lambda x, y: abs(x) < 22 and abs(y) < 22),                              # square
        ("#fb8c00", lambda x, y: abs(x) < 8 or abs(y) < 8),                                 # plus
        ("#8e24aa", lambda x, y: abs(x) + abs(y) < 30),                                     # diamond
        ("#00897b", lambda x, y: abs(y) < 9 and abs(x) < 34),                               # bar
    ][:n]
    layers = []
    for f, (colour, inside) in enumerate(figures, start=1):
        prims = [{"circle": [0, 0, 52], "fill": "#fff8e1", "stroke": "#8d6e63", "strokeWidth": 3}]
        for (x, y) in base:
            prims.append({"circle": [x, y, 5], "fill": colour if inside(x, y) else "#d7ccc8"})
        layers.append(shape(prims, frames=[f, f]))
    return layers


def popup_symbols():
    s = {}
    s["ZL013_closeBtn"] = close_btn()
    s["ZL013_CloseBtn"] = close_btn(22)
    s["ZL013_badge_ad"] = container([shape([{"circle": [0, 0, 12], "fill": "#2e9e4f", "stroke": "#ffffff", "strokeWidth": 2},
                                            {"polygon": [-4, -6, 7, 0, -4, 6], "fill": "#ffffff"}])],
                                    note="Advert badge: the first tap asks for an advert.")
    s["ZL013_tick"] = tick_clip()
    s["ZL013_bigTick"] = tick_clip(36)

    # Lens cleaning: the old glasses close up, dusty (spray) and foggy (cloth).
    dust = fading([shape([{"circle": [0, 0, 12], "fill": "#a1887f"}, {"circle": [10, 8, 7], "fill": "#8d6e63"},
                          {"circle": [-10, 9, 6], "fill": "#a1887f"}])], note="Dust on a lens; the spray washes it off.")
    fog = fading([shape([{"ellipse": [0, 0, 34, 22], "fill": "#eceff1", "fillAlpha": 0.9},
                         {"ellipse": [-10, -6, 16, 10], "fill": "#ffffff", "fillAlpha": 0.9}])], note="A foggy smear; the cloth wipes it.")
    s["ZL013_pop_dust"] = dust
    s["ZL013_pop_fog"] = fog
    s["ZL013_pop_spray"] = tool_clip("ZL013_art_spray", "the lens spray", badge=True)
    s["ZL013_pop_cloth"] = tool_clip("ZL013_art_cloth", "the lens cloth")
    glasses = [{"circle": [x, 0, 70], "fill": "#e1f5fe", "fillAlpha": 0.5, "stroke": "#8d6e63", "strokeWidth": 10} for x in (-85, 85)]
    glasses += [{"path": "M-15 -10 Q0 -26 15 -10", "stroke": "#8d6e63", "strokeWidth": 10}]
    s["ZL013_glassesTools"] = container([shape({"roundRect": [-130, -42, 260, 84, 20], "fill": "#ede7f6", "stroke": "#9575cd", "strokeWidth": 3})],
                                        [sym("ZL013_pop_spray", name="tool1", x=-60), sym("ZL013_pop_cloth", name="tool2", x=60)])
    s["ZL013_BabyList_2"] = container(
        [shape({"rect": [0, 0, 400, 520], "fill": "#ffffff", "fillAlpha": 0})],
        card(25, 40, 350, 440, title="Clean his glasses"),
        [shape(glasses, x=200, y=200)],
        [sym("ZL013_pop_dust", name="dirty1_1", x=105, y=185), sym("ZL013_pop_dust", name="dirty1_2", x=300, y=215),
         sym("ZL013_pop_fog", name="dirty2_1", x=125, y=215), sym("ZL013_pop_fog", name="dirty2_2", x=280, y=180)],
        [sym("ZL013_glassesTools", name="tools", x=200, y=400), sym("ZL013_closeBtn", name="CloseBtn", x=345, y=68)],
        note="Lens cleaning: dust for the spray, fog for the cloth.")

    # Colour plates.
    s["ZL013_plate"] = clip(6, plate_frames(6), actions={str(i): "stop" for i in range(1, 7)},
                            note="A colour plate: one figure of coloured dots per frame.")
    s["ZL013_BabyList_7"] = container(
        [shape({"rect": [0, 0, 360, 480], "fill": "#ffffff", "fillAlpha": 0})],
        card(10, 20, 340, 440, title="Find the same plate"),
        [text("1/3", 18, "#5e35b1", x=130, y=56, box=[100, 24], name="txt"),
         sym("ZL013_plate", name="list_0", x=180, y=170, scale=1.35),
         shape({"path": "M170 262 L180 276 L190 262 Z", "fill": "#9575cd"})],
        [sym("ZL013_plate", name=f"list_{i}", x=(60 if i % 2 else 230) + 35, y=320 + 90 * ((i - 1) // 2) + 10 - (0 if i <= 2 else 10),
             scale=0.72) for i in range(1, 5)],
        [sym("ZL013_bigTick", name="sureMc", x=180, y=170), sym("ZL013_closeBtn", name="CloseBtn", x=322, y=48)],
        note="Colour plates: the sample above, four answers below.")

    # Cross-hair test; the panel's origin is its top left corner, and so are the cross-hair's and the target's.
    s["ZL013_cross"] = container([shape([{"circle": [24, 24, 20], "fill": "#ffffff", "fillAlpha": 0.3, "stroke": "#d32f2f", "strokeWidth": 4},
                                         {"path": "M24 0 L24 16 M24 32 L24 48 M0 24 L16 24 M32 24 L48 24", "stroke": "#d32f2f", "strokeWidth": 4}])],
                                 [shape({"rect": [19, 19, 10, 10], "fill": "#d32f2f"}, name="hitMc")], note="The cross-hair; hitMc is its centre.")
    s["ZL013_visual"] = container([shape([{"circle": [24, 24, 24], "fill": "#fff59d", "stroke": "#fbc02d", "strokeWidth": 3},
                                          {"polygon": star_points(24, 24, 18), "fill": "#ff9800"}])], note="The target: a little star.")
    dpad = lambda d: container([shape([{"circle": [0, 2, 25], "fill": "#4527a0"}, {"circle": [0, 0, 25], "fill": "#7e57c2", "stroke": "#ffffff", "strokeWidth": 3},
                                       {"polygon": {"up": [0, -12, 11, 8, -11, 8], "down": [0, 12, 11, -8, -11, -8],
                                                    "left": [-12, 0, 8, -11, 8, 11], "right": [12, 0, -8, -11, -8, 11]}[d], "fill": "#ffffff"}])])
    for d in ("up", "down", "left", "right"):
        s[f"ZL013_dpad_{d}"] = dpad(d)
    happy = [shape([{"circle": [0, 0, 26], "fill": SKIN, "stroke": SKIN_DARK, "strokeWidth": 2},
                    {"path": "M-26 -6 Q-24 -30 0 -30 Q24 -30 26 -6 Q14 -20 0 -20 Q-14 -20 -26 -6 Z", "fill": HAIR},
                    {"circle": [-9, -3, 4], "fill": "#3e2723"}, {"circle": [9, -3, 4], "fill": "#3e2723"}]),
             shape({"path": "M-8 10 L8 10", "stroke": "#c0392b", "strokeWidth": 3}, frames=[1, 1]),
             shape({"path": "M-12 7 Q0 20 12 7 Z", "fill": "#c0392b"}, frames=[2, 30])]
    hooray = [shape([{"polygon": star_points(x, y, 9), "fill": "#ffd54f"}], frames=[4, 30],
                    keys=[{"frame": 4, "alpha": 0, "scale": 0.2}, {"frame": 14, "alpha": 1, "scale": 1}]) for x, y in ((-36, -26), (38, -22), (0, -44))]
    grow = [{"frame": 2, "scale": 1}, {"frame": 16, "scale": 1.6}, {"frame": 22, "scale": 1.4}]
    happy[0]["keys"] = [{"frame": 1, "hold": True}] + grow
    happy[2]["keys"] = grow
    s["ZL013_RenBaby"] = clip(30, happy, hooray,
                              actions={"1": "stop", "30": "stop"}, note="The boy watching; from frame 2 he cheers.")
    s["ZL013_BabyList_9"] = container(
        card(0, 0, 340, 460, fill="#e8f5e9", stroke="#2e7d32", title="Aim at the star"),
        [shape({"roundRect": [14, 50, 312, 230, 14], "fill": "#ffffff", "stroke": "#a5d6a7", "strokeWidth": 2}),
         sym("ZL013_RenBaby", name="RenBaby", x=60, y=240),
         sym("ZL013_visual", name="Visual", x=240, y=80), sym("ZL013_bigTick", name="sureMc", x=264, y=104)],
        [sym("ZL013_dpad_up", name="topBtn", x=170, y=320), sym("ZL013_dpad_down", name="botBtn", x=170, y=418),
         sym("ZL013_dpad_left", name="leftBtn", x=115, y=369), sym("ZL013_dpad_right", name="rightBtn", x=225, y=369)],
        [sym("ZL013_cross", name="Cross", x=50, y=150, input=False), sym("ZL013_closeBtn", name="CloseBtn", x=306, y=30)],
        note="Cross-hair test: the arrows steer the cross-hair onto the star.")

    # Lens colour and spectacle frame: four big choice buttons each.
    for k, colour in enumerate(PUPILS[2:6], start=1):
        s[f"ZL013_colourBtn{k}"] = container([shape([{"roundRect": [-58, -58, 116, 116, 20], "fill": "#ffffff", "stroke": "#b39ddb", "strokeWidth": 4},
                                                     {"ellipse": [0, 0, 46, 32], "fill": "#ffffff", "stroke": "#5d4037", "strokeWidth": 3},
                                                     {"circle": [0, 0, 24], "fill": colour, "stroke": "#263238", "strokeWidth": 2},
                                                     {"circle": [0, 0, 10], "fill": "#111111"}, {"circle": [-8, -8, 5], "fill": "#ffffff"}])])
    for k, (colour, style) in enumerate(FRAMES[1:], start=1):
        s[f"ZL013_frameBtn{k}"] = container([shape({"roundRect": [-58, -58, 116, 116, 20], "fill": "#ffffff", "stroke": "#b39ddb", "strokeWidth": 4}),
                                             shape(spectacles(colour, style, lens_alpha=0.35, width=6), scale=0.5)])
    grid = [(-64, -64), (64, -64), (-64, 64), (64, 64)]
    s["ZL013_colourBtns"] = container([sym(f"ZL013_colourBtn{k}", name=f"colour{k}", x=x, y=y) for k, (x, y) in enumerate(grid, start=1)])
    s["ZL013_frameBtns"] = container([sym(f"ZL013_frameBtn{k}", name=f"frame{k}", x=x, y=y) for k, (x, y) in enumerate(grid, start=1)])
    s["ZL013_BabyList_10"] = container(card(0, 0, 340, 380, title="Pick a lens colour"),
                                       [sym("ZL013_colourBtns", name="BtnAssest", x=170, y=214), sym("ZL013_closeBtn", name="CloseBtn", x=310, y=30)],
                                       note="Lens colour: four coloured lenses.")
    s["ZL013_BabyList_11"] = container(card(0, 0, 340, 380, title="Pick new glasses"),
                                       [sym("ZL013_frameBtns", name="BtnAssest", x=170, y=214), sym("ZL013_closeBtn", name="CloseBtn", x=310, y=30)],
                                       note="Spectacle frame: four new frames.")
    return s


def background():
    return container([shape([{"rect": [0, 0, W, H], "fill": "#e0f7fa"}, {"rect": [0, 360, W, 152], "fill": "#b2dfdb"},
                             {"rect": [0, 356, W, 6], "fill": "#80cbc4"},
                             {"roundRect": [300, 40, 60, 86, 6], "fill": "#ffffff", "stroke": "#90a4ae", "strokeWidth": 2},
                             {"rect": [322, 52, 16, 14], "fill": "#37474f"}, {"rect": [316, 74, 10, 8], "fill": "#546e7a"},
                             {"rect": [334, 74, 10, 8], "fill": "#546e7a"}, {"rect": [314, 92, 32, 5], "fill": "#78909c"},
                             {"rect": [316, 104, 28, 4], "fill": "#90a4ae"},
                             {"circle": [60, 300, 40], "fill": "#ffffff", "fillAlpha": 0.35},
                             {"circle": [330, 260, 28], "fill": "#ffffff", "fillAlpha": 0.35}])],
                     note="The eye doctor's room: a mint wall, a letter chart, a teal floor.")


def main():
    symbols = {"ZL013_BG": background()}
    symbols.update(ICONS)
    symbols.update(popup_symbols())
    symbols.update(patient_symbols())
    symbols.update(strip_symbols())
    lib = {
        "_about": "Level ZL04: a boy at the eye doctor's. Made by tools/make_art_zl04.py; sounds: tools/make_sounds_zl04.sh.",
        "module": "ZL04",
        "document": "ZL013",
        "sounds": {
            "ZL013_sound_bg": "sounds/music.ogg",
            "ZL013_somthing_enter_fx": "sounds/enter.wav",
            "ZL013_enter_guo_fx": "sounds/wow.wav",
            "ZL013_sound_drink_fx": "sounds/super.wav",
            "ZL013_fx_nice": "sounds/nice.wav",
            "ZL013_child_fantastic": "sounds/fantastic.wav",
            "ZL013_child_goodjob": "sounds/goodjob.wav",
            "ZL013_child_Great": "sounds/great.wav",
        },
        "symbols": symbols,
    }
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "library.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps(lib, indent=1, ensure_ascii=False) + "\n")
    with open(os.path.join(OUT, "pack"), "w") as f:
        f.write("ZL04.swf\n")


if __name__ == "__main__":
    main()
