#!/usr/bin/env python3
"""Writes level ZL05's art (the ears): assets/ZL05/library.json. A maintainer tool, not part of
the build: run it after changing the art and commit the file. Sounds: tools/make_sounds_zl05.sh.

Every spot is a clip centred on its origin whose dirt fades and shrinks over its frames; its last
frame is clean. Every spot also carries a clear disc, so it keeps its size (and stays tappable)
while its dirt fades."""
import json
import os

from art_common import container, icon_close, icon_home, round_button, shape, still_clip as still, sym, text

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
W, H = 375, 512
P = "ZL032_ears_"
SKIN, SKIN_DARK, SKIN_DEEP = "#ffcc9e", "#e89a6a", "#b8643c"
OUTLINE = "#5d4037"


def write(name, text):
    path = os.path.join(ROOT, "assets", "ZL05", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def clear_disc(r):
    return shape({"circle": [0, 0, r], "fill": "#ffffff", "fillAlpha": 0})


def spot(dirt, r, frames=16, note=None, extra_layers=None, shrink=0.2):
    """A spot: the dirt primitives fade and shrink over the frames; the last frame is clean."""
    last = frames
    fading = shape(dirt, keys=[{"frame": 1, "alpha": 1, "scale": 1},
                               {"frame": last - 1, "alpha": 0.08, "scale": shrink},
                               {"frame": last, "alpha": 0, "scale": shrink}])
    layers = [{"items": [clear_disc(r)]}, {"items": [fading]}]
    for extra in extra_layers or []:
        layers.append({"items": extra})
    s = {"kind": "clip", "frames": frames, "actions": {"1": "stop", str(last): "stop"}, "layers": layers}
    if note:
        s["_note"] = note
    return s


def blob(cx, cy, r, fill, dark=None):
    prims = [{"ellipse": [cx, cy, r, r * 0.8], "fill": fill}]
    prims.append({"ellipse": [cx + r * 0.5, cy - r * 0.3, r * 0.55, r * 0.45], "fill": fill})
    prims.append({"ellipse": [cx - r * 0.55, cy + r * 0.25, r * 0.5, r * 0.4], "fill": fill})
    if dark:
        prims.append({"circle": [cx - r * 0.2, cy - r * 0.1, r * 0.22], "fill": dark})
        prims.append({"circle": [cx + r * 0.45, cy + r * 0.3, r * 0.15], "fill": dark})
    return prims


# ------------------------------------------------------------------------------------ tools
def tool_art_wipe():
    return [{"roundRect": [-26, -20, 52, 40, 8], "fill": "#e1f5fe", "stroke": "#0288d1", "strokeWidth": 3},
            {"path": "M-18 -8 Q-6 -14 6 -8 Q18 -2 20 -10", "stroke": "#4fc3f7", "strokeWidth": 3},
            {"path": "M-18 6 Q-6 0 6 6 Q18 12 20 4", "stroke": "#4fc3f7", "strokeWidth": 3},
            {"circle": [14, 12, 4], "fill": "#b3e5fc"}]


def tool_art_towel():
    return [{"roundRect": [-28, -22, 56, 44, 10], "fill": "#f48fb1", "stroke": "#ad1457", "strokeWidth": 3},
            {"rect": [-28, 8, 56, 6], "fill": "#ffffff"}, {"rect": [-28, -14, 56, 4], "fill": "#ffffff"}]


def tool_art_tweezers():
    return [{"polygon": [-4, -34, 4, -34, 10, 30, 3, 30], "fill": "#b0bec5", "stroke": "#455a64", "strokeWidth": 2},
            {"polygon": [4, -34, -4, -34, -10, 30, -3, 30], "fill": "#cfd8dc", "stroke": "#455a64", "strokeWidth": 2},
            {"roundRect": [-7, -38, 14, 10, 4], "fill": "#546e7a"}]


def tool_art_cream():
    return [{"roundRect": [-14, -30, 28, 46, 6], "fill": "#fff59d", "stroke": "#f9a825", "strokeWidth": 3},
            {"rect": [-14, -20, 28, 14], "fill": "#ef5350"},
            {"polygon": [-4, -2, 4, -2, 4, -10, -4, -10], "fill": "#ffffff"},
            {"polygon": [-10, 16, 10, 16, 5, 28, -5, 28], "fill": "#f9a825"},
            {"rect": [-3, 28, 6, 8], "fill": "#ffffff", "stroke": "#f9a825"}]


def tool_art_scoop():
    return [{"roundRect": [-4, -30, 8, 56, 4], "fill": "#a1887f", "stroke": "#5d4037", "strokeWidth": 2},
            {"ellipse": [0, -32, 9, 6], "fill": "#d7ccc8", "stroke": "#5d4037", "strokeWidth": 2},
            {"circle": [0, 24, 6], "fill": "#8d6e63"}]


def tool_art_drops():
    return [{"roundRect": [-14, -10, 28, 38, 8], "fill": "#80deea", "stroke": "#00838f", "strokeWidth": 3},
            {"rect": [-14, 2, 28, 12], "fill": "#ffffff"},
            {"polygon": [-5, -10, 5, -10, 2, -30, -2, -30], "fill": "#e0f7fa", "stroke": "#00838f", "strokeWidth": 2},
            {"path": "M0 -40 Q6 -32 0 -30 Q-6 -32 0 -40 Z", "fill": "#29b6f6"}]


def tool_art_torch():
    return [{"roundRect": [-9, -10, 18, 40, 5], "fill": "#ffb300", "stroke": "#e65100", "strokeWidth": 3},
            {"polygon": [-15, -26, 15, -26, 9, -10, -9, -10], "fill": "#ffe082", "stroke": "#e65100", "strokeWidth": 3},
            {"polygon": [-12, -28, 12, -28, 20, -46, -20, -46], "fill": "#fff9c4", "fillAlpha": 0.8},
            {"circle": [0, 8, 4], "fill": "#e65100"}]


def tool_art_swab():
    return [{"rect": [-2, -28, 4, 56], "fill": "#90caf9", "stroke": "#1e88e5"},
            {"ellipse": [0, -30, 7, 10], "fill": "#ffffff", "stroke": "#90a4ae", "strokeWidth": 2},
            {"ellipse": [0, 30, 7, 10], "fill": "#ffffff", "stroke": "#90a4ae", "strokeWidth": 2}]


def tool_art_gun():
    return [{"roundRect": [-30, -14, 52, 22, 8], "fill": "#7e57c2", "stroke": "#4527a0", "strokeWidth": 3},
            {"roundRect": [-44, -8, 16, 10, 3], "fill": "#b39ddb", "stroke": "#4527a0", "strokeWidth": 2},
            {"polygon": [6, 8, 20, 8, 24, 34, 10, 34], "fill": "#5e35b1", "stroke": "#4527a0", "strokeWidth": 3},
            {"circle": [0, -22, 9], "fill": "#80cbc4", "stroke": "#00695c", "strokeWidth": 2}]


def tool_art_spray():
    return [{"roundRect": [-2, -10, 36, 50, 10], "fill": "#4fc3f7", "stroke": "#0277bd", "strokeWidth": 3},
            {"rect": [-2, 6, 36, 12], "fill": "#ffffff"},
            {"roundRect": [4, -24, 20, 14, 4], "fill": "#0277bd"},
            {"polygon": [-18, -22, 4, -24, 4, -14, -18, -16], "fill": "#0288d1", "stroke": "#01579b", "strokeWidth": 2},
            {"path": "M10 12 Q14 8 18 12 Q14 18 10 12 Z", "fill": "#29b6f6"}]


def tool_art_drops_held():
    """The ear drops as the hand holds them: the bottle upside down, the drop that treats hanging
    from its nozzle in the middle of the tool, where the finger and the hit area are."""
    return [{"roundRect": [-14, -36, 28, 30, 8], "fill": "#80deea", "stroke": "#00838f", "strokeWidth": 3},
            {"rect": [-14, -28, 28, 9], "fill": "#ffffff"},
            {"polygon": [-6, -6, 6, -6, 2, 6, -2, 6], "fill": "#e0f7fa", "stroke": "#00838f", "strokeWidth": 2},
            {"circle": [0, 15, 13], "fill": "#e1f5fe", "fillAlpha": 0.7, "stroke": "#0288d1", "strokeWidth": 2},
            {"path": "M0 6 Q9 16 0 23 Q-9 16 0 6 Z", "fill": "#29b6f6", "stroke": "#0277bd", "strokeWidth": 2},
            {"circle": [-2.5, 16, 2], "fill": "#ffffff"}]


def grey(prims):
    return [dict(p, fill="#bdbdbd", stroke="#757575") if "fill" in p else p for p in prims]


def lock_badge():
    return shape([{"circle": [16, -20, 11], "fill": "#616161", "stroke": "#ffffff", "strokeWidth": 2},
                  {"roundRect": [10, -22, 12, 9, 2], "fill": "#ffffff"},
                  {"path": "M12.5 -22 L12.5 -25 Q16 -31 19.5 -25 L19.5 -22", "stroke": "#ffffff", "strokeWidth": 2}])


def grab_area(r=34):
    """A clear disc behind a tool, so a small finger catches even a thin tool."""
    return shape({"circle": [0, 0, r], "fill": "#ffffff", "fillAlpha": 0})


def framework_tool(art, hit, note):
    """A tool of the treatment engine: 1 normal, 2 unavailable, 3 dragging, 4 cleaning; its hit
    area "hit_mc" lies on the end that treats."""
    glow = shape({"circle": [0, 0, 38], "fill": "#fff59d", "fillAlpha": 0.45})
    return {"kind": "clip", "frames": 4, "labels": {"normal": 1, "unavailable": 2, "dragging": 3, "cleaning": 4},
            "actions": {"1": "stop", "2": "stop", "3": "stop", "4": "stop"}, "_note": note,
            "layers": [{"items": [grab_area(), dict(glow, frames=[4, 4])]},
                       {"items": [shape(art, frames=[1, 1]), shape(grey(art), frames=[2, 2]),
                                  dict(lock_badge(), frames=[2, 2]),
                                  shape(art, frames=[3, 4], scale=1.12)]},
                       {"items": [shape({"rect": hit, "fill": "#ffffff", "fillAlpha": 0}, name="hit_mc")]}]}


def with_badge(tool_symbol):
    tool_symbol["layers"].append({"items": [sym(P + "badge_ad", name="getfree_mc", x=20, y=-24)]})
    return tool_symbol


def manual_tool(art, note):
    """The manual tweezers: 1 rest, 2 activated, 3 released, 4 pressed, 5 covering."""
    ring = shape({"circle": [0, 0, 40], "fill": "#c8e6c9", "fillAlpha": 0.5})
    return {"kind": "clip", "frames": 5, "actions": {str(n): "stop" for n in range(1, 6)}, "_note": note,
            "layers": [{"items": [grab_area(), dict(ring, frames=[5, 5])]},
                       {"items": [shape(art, frames=[1, 3]), shape(art, frames=[4, 5], scale=1.12, rotation=-20)]}]}


# ------------------------------------------------------------------------------------ people
def head_face(mouth_frames_sad, mouth_frames_happy):
    """Child's head; the mouth is sad on the first frames and smiling on the others."""
    items = [
        shape([{"ellipse": [0, -150, 62, 66], "fill": SKIN, "stroke": OUTLINE, "strokeWidth": 3},
               {"path": "M-62 -170 Q-60 -232 0 -226 Q60 -232 62 -170 Q40 -200 0 -196 Q-40 -200 -62 -170 Z",
                "fill": "#6d4c41"},
               {"ellipse": [-64, -146, 12, 18], "fill": SKIN, "stroke": OUTLINE, "strokeWidth": 3},
               {"ellipse": [64, -146, 12, 18], "fill": SKIN, "stroke": OUTLINE, "strokeWidth": 3},
               {"circle": [-34, -124, 9], "fill": "#ff8a80", "fillAlpha": 0.6},
               {"circle": [34, -124, 9], "fill": "#ff8a80", "fillAlpha": 0.6}]),
        shape({"path": "M-16 -108 Q0 -120 16 -108", "stroke": OUTLINE, "strokeWidth": 4}, frames=mouth_frames_sad),
        shape({"path": "M-18 -114 Q0 -96 18 -114 Z", "fill": "#e57373", "stroke": OUTLINE, "strokeWidth": 3},
              frames=mouth_frames_happy),
        # A bandage-free sore ear: red glow that goes at the end.
        shape({"circle": [64, -146, 18], "fill": "#ff5252", "fillAlpha": 0.35}, frames=mouth_frames_sad),
    ]
    return items


def eye_area():
    return container([shape({"ellipse": [0, 0, 12, 13], "fill": "#ffffff", "stroke": OUTLINE, "strokeWidth": 2})],
                     [sym(P + "eye", name="eye")])


def body():
    torso = shape([{"roundRect": [-70, -86, 140, 150, 40], "fill": "#4db6ac", "stroke": OUTLINE, "strokeWidth": 3},
                   {"roundRect": [-96, -76, 30, 110, 14], "fill": "#4db6ac", "stroke": OUTLINE, "strokeWidth": 3},
                   {"roundRect": [66, -76, 30, 110, 14], "fill": "#4db6ac", "stroke": OUTLINE, "strokeWidth": 3},
                   {"circle": [-81, 40, 14], "fill": SKIN, "stroke": OUTLINE, "strokeWidth": 3},
                   {"circle": [81, 40, 14], "fill": SKIN, "stroke": OUTLINE, "strokeWidth": 3},
                   {"rect": [-50, 60, 40, 60], "fill": "#3949ab", "stroke": OUTLINE, "strokeWidth": 3},
                   {"rect": [10, 60, 40, 60], "fill": "#3949ab", "stroke": OUTLINE, "strokeWidth": 3},
                   {"ellipse": [-30, 124, 26, 10], "fill": "#5d4037"}, {"ellipse": [30, 124, 26, 10], "fill": "#5d4037"},
                   {"path": "M-20 -86 L0 -60 L20 -86", "stroke": "#ffffff", "strokeWidth": 4}])
    return {"kind": "clip", "frames": 2, "actions": {"1": "stop", "2": "stop"},
            "_note": "The patient: a child holding a sore ear. Frame 2 smiles at the end.",
            "layers": [{"items": [torso]}, {"items": head_face([1, 1], [2, 2])},
                       {"items": [sym(P + "eyes", name="eyes", x=0, y=-160)]},
                       {"items": [sym(P + "spot_sweat", name="dirty1_1", x=-28, y=-190),
                                  sym(P + "spot_mud", name="dirty1_2", x=40, y=-20),
                                  sym(P + "spot_mud", name="dirty1_3", x=-40, y=10)]}]}


def doctor():
    return container(
        [shape([{"roundRect": [10, -210, 110, 210, 30], "fill": "#ffffff", "stroke": "#78909c", "strokeWidth": 3},
                {"ellipse": [65, -250, 44, 48], "fill": SKIN, "stroke": OUTLINE, "strokeWidth": 3},
                {"path": "M21 -262 Q30 -305 65 -300 Q100 -305 109 -262 Q90 -285 65 -280 Q40 -285 21 -262 Z",
                 "fill": "#37474f"},
                {"circle": [50, -252, 5], "fill": "#263238"}, {"circle": [80, -252, 5], "fill": "#263238"},
                {"path": "M50 -232 Q65 -220 80 -232", "stroke": OUTLINE, "strokeWidth": 3},
                {"circle": [65, -292, 10], "fill": "#e0e0e0", "stroke": "#9e9e9e", "strokeWidth": 2},
                {"path": "M45 -190 Q40 -150 60 -140 Q80 -150 75 -190", "stroke": "#455a64", "strokeWidth": 3},
                {"circle": [60, -138, 7], "fill": "#90a4ae", "stroke": "#455a64", "strokeWidth": 2},
                {"rect": [55, -120, 20, 8], "fill": "#ef5350"}, {"rect": [61, -126, 8, 20], "fill": "#ef5350"}])],
        [sym(P + "dialogBox", name="dialogBox", x=120, y=-330)],
        note="The doctor, drawn above and right of the origin: at x = -width it is just off the left edge.")


def dialog_box():
    return container(
        [shape([{"roundRect": [0, 0, 230, 130, 20], "fill": "#ffffff", "stroke": "#26a69a", "strokeWidth": 4},
                {"polygon": [20, 124, 40, 124, 0, 160], "fill": "#ffffff", "stroke": "#26a69a", "strokeWidth": 4},
                {"rect": [18, 118, 26, 10], "fill": "#ffffff"}])],
        [sym(P + "sentence", name="juMc", x=0, y=0), sym(P + "okBtn", name="okBtn", x=115, y=100)])


def icon_record():
    return [{"roundRect": [-13, -16, 26, 32, 4], "fill": "#ffffff"},
            {"rect": [-6, -20, 12, 7], "fill": "#ffe082"},
            {"rect": [-8, -8, 16, 3], "fill": "#8d6e63"}, {"rect": [-8, -1, 16, 3], "fill": "#8d6e63"},
            {"rect": [-8, 6, 10, 3], "fill": "#8d6e63"}]


def panel_frame(w, h, fill="#fffaf0", stroke="#26a69a"):
    return shape([{"roundRect": [-w / 2 + 4, -h / 2 + 6, w, h, 24], "fill": "#000000", "fillAlpha": 0.25},
                  {"roundRect": [-w / 2, -h / 2, w, h, 24], "fill": fill, "stroke": stroke, "strokeWidth": 5}])


def tap_hint():
    """Pulsing finger that shows where to tap; it never takes the tap itself."""
    frames = 24
    return {"kind": "clip", "frames": frames, "actions": {"1": "inputOff"},
            "_note": "Tap hint: a finger taps and a ring spreads; its input is off from the first frame.",
            "layers": [{"items": [shape({"circle": [0, 0, 16], "stroke": "#ffffff", "strokeWidth": 4},
                                        keys=[{"frame": 1, "scale": 0.6, "alpha": 1}, {"frame": frames, "scale": 1.8, "alpha": 0}])]},
                       {"items": [sym(P + "handTip", keys=[{"frame": 1, "x": 4, "y": 4}, {"frame": 12, "x": 10, "y": 12},
                                                              {"frame": frames, "x": 4, "y": 4}])]}]}


def hand_tip():
    return container([shape([
        {"path": "M0 0 L6 -2 Q10 -2 10 4 L12 24 Q22 20 26 26 Q34 24 36 32 Q44 32 44 42 L42 62 Q38 76 24 76 "
                 "L10 76 Q0 74 -4 64 L-14 40 Q-16 32 -8 32 L0 40 L-4 4 Q-4 0 0 0 Z",
         "fill": "#ffffff", "stroke": "#37474f", "strokeWidth": 3}])],
        note="Guide hand; its origin is the fingertip.")


# ------------------------------------------------------------------------------------ ear
def ear_shape():
    return [{"path": "M-40 -160 Q90 -190 130 -70 Q150 20 90 80 Q60 110 50 150 Q30 190 -20 170 "
                     "Q-60 150 -50 100 Q-40 60 -80 30 Q-130 -20 -120 -90 Q-110 -150 -40 -160 Z",
             "fill": SKIN, "stroke": OUTLINE, "strokeWidth": 5},
            {"path": "M-30 -120 Q60 -140 90 -60 Q105 0 60 40 Q30 70 10 110",
             "stroke": SKIN_DARK, "strokeWidth": 14},
            {"ellipse": [0, 0, 38, 46], "fill": SKIN_DARK},
            {"ellipse": [4, 4, 20, 26], "fill": SKIN_DEEP},
            {"ellipse": [6, 8, 10, 14], "fill": "#6d3b22"}]


def ears_mc():
    spots = [
        ("spot_mud", "dirty2_1", -70, -100), ("spot_mud", "dirty2_2", 40, 130),
        ("spot_splinter", "dirty3_1", 70, -120),
        ("spot_scratch", "dirty4_1", -90, -20), ("spot_scratch", "dirty4_2", 100, 20),
        ("spot_wax", "dirty5_1", 2, 2),
        ("spot_red", "dirty6_1", -30, 80), ("spot_bug", "dirty7_1", 40, -50), ("spot_water", "dirty8_1", -40, -50),
        ("spot_bump", "dirty9_1", 110, -70), ("spot_bump", "dirty9_2", -100, 50),
        ("spot_dust", "dirty10_1", 10, 40),
    ]
    return {"kind": "clip", "frames": 1, "_note": "The ear close-up; every kind of dirt has its own spots.",
            "layers": [{"items": [shape(ear_shape())]},
                       {"items": [sym(P + s, name=n, x=x, y=y) for s, n, x, y in spots]}]}


def scaledisc():
    frames = 30
    lens = [{"circle": [0, 0, 70], "fill": "#e1f5fe", "fillAlpha": 0.6, "stroke": "#37474f", "strokeWidth": 10},
            {"roundRect": [52, 46, 24, 90, 10], "fill": "#6d4c41"},
            {"circle": [-24, -26, 14], "fill": "#ffffff", "fillAlpha": 0.7}]
    return {"kind": "clip", "frames": frames, "actions": {str(frames): "stop"},
            "_note": "The magnifier glides over the ear and waits on its last frame for a tap.",
            "layers": [{"items": [shape({"rect": [-187.5, -256, W, H], "fill": "#b2ebf2", "fillAlpha": 0.01})]},
                       {"items": [shape(ear_shape(), scale=0.45)]},
                       {"items": [shape(lens, keys=[{"frame": 1, "x": -140, "y": -120, "scale": 0.8},
                                                    {"frame": frames - 6, "x": 0, "y": 0, "scale": 1.4},
                                                    {"frame": frames, "x": 0, "y": 0, "scale": 1.5}])]},
                       {"items": [text("Tap to look closer!", 22, "#00695c", -170, -218, [340, 34])]},
                       {"items": [sym("点击提示_64", frames=[frames - 3, frames], x=20, y=20)]}]}


def tray(tools, note):
    plate = shape([{"roundRect": [-175, -118, 350, 112, 26], "fill": "#000000", "fillAlpha": 0.2},
                   {"roundRect": [-172, -122, 344, 110, 26], "fill": "#fff3e0", "stroke": "#ff8a65", "strokeWidth": 5}])
    return {"kind": "container", "_note": note,
            "layers": [{"items": [shape({"rect": [-187.5, -6, W, 6], "fill": "#ff8a65"}),
                                  sym(P + "plate", name="Plate")]},
                       {"items": tools}]}


def launcher(art, label):
    return still([shape([{"roundRect": [-34, -34, 68, 68, 16], "fill": "#ffca28", "stroke": "#f57f17", "strokeWidth": 4}]),
                  shape(art, scale=0.6, y=-9), text(label, 11, "#5d4037", -30, 12, [60, 17])],
                 note="Launcher of a pop-up that makes the greyed tool usable.")


def spray_tool():
    """The spray rests with its reference point, which the finger holds, in the middle of its
    water: the bottle stands up and to the right, its nozzle aims down at the finger, and the
    hit area is the wet circle around it."""
    body = [{"roundRect": [26, -52, 36, 50, 10], "fill": "#4fc3f7", "stroke": "#0277bd", "strokeWidth": 3},
            {"rect": [26, -36, 36, 12], "fill": "#ffffff"},
            {"path": "M38 -30 Q42 -34 46 -30 Q42 -24 38 -30 Z", "fill": "#29b6f6"},
            {"roundRect": [32, -66, 20, 14, 4], "fill": "#0277bd"},
            {"polygon": [14, -64, 34, -66, 34, -56, 18, -52], "fill": "#0288d1", "stroke": "#01579b", "strokeWidth": 2}]
    aim = [{"circle": [0, 0, 24], "fill": "#e1f5fe", "fillAlpha": 0.55, "stroke": "#0288d1", "strokeWidth": 3},
           {"path": "M0 -9 Q8 1 0 7 Q-8 1 0 -9 Z", "fill": "#29b6f6"}]
    water = [{"polygon": [16, -58, -26, -14, -8, 22, 26, -20], "fill": "#b3e5fc", "fillAlpha": 0.6},
             {"circle": [0, 0, 30], "fill": "#81d4fa", "fillAlpha": 0.55, "stroke": "#0288d1", "strokeWidth": 3}]
    return {"kind": "clip", "frames": 2, "actions": {"1": "stop", "2": "stop"},
            "_note": "The water spray: 1 rest, 2 spraying; it sprays down onto its reference point.",
            "layers": [{"items": [shape(aim, frames=[1, 1]), shape(water, frames=[2, 2])]},
                       {"items": [shape(body, frames=[1, 1]), shape(body, frames=[2, 2], scale=1.06)]},
                       {"items": [shape({"circle": [0, 0, 2], "fill": "#ffffff", "fillAlpha": 0}, name="Nozzle", x=14, y=-56),
                                  shape({"rect": [-30, -30, 60, 60], "fill": "#ffffff", "fillAlpha": 0}, name="hitMc")]}]}


# ------------------------------------------------------------------------------------ panels
def wound_panel():
    return still(
        [panel_frame(300, 320, "#fff8e1"), text("Heal the sore!", 22, "#e65100", -150, -146, [300, 30]),
         shape([{"ellipse": [0, -10, 110, 90], "fill": SKIN, "stroke": OUTLINE, "strokeWidth": 4},
                {"path": "M-60 -50 Q0 -80 60 -50", "stroke": SKIN_DARK, "strokeWidth": 10}])],
        [sym(P + "dirtysWound", name="dirtys", x=0, y=-10),
         sym(P + "tool_cream", name="tool1", x=0, y=108, scale=1.4),
         sym(P + "closeBtn", name="closeBtn", x=132, y=-142)],
        note="Wound pop-up: the cream drops in and is laid on the sore.")


def dirtys_wound():
    return container([], [sym(P + "spot_wound", name="dirty1_1", x=-25, y=-5), sym(P + "spot_wound", name="dirty1_2", x=30, y=10)])


def earwax_bg():
    return still([shape([{"rect": [0, 0, W, H], "fill": "#3e2723"}])], note="Background behind the earwax panel.")


def clear_earwax():
    ring = [{"rect": [-187.5, -256, W, H], "fill": "#4e342e"},
            {"circle": [0, -40, 170], "fill": SKIN_DARK, "stroke": OUTLINE, "strokeWidth": 6},
            {"circle": [0, -40, 120], "fill": SKIN_DEEP},
            {"circle": [0, -40, 60], "fill": "#6d3b22"},
            {"roundRect": [-170, 150, 340, 90, 24], "fill": "#fff3e0", "stroke": "#ff8a65", "strokeWidth": 5}]
    return still(
        [shape(ring, name="bg")],
        [text("Clean inside the ear!", 20, "#ffffff", -150, -240, [300, 30])],
        [sym(P + "spot_bigwax", name="dirty1_1", x=-60, y=-70), sym(P + "spot_bigwax", name="dirty1_2", x=50, y=-10),
         sym(P + "spot_hair", name="dirty2_1", x=30, y=-110)],
        [sym(P + "tool_scoop", name="tool1", x=-70, y=195), sym(P + "tool_tweezers", name="tool2", x=70, y=195)],
        note="Earwax panel: a look inside the ear; the scoop takes the wax, the tweezers the hair.")


def assembly_panel():
    outline = [{"path": "M-80 -60 L40 -60 L40 -20 L-80 -20 Z M-110 -50 L-80 -50 L-80 -30 L-110 -30 Z "
                        "M0 -20 L30 -20 L40 40 L10 40 Z", "stroke": "#9575cd", "strokeWidth": 3, "strokeAlpha": 0.7}]
    return still(
        [panel_frame(320, 340, "#ede7f6", "#7e57c2"), text("Build the gun!", 20, "#4527a0", -160, -156, [320, 30]),
         shape(outline, y=10)],
        [sym(P + "dirtysGun", name="dirtys", x=0, y=10), sym(P + "toolsGun", name="tools", x=0, y=110)],
        [sym(P + "closeBtn", name="closeBtn", x=144, y=-152)],
        note="Assembly-gun pop-up: each part drops into its faint outline.")


def gun_part(which):
    return {
        "barrel": [{"roundRect": [-60, -20, 120, 40, 10], "fill": "#7e57c2", "stroke": "#4527a0", "strokeWidth": 3}],
        "nozzle": [{"roundRect": [-15, -10, 30, 20, 4], "fill": "#b39ddb", "stroke": "#4527a0", "strokeWidth": 3}],
        "handle": [{"polygon": [-15, -30, 15, -30, 20, 30, -10, 30], "fill": "#5e35b1", "stroke": "#4527a0", "strokeWidth": 3}],
    }[which]


def gun_place(which):
    return {"kind": "clip", "frames": 8, "actions": {"1": "stop", "8": "stop"},
            "_note": "A place of the gun: the part shows once it is in.",
            "layers": [{"items": [shape(gun_part(which))]}]}


def gun_tool(which, badge=False):
    art = gun_part(which)
    t = {"kind": "clip", "frames": 4, "actions": {"1": "stop", "2": "stop", "3": "stop", "4": "stop"},
         "layers": [{"items": [grab_area(30), shape(art, scale=0.6, frames=[1, 2]), shape(art, scale=0.7, frames=[3, 4])]}]}
    if badge:
        t["layers"].append({"items": [sym(P + "badge_ad", name="getfree_mc", x=22, y=-16)]})
    return t


def dirtys_gun():
    return container([], [sym(P + "place_barrel", name="dirty1_1", x=-20, y=-40),
                          sym(P + "place_nozzle", name="dirty2_1", x=-95, y=-40),
                          sym(P + "place_handle", name="dirty3_1", x=20, y=20)])


def tools_gun():
    return container([], [sym(P + "gtool_barrel", name="tool1", x=-90, y=0),
                          sym(P + "gtool_nozzle", name="tool2", x=0, y=0),
                          sym(P + "gtool_handle", name="tool3", x=90, y=0)])


# The bottle and its neck stand low enough that the finished dropper stays clear of the title.
DROPPER_DOWN = 28


def connection_panel():
    return still(
        [panel_frame(320, 320, "#e0f2f1", "#00897b"), text("Fix the dropper!", 20, "#00695c", -160, -150, [320, 30]),
         shape([{"roundRect": [-60, -70, 60, 110, 14], "fill": "#80deea", "stroke": "#00838f", "strokeWidth": 4},
                {"rect": [-60, -30, 60, 24], "fill": "#ffffff"}], x=40, y=DROPPER_DOWN)],
        [sym(P + "lamp", name="bgLamp", x=-110, y=-100), sym(P + "dirtyToolConn", name="dirtyTool", x=0, y=DROPPER_DOWN)],
        [sym(P + "closeBtn", name="closeBtn", x=144, y=-142)],
        note="Connection pop-up: the dropper cap goes on the bottle; the lamp turns green.")


def lamp():
    frames = 12
    return {"kind": "clip", "frames": frames, "actions": {"1": "stop", str(frames): "stop"},
            "layers": [{"items": [shape({"circle": [0, 0, 16], "fill": "#9e9e9e", "stroke": "#424242", "strokeWidth": 3}, frames=[1, 1]),
                                  shape({"circle": [0, 0, 16], "fill": "#66bb6a", "stroke": "#1b5e20", "strokeWidth": 3}, frames=[2, frames]),
                                  shape({"circle": [0, 0, 26], "fill": "#b9f6ca", "fillAlpha": 0.5},
                                        frames=[2, frames], keys=[{"frame": 2, "scale": 0.6}, {"frame": frames, "scale": 1.3}])]}]}


def dirty_tool_conn():
    return container([], [sym(P + "socket", name="dirty1_1", x=10, y=-85),
                          sym(P + "ctool_cap", name="tool1", x=-90, y=90)])


def socket():
    return {"kind": "clip", "frames": 10, "actions": {"1": "stop", "10": "stop"},
            "_note": "The bottle's neck: empty at first, the dropper cap screwed on at the end.",
            "layers": [{"items": [shape({"circle": [0, 0, 28], "fill": "#ffffff", "fillAlpha": 0})]},
                       {"items": [shape({"roundRect": [-14, -4, 28, 26, 4], "fill": "#ffffff", "stroke": "#00838f",
                                         "strokeWidth": 3, "strokeAlpha": 0.8}),
                                  shape({"path": "M-10 -4 L10 -4", "stroke": "#ef5350", "strokeWidth": 3},
                                        keys=[{"frame": 1, "alpha": 1}, {"frame": 5, "alpha": 0}])]},
                       {"items": [shape(tool_art_cap(), keys=[{"frame": 1, "alpha": 0, "y": -30}, {"frame": 10, "alpha": 1, "y": 0}])]}]}


def tool_art_cap():
    return [{"polygon": [-10, -6, 10, -6, 4, -40, -4, -40], "fill": "#e0f7fa", "stroke": "#00838f", "strokeWidth": 3},
            {"roundRect": [-14, -8, 28, 14, 4], "fill": "#00838f"}]


def ctool_cap():
    return {"kind": "clip", "frames": 4, "actions": {"1": "stop", "2": "stop", "3": "stop", "4": "stop"},
            "layers": [{"items": [shape({"circle": [0, -18, 30], "fill": "#b2dfdb", "fillAlpha": 0.5}, frames=[1, 1]),
                                  shape(tool_art_cap(), scale=1.2, y=4)]}]}


def record_panel():
    icons = [tool_art_towel(), tool_art_wipe(), tool_art_tweezers(), tool_art_cream(), tool_art_scoop(),
             tool_art_drops(), tool_art_torch(), tool_art_swab(), tool_art_gun(), tool_art_spray()]
    marks = []
    for i, icon in enumerate(icons):
        col, row = i % 5, i // 5
        x, y = -120 + col * 60, -30 + row * 90
        marks.append(shape(icon, x=x, y=y - 10, scale=0.6))
        marks.append(sym(P + "recordMark", name="record_%d" % (i + 1), x=x, y=y + 30))
    return container([panel_frame(340, 300, "#fffde7", "#f9a825"), text("Treatment record", 22, "#f57f17", -170, -136, [340, 30])],
                     marks, [sym(P + "closeBtn", name="closeBtn", x=150, y=-130)],
                     note="Record panel: a tick under every finished tool.")


def record_mark():
    return {"kind": "clip", "frames": 2, "actions": {"1": "stop", "2": "stop"},
            "layers": [{"items": [shape({"roundRect": [-13, -13, 26, 26, 6], "fill": "#ffffff", "stroke": "#bdbdbd", "strokeWidth": 3}),
                                  shape([{"circle": [0, 0, 15], "fill": "#66bb6a"},
                                         {"polygon": [-8, 0, -4, -4, -1, 1, 7, -8, 10, -4, -1, 8], "fill": "#ffffff"}],
                                        frames=[2, 2])]}]}


def sentence():
    return {"kind": "clip", "frames": 3, "actions": {"1": "stop", "2": "stop", "3": "stop"},
            "layers": [{"items": [text("Ouch, a sore ear! Let's make it better!", 17, "#00695c", 12, 14, [206, 64], frames=[1, 1]),
                                  text("Well done!", 20, "#00695c", 12, 24, [206, 40], frames=[2, 3])]}]}


def spot_tap(dirt, r, note):
    """A spot of a tool that is let go on it: the spot plays on to its end by itself."""
    return spot(dirt, r, frames=20, note=note)


def main():
    symbols = {
        # Shared bits
        P + "badge_ad": container([shape([{"circle": [0, 0, 12], "fill": "#2e9e4f", "stroke": "#ffffff", "strokeWidth": 2},
                                          {"polygon": [-4, -6, 7, 0, -4, 6], "fill": "#ffffff"}])],
                                  note="Advert badge: the first tap asks for an advert."),
        P + "handTip": hand_tip(),
        "点击提示_64": tap_hint(),
        P + "closeBtn": round_button("#ef5350", "#b71c1c", icon_close(), 20),
        P + "okBtn": round_button("#66bb6a", "#2e7d32", [{"polygon": [-12, 0, -6, -6, -2, 0, 8, -10, 13, -5, -2, 10], "fill": "#ffffff"}], 22),
        P + "mc_homeBtn": round_button("#29b6f6", "#0277bd", icon_home(), 26),
        P + "mc_record_icon": round_button("#ffb300", "#e65100", icon_record(), 26),
        P + "plate": still([shape([{"roundRect": [-172, -122, 344, 110, 26], "fill": "#fff3e0", "stroke": "#ff8a65", "strokeWidth": 5}])]),
        P + "water": container([shape([{"path": "M0 -10 Q7 0 0 6 Q-7 0 0 -10 Z", "fill": "#4fc3f7", "stroke": "#0288d1"}])],
                               note="One droplet of the water spray."),
        P + "recordMark": record_mark(),
        P + "sentence": sentence(),
        P + "dialogBox": dialog_box(),
        # Body scene
        P + "mc_bg1": still([shape([{"rect": [0, 0, W, H], "fill": "#e0f7fa"}, {"rect": [0, 360, W, 152], "fill": "#b2dfdb"},
                                    {"rect": [0, 356, W, 6], "fill": "#80cbc4"},
                                    {"roundRect": [250, 60, 90, 110, 8], "fill": "#ffffff", "stroke": "#80cbc4", "strokeWidth": 4},
                                    {"rect": [288, 80, 14, 50], "fill": "#ef5350"}, {"rect": [270, 98, 50, 14], "fill": "#ef5350"}])]),
        P + "eye": container([shape({"circle": [0, 0, 6], "fill": "#263238"}), shape({"circle": [-2, -2, 2], "fill": "#ffffff"})]),
        P + "eyeArea": eye_area(),
        P + "eyes": container([sym(P + "eyeArea", name="eyearea_left", x=-24, y=0), sym(P + "eyeArea", name="eyearea_right", x=24, y=0)]),
        P + "spot_sweat": spot([{"path": "M-12 -6 Q-8 4 -12 8 Q-16 4 -12 -6 Z", "fill": "#4fc3f7"},
                                {"path": "M10 -12 Q15 0 10 4 Q5 0 10 -12 Z", "fill": "#4fc3f7"},
                                {"path": "M0 2 Q4 12 0 16 Q-4 12 0 2 Z", "fill": "#4fc3f7"}], 24,
                               note="Sweat drops on the forehead."),
        P + "spot_mud": spot(blob(0, 0, 16, "#8d6e63", "#5d4037"), 24, note="A brown smear."),
        P + "mc_body": body(),
        P + "tool_towel": framework_tool(tool_art_towel(), [-16, -16, 32, 32], "The towel wipes the sweat and the mud."),
        P + "mc_toolMc1": tray([sym(P + "tool_towel", name="tool1", x=0, y=-66)], "Tray of the body scene."),
        P + "mc_doctor": doctor(),
        P + "mc_recordPanel": record_panel(),
        # Ear scene
        P + "mc_bg2": still([shape([{"rect": [0, 0, W, H], "fill": "#fce4ec"},
                                    {"circle": [60, 60, 40], "fill": "#f8bbd0"}, {"circle": [330, 420, 60], "fill": "#f8bbd0"}])]),
        P + "spot_splinter": spot([{"polygon": [-22, -14, 14, 6, 10, 12, -24, -8], "fill": "#8d6e63", "stroke": "#4e342e", "strokeWidth": 2},
                                   {"circle": [12, 9, 7], "fill": "#e53935", "fillAlpha": 0.7}], 26, frames=20,
                                  note="A splinter in the rim of the ear; it comes out under the tweezers.", shrink=0.5),
        P + "spot_scratch": spot([{"path": "M-16 -10 L14 8", "stroke": "#e53935", "strokeWidth": 5},
                                  {"path": "M-12 4 L10 -12", "stroke": "#e53935", "strokeWidth": 4},
                                  {"circle": [0, 0, 16], "fill": "#ff8a80", "fillAlpha": 0.5}], 22, note="Red scratches."),
        P + "spot_wax": spot(blob(0, 0, 18, "#fbc02d", "#f57f17"), 26, note="Earwax at the door of the ear."),
        P + "spot_red": spot_tap([{"circle": [0, 0, 22], "fill": "#ff1744", "fillAlpha": 0.55},
                                  {"circle": [-6, -4, 10], "fill": "#ff5252", "fillAlpha": 0.7}], 26,
                                 "Red sore skin; after the drops touch it, taps make it calm."),
        P + "spot_bug": spot_tap([{"ellipse": [0, 0, 12, 9], "fill": "#424242"}, {"circle": [-11, -2, 6], "fill": "#212121"},
                                  {"path": "M-4 -8 L-8 -16 M4 -8 L8 -16 M-4 8 L-8 16 M4 8 L8 16", "stroke": "#212121", "strokeWidth": 2},
                                  {"ellipse": [2, -3, 6, 3], "fill": "#9e9e9e"}], 24,
                                 "A little bug; the light and a few taps send it away."),
        P + "spot_water": spot_tap([{"path": "M0 -20 Q16 2 0 14 Q-16 2 0 -20 Z", "fill": "#4fc3f7", "stroke": "#0288d1", "strokeWidth": 2},
                                    {"circle": [-4, 0, 3], "fill": "#ffffff"}], 24,
                                   "Water in the ear; the swab soaks it up."),
        P + "spot_bump": spot([{"circle": [0, 0, 14], "fill": "#f48fb1", "stroke": "#c2185b", "strokeWidth": 3},
                               {"circle": [-4, -4, 4], "fill": "#ffffff", "fillAlpha": 0.8}], 20, note="A swollen bump."),
        P + "spot_dust": spot([{"ellipse": [0, 0, 60, 30], "fill": "#9e9e9e", "fillAlpha": 0.55},
                               {"circle": [-30, -6, 8], "fill": "#757575", "fillAlpha": 0.6},
                               {"circle": [24, 8, 10], "fill": "#757575", "fillAlpha": 0.6}], 60, frames=40,
                              note="Soap and dust all over; the water spray rinses it off."),
        P + "mc_earsMc": ears_mc(),
        P + "mc_Scaledisc": scaledisc(),
        P + "tool_wipe": framework_tool(tool_art_wipe(), [-16, -16, 32, 32], "Wet wipe for the mud."),
        P + "tool_tweezers_manual": manual_tool(tool_art_tweezers(), "Tweezers for the splinter."),
        P + "tool_tweezers": framework_tool(tool_art_tweezers(), [-8, -40, 16, 20], "Tweezers of the earwax panel."),
        P + "tool_cream": framework_tool(tool_art_cream(), [-10, 24, 20, 16], "Healing cream."),
        P + "tool_cream_tray": framework_tool(tool_art_cream(), [-10, 24, 20, 16], "Cream for the scratches."),
        P + "tool_scoop": framework_tool(tool_art_scoop(), [-10, -40, 20, 18], "Ear scoop."),
        P + "tool_drops": framework_tool(tool_art_drops_held(), [-14, -8, 28, 34], "Ear drops; the drop that treats hangs in the middle."),
        P + "tool_torch": framework_tool(tool_art_torch(), [-16, -48, 32, 22], "Torch."),
        P + "tool_swab": framework_tool(tool_art_swab(), [-8, -40, 16, 20], "Cotton swab."),
        P + "tool_gun": framework_tool(tool_art_gun(), [-46, -12, 18, 18], "Medicine gun."),
        P + "tool_spray": spray_tool(),
        P + "launch6": launcher(tool_art_drops(), "FIX"),
        P + "launch9": launcher(tool_art_gun(), "BUILD"),
        # Panels
        P + "spot_wound": spot([{"circle": [0, 0, 16], "fill": "#e53935", "fillAlpha": 0.8},
                                {"path": "M-10 -4 L10 4 M-8 6 L6 -6", "stroke": "#b71c1c", "strokeWidth": 3}], 24,
                               note="A sore from the splinter; the cream heals it."),
        P + "dirtysWound": dirtys_wound(),
        P + "mc_WoundPanel": wound_panel(),
        P + "mc_bg3": earwax_bg(),
        P + "spot_bigwax": spot(blob(0, 0, 26, "#fbc02d", "#f57f17"), 34, note="A lump of earwax."),
        P + "spot_hair": spot([{"path": "M-20 10 Q-10 -20 0 5 Q10 -20 20 8", "stroke": "#3e2723", "strokeWidth": 3}], 26,
                              note="A stray hair."),
        P + "mc_ClearEarwax": clear_earwax(),
        P + "place_barrel": gun_place("barrel"), P + "place_nozzle": gun_place("nozzle"), P + "place_handle": gun_place("handle"),
        P + "gtool_barrel": gun_tool("barrel"), P + "gtool_nozzle": gun_tool("nozzle", badge=True), P + "gtool_handle": gun_tool("handle"),
        P + "dirtysGun": dirtys_gun(), P + "toolsGun": tools_gun(),
        P + "mc_AssemblyGunPanel": assembly_panel(),
        P + "lamp": lamp(), P + "socket": socket(), P + "ctool_cap": ctool_cap(), P + "dirtyToolConn": dirty_tool_conn(),
        P + "mc_ConnectionPanel": connection_panel(),
    }
    symbols[P + "mc_toolMc2"] = tray([
        sym(P + "tool_wipe", name="tool2", x=0, y=-66),
        sym(P + "tool_tweezers_manual", name="tool3_1", x=-40, y=-66),
        sym(P + "tool_tweezers_manual", name="tool3_2", x=40, y=-66),
        sym(P + "tool_cream_tray", name="tool4", x=0, y=-66),
        sym(P + "tool_scoop", name="tool5", x=0, y=-66),
        sym(P + "tool_drops", name="tool6", x=0, y=-62),
        sym(P + "tool_torch", name="tool7", x=0, y=-66),
        sym(P + "tool_swab", name="tool8", x=0, y=-66),
        sym(P + "tool_gun", name="tool9", x=0, y=-66),
        sym(P + "tool_spray", name="tool10", x=-28, y=-48),
        sym(P + "launch6", name="game6", x=-128, y=-66, visible=False),
        sym(P + "launch9", name="game9", x=128, y=-66, visible=False),
    ], "Tray of the ear close-up: one tool shows at a time.")
    # The second tweezers carry the badge.
    symbols[P + "tool_tweezers_badge"] = with_badge(manual_tool(tool_art_tweezers(), "Tweezers with the advert badge."))
    for t in symbols[P + "mc_toolMc2"]["layers"][1]["items"]:
        if t["name"] == "tool3_2":
            t["symbol"] = P + "tool_tweezers_badge"
    for name in ("tool_scoop", "tool_torch"):
        pass
    symbols[P + "tool_scoop_badge"] = with_badge(framework_tool(tool_art_scoop(), [-10, -40, 20, 18], "Ear scoop with the badge."))
    symbols[P + "tool_torch_badge"] = with_badge(framework_tool(tool_art_torch(), [-16, -48, 32, 22], "Torch with the badge."))
    for t in symbols[P + "mc_toolMc2"]["layers"][1]["items"]:
        if t["name"] == "tool5":
            t["symbol"] = P + "tool_scoop_badge"
        if t["name"] == "tool7":
            t["symbol"] = P + "tool_torch_badge"

    sounds = {P + "sound_bg": "sounds/music.ogg"}
    for sid in ("readygo", "YES_fx", "panelOut", "panelClose", "letGoTool", "downTool", "applause", "water", "eject"):
        sounds[P + "sound_" + sid] = "sounds/%s.wav" % sid
    lib = {"_about": "Level ZL05: a child with a sore ear. Made by tools/make_art_zl05.py; sounds: tools/make_sounds_zl05.sh.",
           "module": "ZL05", "document": "ZL032_ears", "sounds": sounds, "symbols": symbols}
    write("library.json", json.dumps(lib, indent=1, ensure_ascii=False) + "\n")
    write("pack", "ZL05.swf\n")


if __name__ == "__main__":
    main()
