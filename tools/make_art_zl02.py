#!/usr/bin/env python3
"""Writes level ZL02's art (the heart level): assets/ZL02/library.json. A maintainer tool, not part
of the build: run it after changing the art and commit the file. Everything is drawn with shapes:
a patient on a bed with a pacemaker, the two tool strips, the heart close-up, the doctor and the
pop-ups, with exactly the instance names, frames and events the level binds."""
import json
import os

from art_common import clip, container, shape, sym, text_in

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
W, H = 375, 512
S = {}
text = text_in("#333333")


def spot(frames, art, note, grow=False):
    """A spot: frame 1 as drawn, then it fades and shrinks to nothing by the last frame; a green
    sparkle ring marks the clean skin under it. `art` is a list of primitives centred on (0, 0)."""
    end = frames - 1
    keys = [{"frame": 1, "hold": True}, {"frame": 2, "alpha": 1, "scale": 1}, {"frame": end, "alpha": 0, "scale": 1.4 if grow else 0.3}]
    ring = shape({"circle": [0, 0, 14], "stroke": "#66bb6a", "strokeWidth": 3, "fillAlpha": 0},
                 frames=[max(2, end - 4), frames], keys=[{"frame": max(2, end - 4), "alpha": 0, "scale": 0.5}, {"frame": frames, "alpha": 1, "scale": 1.2}])
    # A clear disc gives small spots a target a child's finger finds.
    pad = shape({"circle": [0, 0, 24], "fillAlpha": 0})
    return clip(frames, [pad], [shape(art, keys=keys)], [ring], note=note, actions={"1": "stop", str(frames): "stop"}, note_first=True)


def tool_clip(art, note, badge=False, hit=None, frames=4):
    """A framework tool (frames normal, unavailable, dragging, cleaning) or, with frames=5, a manual
    tool (rest, activated, unused, pressed, covering). `art` is a symbol centred on its origin."""
    slot = shape({"circle": [0, 0, 34], "fill": "#ffffff", "fillAlpha": 0.6, "stroke": "#90a4ae", "strokeWidth": 2}, frames=[1, 2])
    if frames == 4:
        body = sym(art, keys=[{"frame": 1, "hold": True}, {"frame": 2, "hold": True}, {"frame": 3, "scale": 1.15, "hold": True},
                              {"frame": 4, "scale": 1.15, "rotation": -15}])
        grey = shape({"circle": [0, 0, 36], "fill": "#dddddd", "fillAlpha": 0.75}, frames=[2, 2])
        layers = [[slot], [body], [grey]]
        labels = {"normal": 1, "unavailable": 2, "dragging": 3, "cleaning": 4}
    else:
        body = sym(art, keys=[{"frame": 1, "hold": True}, {"frame": 2, "hold": True}, {"frame": 3, "hold": True},
                              {"frame": 4, "scale": 1.15, "hold": True}, {"frame": 5, "scale": 1.2, "rotation": -10}])
        glow = shape({"circle": [0, 0, 40], "fill": "#fff59d", "fillAlpha": 0.5}, frames=[5, 5])
        layers = [[slot, glow], [body]]
        labels = None
    if hit:
        layers.append([shape(hit, name="hit_mc")])
    if badge:
        layers.append([sym("ZL031_heart_4_badge", name="getfree_mc", x=24, y=-24)])
    acts = {str(i): "stop" for i in range(1, frames + 1)}
    return clip(frames, *layers, note=note, actions=acts, labels=labels, note_first=True)


# ---------------------------------------------------------------- shared bits
S["ZL031_heart_4_badge"] = container([shape([{"circle": [0, 0, 13], "fill": "#2e9e4f", "stroke": "#ffffff", "strokeWidth": 2},
                                             {"polygon": [-4, -6, 7, 0, -4, 6], "fill": "#ffffff"}])],
                                     note="Advert badge: a green play button; the first tap asks for an advert.", note_first=True)
S["ZL031_heart_4_closeBtn"] = container([shape([{"circle": [0, 0, 20], "fill": "#e53935", "stroke": "#ffffff", "strokeWidth": 3},
                                                {"path": "M-8 -8 L8 8 M8 -8 L-8 8", "stroke": "#ffffff", "strokeWidth": 4}])],
                                        note="Close button, centred on its origin.", note_first=True)
S["ZL031_heart_4_homeBtn"] = container([shape([{"circle": [0, 0, 25], "fill": "#42a5f5", "stroke": "#ffffff", "strokeWidth": 3},
                                               {"polygon": [-13, 0, 0, -12, 13, 0], "fill": "#ffffff"},
                                               {"rect": [-9, -1, 18, 12], "fill": "#ffffff"}, {"rect": [-3, 4, 6, 7], "fill": "#42a5f5"}])],
                                       note="Home: a house on a blue button, centred on its origin.", note_first=True)
S["ZL031_heart_4_record_icon"] = container([shape([{"circle": [0, 0, 25], "fill": "#ffb300", "stroke": "#ffffff", "strokeWidth": 3},
                                                   {"roundRect": [-11, -14, 22, 28, 3], "fill": "#ffffff"},
                                                   {"rect": [-5, -17, 10, 6], "fill": "#8d6e63"},
                                                   {"path": "M-6 -4 L-2 0 L6 -8 M-6 7 L6 7", "stroke": "#43a047", "strokeWidth": 3}])],
                                           note="Record icon: a clipboard with a tick, centred on its origin.", note_first=True)
S["ZL031_heart_4_handTip"] = container([shape([{"roundRect": [-9, 0, 18, 34, 9], "fill": "#ffe0b2", "stroke": "#8d6e63", "strokeWidth": 2},
                                               {"roundRect": [-16, 22, 32, 30, 12], "fill": "#ffe0b2", "stroke": "#8d6e63", "strokeWidth": 2}],
                                              input=False)],
                                       note="Guide hand: a pointing finger whose tip is the origin.", note_first=True)
S["ZL031_heart_4_recordMark"] = clip(2, [shape({"roundRect": [-14, -14, 28, 28, 6], "fill": "#ffffff", "stroke": "#90a4ae", "strokeWidth": 2})],
                                        [shape({"path": "M-8 0 L-2 7 L9 -8", "stroke": "#43a047", "strokeWidth": 5}, frames=[2, 2])],
                                     note="A box of the record panel: empty, then ticked.", actions={"1": "stop", "2": "stop"}, note_first=True)
rec_items = [shape({"roundRect": [0, 0, 300, 230, 18], "fill": "#fff8e1", "stroke": "#ff8f00", "strokeWidth": 5}),
             text("Treatment record", 20, "#e65100", x=0, y=14, box=[300, 30])]
for i in range(1, 12):
    col, row = (i - 1) % 6, (i - 1) // 6
    rec_items.append(text(str(i), 13, "#6d4c41", x=22 + col * 46, y=60 + row * 80, box=[30, 18]))
    rec_items.append(sym("ZL031_heart_4_recordMark", name="record_%d" % i, x=37 + col * 46, y=100 + row * 80))
rec_items.append(sym("ZL031_heart_4_closeBtn", name="closeBtn", x=290, y=10))
S["ZL031_heart_4_recordPanel"] = container([*rec_items], note="The record panel: one box per tool, ticked when the tool is done.", note_first=True)

# ---------------------------------------------------------------- body scene
S["ZL031_heart_4_bg1"] = container([shape([{"rect": [0, 0, W, H], "fill": "#e3f2fd"}, {"rect": [0, 330, W, H - 330], "fill": "#b0bec5"},
                                           {"rect": [20, 40, 90, 70], "fill": "#ffffff", "stroke": "#90caf9", "strokeWidth": 4},
                                           {"path": "M30 80 L50 80 L58 60 L68 100 L76 75 L100 75", "stroke": "#e53935", "strokeWidth": 3},
                                           {"circle": [310, 70, 22], "fill": "#fff59d"}], input=False)],
                                   note="Hospital room: wall with a heart monitor picture, floor.", note_first=True)
S["ZL031_heart_4_bed"] = container([shape([{"roundRect": [-170, 20, 340, 40, 10], "fill": "#90a4ae"},
                                           {"rect": [-160, 60, 12, 70], "fill": "#607d8b"}, {"rect": [148, 60, 12, 70], "fill": "#607d8b"},
                                           {"roundRect": [-172, -10, 344, 40, 14], "fill": "#ffffff", "stroke": "#cfd8dc", "strokeWidth": 3},
                                           {"roundRect": [-165, -30, 70, 30, 12], "fill": "#e1f5fe"}], input=False)],
                                   note="The bed, centred on its origin.", note_first=True)

S["ZL031_heart_4_eye"] = container([shape({"circle": [0, 0, 3.5], "fill": "#263238"})], note="A pupil.", note_first=True)
S["ZL031_heart_4_eyeArea"] = container([shape({"ellipse": [0, 0, 7, 8], "fill": "#ffffff", "stroke": "#37474f", "strokeWidth": 1.5}),
                                        sym("ZL031_heart_4_eye", name="eye")], note="An eye: white with its pupil.", note_first=True)
S["ZL031_heart_4_eyes"] = container([sym("ZL031_heart_4_eyeArea", name="eyearea_left", x=-9), sym("ZL031_heart_4_eyeArea", name="eyearea_right", x=9)],
                                    note="The patient's eyes.", note_first=True)
S["ZL031_heart_4_torso"] = clip(2, [shape([{"roundRect": [-75, -32, 150, 64, 24], "fill": "#b3e5fc", "stroke": "#4fc3f7", "strokeWidth": 2},
                                           {"path": "M-60 -10 L60 -10 M-60 10 L60 10", "stroke": "#81d4fa", "strokeWidth": 2}], frames=[1, 1]),
                                    shape([{"roundRect": [-75, -32, 150, 64, 24], "fill": "#c8e6c9", "stroke": "#66bb6a", "strokeWidth": 2},
                                           {"path": "M-15 -2 C-15 -12 -2 -12 0 -4 C2 -12 15 -12 15 -2 C15 6 4 12 0 16 C-4 12 -15 6 -15 -2 Z",
                                            "fill": "#ef5350"}], frames=[2, 2])],
                                note="The patient's gown: plain while ill, green with a healthy red heart after the treatment.",
                                actions={"1": "stop", "2": "stop"}, note_first=True)
S["ZL031_heart_4_cat"] = container(
    [shape([{"roundRect": [55, -22, 70, 16, 8], "fill": "#ffcc80"}, {"roundRect": [55, 6, 70, 16, 8], "fill": "#ffcc80"}]),
     sym("ZL031_heart_4_torso", name="body", x=0, y=0),
     shape([{"roundRect": [-60, -42, 40, 14, 7], "fill": "#ffcc80"}, {"roundRect": [-60, 28, 40, 14, 7], "fill": "#ffcc80"}]),
     shape([{"circle": [-110, 0, 34], "fill": "#ffcc80", "stroke": "#e0a060", "strokeWidth": 2},
            {"path": "M-140 -20 Q-120 -46 -88 -26", "stroke": "#6d4c41", "strokeWidth": 7},
            {"path": "M-126 8 Q-120 16 -114 8", "stroke": "#c62828", "strokeWidth": 2.5},
            {"circle": [-98, 14, 5], "fill": "#ff8a80", "fillAlpha": 0.6}]),
     sym("ZL031_heart_4_eyes", name="eyes", x=-110, y=-8)],
    note="The patient lying on its back, head to the left, centred on its chest.", note_first=True)
S["ZL031_heart_4_pacemaker"] = clip(150, 
   [shape([{"roundRect": [-18, -14, 36, 28, 6], "fill": "#546e7a", "stroke": "#eceff1", "strokeWidth": 2},
           {"circle": [10, -6, 3], "fill": "#76ff03"}, {"path": "M-4 14 Q-10 30 10 38", "stroke": "#37474f", "strokeWidth": 2}])],
   [shape({"polygon": [-4, -12, 6, -2, 0, -2, 5, 12, -6, 0, 0, 0], "fill": "#ffeb3b", "stroke": "#f57f17"}, frames=[f, f + 5])
    for f in (61, 87, 113)],
    note="The pacemaker beside the patient: its bolt flashes and it tells the stage \"dianji\" at frames 61, 87 and 113.",
    actions={"61": {"dispatch": "dianji", "on": "stage"}, "87": {"dispatch": "dianji", "on": "stage"},
             "113": {"dispatch": "dianji", "on": "stage"}}, note_first=True)
S["起搏器_30"] = S.pop("ZL031_heart_4_pacemaker")

# Body spots, drawn centred on their origins.
S["ZL031_heart_4_spotChest"] = spot(45, [{"circle": [0, 0, 20], "fill": "#c62828", "fillAlpha": 0.8},
                                         {"path": "M-14 0 L-6 0 L-2 -10 L3 10 L7 0 L14 0", "stroke": "#ffffff", "strokeWidth": 3}],
                                    "Tool 1's spot: the sick heartbeat on the chest; it calms while the stethoscope is held on it.")
S["ZL031_heart_4_spotDirt"] = spot(15, [{"circle": [-5, 0, 9], "fill": "#8d6e63"}, {"circle": [6, -3, 7], "fill": "#795548"},
                                        {"circle": [3, 6, 5], "fill": "#8d6e63"}], "Tool 2's spot: dirt wiped off with a cotton pad.")
S["ZL031_heart_4_spotPad"] = clip(15, [shape({"roundRect": [-14, -14, 28, 28, 5], "stroke": "#1e88e5", "strokeWidth": 3, "fillAlpha": 0},
                                             keys=[{"frame": 1, "hold": True}, {"frame": 14, "alpha": 0}])],
                                      [shape([{"roundRect": [-14, -14, 28, 28, 5], "fill": "#e3f2fd", "stroke": "#1e88e5", "strokeWidth": 2},
                                              {"circle": [0, 0, 5], "fill": "#1e88e5"}], frames=[2, 15],
                                             keys=[{"frame": 2, "alpha": 0, "scale": 0.3}, {"frame": 15, "alpha": 1, "scale": 1}])],
                                  note="Tool 3's spot: a dashed place where the electrode pad sticks.", actions={"1": "stop", "15": "stop"}, note_first=True)
S["ZL031_heart_4_spotRash"] = spot(15, [{"circle": [-6, -4, 6], "fill": "#ef5350"}, {"circle": [6, -2, 5], "fill": "#e53935"},
                                        {"circle": [0, 6, 6], "fill": "#ef5350"}], "Tool 4's spot: a red rash soothed with cream.")
S["ZL031_heart_4_spotCut"] = spot(15, [{"path": "M-14 -6 L14 6", "stroke": "#b71c1c", "strokeWidth": 5},
                                       {"path": "M-8 -8 L-4 0 M0 -4 L4 4 M6 -1 L10 6", "stroke": "#b71c1c", "strokeWidth": 2}],
                                   "Tool 5's spot: a cut closed with a plaster.")
S["ZL031_heart_4_spotCold"] = spot(15, [{"circle": [0, 0, 13], "fill": "#4fc3f7", "fillAlpha": 0.7},
                                        {"path": "M-8 -8 L8 8 M8 -8 L-8 8 M0 -11 L0 11", "stroke": "#ffffff", "strokeWidth": 2}],
                                   "Tool 6's spot: a cold patch warmed by the heat lamp.")
S["ZL031_heart_4_body"] = container(
    [sym("ZL031_heart_4_cat", name="cat", x=10, y=-10),
     sym("起搏器_30", x=150, y=-40),
     sym("ZL031_heart_4_spotChest", name="dirty1_1", x=0, y=-12),
     sym("ZL031_heart_4_spotDirt", name="dirty2_1", x=-40, y=-45),
     sym("ZL031_heart_4_spotDirt", name="dirty2_2", x=90, y=24),
     sym("ZL031_heart_4_spotPad", name="dirty3_1", x=45, y=-10),
     sym("ZL031_heart_4_spotRash", name="dirty4_1", x=0, y=34),
     sym("ZL031_heart_4_spotCut", name="dirty5_1", x=100, y=-18),
     sym("ZL031_heart_4_spotCold", name="dirty6_1", x=-50, y=16)],
    note="The patient on the bed with the pacemaker and the body's spots; centred on its origin.", note_first=True)

# Tool pictures, centred on their origins.
S["ZL031_heart_4_artSteth"] = container([shape([{"path": "M-14 -22 Q-16 4 0 6 Q16 4 14 -22", "stroke": "#455a64", "strokeWidth": 4},
                                                {"circle": [0, 16, 11], "fill": "#b0bec5", "stroke": "#455a64", "strokeWidth": 3},
                                                {"circle": [-14, -22, 3], "fill": "#263238"}, {"circle": [14, -22, 3], "fill": "#263238"}])],
                                        note="Stethoscope.", note_first=True)
S["ZL031_heart_4_artPad"] = container([shape([{"roundRect": [-16, -20, 32, 40, 8], "fill": "#ffffff", "stroke": "#90caf9", "strokeWidth": 3},
                                              {"circle": [0, 0, 6], "fill": "#4fc3f7"}])], note="Cotton pad.", note_first=True)
S["ZL031_heart_4_artElectrode"] = container([shape([{"roundRect": [-16, -16, 32, 32, 6], "fill": "#e3f2fd", "stroke": "#1e88e5", "strokeWidth": 3},
                                                    {"circle": [0, 0, 6], "fill": "#1e88e5"}, {"path": "M0 -16 Q10 -30 22 -26", "stroke": "#e53935", "strokeWidth": 3}])],
                                            note="Electrode pad with its wire.", note_first=True)
S["ZL031_heart_4_artCream"] = container([shape([{"roundRect": [-10, -24, 20, 40, 5], "fill": "#f8bbd0", "stroke": "#ad1457", "strokeWidth": 2},
                                                {"rect": [-6, 16, 12, 8], "fill": "#ad1457"}])], note="Cream tube.", note_first=True)
S["ZL031_heart_4_artPlaster"] = container([shape([{"roundRect": [-24, -9, 48, 18, 9], "fill": "#ffcc80", "stroke": "#ef6c00", "strokeWidth": 2},
                                                  {"rect": [-8, -9, 16, 18], "fill": "#ffe0b2"}], rotation=-30)], note="Plaster.", note_first=True)
S["ZL031_heart_4_artLamp"] = container([shape([{"polygon": [-18, -6, 18, -6, 10, -24, -10, -24], "fill": "#ff7043"},
                                               {"circle": [0, 0, 9], "fill": "#fff176"}, {"rect": [-3, -40, 6, 16], "fill": "#8d6e63"}])],
                                       note="Heat lamp.", note_first=True)
S["ZL031_heart_4_connectBtn"] = container([shape([{"roundRect": [-32, -24, 64, 48, 12], "fill": "#ffca28", "stroke": "#f57f17", "strokeWidth": 3},
                                                  {"polygon": [-8, -14, 6, -2, -2, -2, 8, 14, -8, 2, 0, 2], "fill": "#e65100"}])],
                                          note="The button that opens the connection pop-up: a lightning bolt.", note_first=True)


def strip(pages, tools, note):
    # The plate spans every page, so the strip is exactly pages * W wide before it is scaled.
    plate = "ZL031_heart_4_plate%d" % pages
    items = [{"symbol": plate, "name": "ToolPlate", "x": 0, "y": 0}]
    S[plate] = clip(1, [shape({"roundRect": [2, -108, pages * W - 4, 104, 20], "fill": "#fffde7", "stroke": "#ffb74d",
                               "strokeWidth": 4})], note="The plate behind the tools of a %d-page strip." % pages, note_first=True)
    for name, symbol, page, dx in tools:
        items.append(sym(symbol, name=name, x=(page - 1) * W + W / 2 + dx, y=-56))
    return {"kind": "container", "_note": note, "layers": [{"items": items}]}


S["ZL031_heart_4_tool_steth"] = tool_clip("ZL031_heart_4_artSteth", "Tool 1: the stethoscope (manual tool).", frames=5)
S["ZL031_heart_4_tool_steth2"] = tool_clip("ZL031_heart_4_artSteth", "Tool 1, badge version.", frames=5, badge=True)
S["ZL031_heart_4_tool_pad"] = tool_clip("ZL031_heart_4_artPad", "Tool 2: cotton pad.")
S["ZL031_heart_4_tool_electrode"] = tool_clip("ZL031_heart_4_artElectrode", "Tool 3: electrode pad.")
S["ZL031_heart_4_tool_cream"] = tool_clip("ZL031_heart_4_artCream", "Tool 4: cream.")
S["ZL031_heart_4_tool_plaster"] = tool_clip("ZL031_heart_4_artPlaster", "Tool 5: plaster.")
S["ZL031_heart_4_tool_lamp"] = tool_clip("ZL031_heart_4_artLamp", "Tool 6: heat lamp.")
S["ZL031_heart_4_tool3Game"] = clip(1, [sym("ZL031_heart_4_connectBtn")], note="The connection button on tool 3's page.", note_first=True)
S["ZL031_heart_4_tool1"] = strip(6, [("tool1_1", "ZL031_heart_4_tool_steth", 1, -60), ("tool1_2", "ZL031_heart_4_tool_steth2", 1, 60),
                                     ("tool2", "ZL031_heart_4_tool_pad", 2, 0), ("tool3", "ZL031_heart_4_tool_electrode", 3, 0),
                                     ("tool3Game", "ZL031_heart_4_tool3Game", 3, 0), ("tool4", "ZL031_heart_4_tool_cream", 4, 0),
                                     ("tool5", "ZL031_heart_4_tool_plaster", 5, 0), ("tool6", "ZL031_heart_4_tool_lamp", 6, 0)],
                                 "The body scene's strip: six pages, one tool each, drawn above its origin.")

# The doctor, drawn above and right of its origin.
S["ZL031_heart_4_sentence"] = clip(3, [text("Hello! Our friend's heart is poorly. Use the tools one by one!", 15, x=0, y=0, box=[170, 70])],
                                      [text("", 15, x=0, y=0, box=[170, 70])],
                                      [text("Great job! The heart beats strong again!", 15, x=0, y=0, box=[170, 70])],
                                   note="The doctor's sentences: the welcome, a spare, the goodbye.", actions={"1": "stop", "2": "stop", "3": "stop"}, note_first=True)
# The sentences use the speech box's width less its stroke, so the welcome takes three lines and
# leaves the OK button room.
S["ZL031_heart_4_sentence"]["layers"] = [{"items": [dict(text("Hello! Our friend's heart is poorly. Use the tools one by one!", 14, x=-2, box=[174, 70]), frames=[1, 1]),
                                                    dict(text("Let's go on!", 15, x=-2, box=[174, 70]), frames=[2, 2]),
                                                    dict(text("Great job! The heart beats strong again!", 15, x=-2, box=[174, 70]), frames=[3, 3])]}]
S["ZL031_heart_4_okBtn"] = container([shape([{"roundRect": [-36, -18, 72, 36, 18], "fill": "#43a047", "stroke": "#ffffff", "strokeWidth": 3}]),
                                      text("OK", 18, "#ffffff", x=-36, y=-12, box=[72, 24])], note="OK button, centred on its origin.", note_first=True)
S["ZL031_heart_4_dialogBox"] = container([shape([{"roundRect": [0, 0, 190, 130, 18], "fill": "#ffffff", "stroke": "#42a5f5", "strokeWidth": 4},
                                                 {"polygon": [10, 110, -14, 140, 36, 124], "fill": "#ffffff"}]),
                                          sym("ZL031_heart_4_sentence", name="juMc", x=10, y=12),
                                          sym("ZL031_heart_4_okBtn", name="okBtn", x=95, y=104)], note="The doctor's speech box.", note_first=True)
S["ZL031_heart_4_doctor"] = container(
    [shape([{"roundRect": [20, -170, 90, 170, 30], "fill": "#ffffff", "stroke": "#90a4ae", "strokeWidth": 3},
            {"circle": [65, -200, 34], "fill": "#ffe0b2", "stroke": "#d7a86e", "strokeWidth": 2},
            {"path": "M36 -214 Q65 -250 94 -214", "stroke": "#5d4037", "strokeWidth": 8},
            {"circle": [54, -204, 4], "fill": "#263238"}, {"circle": [76, -204, 4], "fill": "#263238"},
            {"path": "M54 -188 Q65 -180 76 -188", "stroke": "#c62828", "strokeWidth": 3},
            {"rect": [58, -150, 14, 40], "fill": "#e53935"}, {"rect": [45, -137, 40, 14], "fill": "#e53935"},
            {"path": "M40 -110 Q65 -70 90 -110", "stroke": "#455a64", "strokeWidth": 4}]),
     sym("ZL031_heart_4_dialogBox", name="dialogBox", x=130, y=-330)],
    note="The doctor, standing above and right of its origin, with its speech box.", note_first=True)

# Connection pop-up.
S["ZL031_heart_4_stateLamp"] = clip(24, [shape([{"roundRect": [-60, -16, 120, 32, 16], "fill": "#eceff1", "stroke": "#90a4ae", "strokeWidth": 2},
                                                {"circle": [-40, 0, 9], "fill": "#e53935"}], frames=[1, 1]),
                                         shape([{"roundRect": [-60, -16, 120, 32, 16], "fill": "#c8e6c9", "stroke": "#43a047", "strokeWidth": 2},
                                                {"circle": [-40, 0, 9], "fill": "#43a047"}], frames=[2, 24],
                                               keys=[{"frame": 2, "scale": 0.8}, {"frame": 8, "scale": 1.15}, {"frame": 14, "scale": 1}])],
                                        [dict(text("Connect!", 13, "#546e7a", x=-25, y=-9, box=[80, 18]), frames=[1, 1]),
                                         dict(text("Done!", 13, "#2e7d32", x=-25, y=-9, box=[80, 18]), frames=[2, 24])],
                                     note="The pop-up's lamp: red while the wire is loose; frames 2 to 24 light it up green.",
                                     actions={"1": "stop", "24": "stop"}, note_first=True)
S["ZL031_heart_4_socket"] = clip(15, [shape([{"roundRect": [-26, -22, 52, 44, 10], "fill": "#cfd8dc", "stroke": "#546e7a", "strokeWidth": 3},
                                             {"rect": [-10, -8, 6, 16], "fill": "#37474f"}, {"rect": [4, -8, 6, 16], "fill": "#37474f"}])],
                                      [shape({"roundRect": [-18, -18, 36, 36, 8], "fill": "#ffb300", "stroke": "#e65100", "strokeWidth": 3},
                                             frames=[2, 15], keys=[{"frame": 2, "alpha": 0, "scale": 0.3}, {"frame": 15, "alpha": 1, "scale": 1}]),
                                       shape({"circle": [0, 0, 30], "stroke": "#ffeb3b", "strokeWidth": 4, "fillAlpha": 0}, frames=[8, 15],
                                             keys=[{"frame": 8, "alpha": 0}, {"frame": 15, "alpha": 1}])],
                                 note="The socket: the plug goes in and it glows.", actions={"1": "stop", "15": "stop"}, note_first=True)
S["ZL031_heart_4_plug"] = clip(4, [shape([{"roundRect": [-18, -18, 36, 36, 8], "fill": "#ffb300", "stroke": "#e65100", "strokeWidth": 3},
                                          {"rect": [-10, -30, 6, 14], "fill": "#78909c"}, {"rect": [4, -30, 6, 14], "fill": "#78909c"},
                                          {"path": "M0 18 Q0 50 -40 60", "stroke": "#e53935", "strokeWidth": 5}],
                                         keys=[{"frame": 1, "hold": True}, {"frame": 2, "hold": True}, {"frame": 3, "scale": 1.15, "hold": True},
                                               {"frame": 4, "scale": 1.15}])],
                               note="The plug the player drags into the socket.", actions={"1": "stop", "2": "stop", "3": "stop", "4": "stop"},
                               labels={"normal": 1, "unavailable": 2, "dragging": 3, "cleaning": 4}, note_first=True)
S["ZL031_heart_4_dirtyTool"] = container([sym("ZL031_heart_4_socket", name="dirty1_1", x=210, y=130),
                                          sym("ZL031_heart_4_plug", name="tool1", x=80, y=160)], note="The plug and its socket.", note_first=True)
# Pop-up titles are centred in the room left of the close cross, so the words keep clear of it.
S["ZL031_heart_4_Pane1"] = container([shape({"roundRect": [0, 0, 300, 240, 20], "fill": "#fffde7", "stroke": "#1e88e5", "strokeWidth": 5}),
                                      text("Plug the pacemaker in!", 17, "#1565c0", x=8, y=14, box=[242, 24]),
                                      sym("ZL031_heart_4_stateLamp", name="stateMc", x=150, y=60),
                                      sym("ZL031_heart_4_dirtyTool", name="dirtyTool"),
                                      sym("ZL031_heart_4_closeBtn", name="closeBtn", x=280, y=20)],
                                     note="The connection pop-up.", note_first=True)

# ---------------------------------------------------------------- heart scene
S["ZL031_heart_4_bg2"] = container([shape([{"rect": [0, 0, W, H], "fill": "#4a148c"}, {"circle": [W / 2, H / 2 - 30, 170], "fill": "#6a1b9a"},
                                           {"circle": [W / 2, H / 2 - 30, 120], "fill": "#7b1fa2"}], input=False)],
                                   note="Inside the chest: deep purple behind the heart.", note_first=True)
S["ZL031_heart_4_redFrame"] = container([shape([{"rect": [0, 0, W, 10], "fill": "#d50000"}, {"rect": [0, H - 10, W, 10], "fill": "#d50000"},
                                                {"rect": [0, 0, 10, H], "fill": "#d50000"}, {"rect": [W - 10, 0, 10, H], "fill": "#d50000"}],
                                               input=False)], note="A red frame round the close-up.", note_first=True)
S["ZL031_heart_4_vessel"] = container([shape([{"path": "M-20 -70 Q-30 -120 10 -140", "stroke": "#1565c0", "strokeWidth": 14},
                                              {"path": "M20 -70 Q40 -110 70 -115", "stroke": "#c62828", "strokeWidth": 14}])],
                                      note="The new vessel, shown after tool 10.", note_first=True)
S["ZL031_heart_4_heartBeat"] = clip(20, [shape({"path": "M0 60 C-40 30 -90 0 -90 -40 C-90 -80 -40 -95 0 -55 C40 -95 90 -80 90 -40 C90 0 40 30 0 60 Z",
                                                "fill": "#e53935", "stroke": "#b71c1c", "strokeWidth": 4},
                                               keys=[{"frame": 1, "scale": 1}, {"frame": 6, "scale": 1.06}, {"frame": 12, "scale": 1}])],
                                        [sym("ZL031_heart_4_vessel", name="vessel")],
                                     note="The heart, beating; frame 1 is its rest.", actions={}, note_first=True)
S["ZL031_heart_4_spotPlaque"] = spot(15, [{"circle": [0, 0, 11], "fill": "#fdd835", "stroke": "#f9a825", "strokeWidth": 2},
                                          {"circle": [8, 6, 6], "fill": "#fbc02d"}], "Tool 7's spot: a yellow lump brushed off.")
S["ZL031_heart_4_spotGerm"] = spot(15, [{"circle": [0, 0, 10], "fill": "#66bb6a"}, {"path": "M-14 0 L14 0 M0 -14 L0 14 M-10 -10 L10 10",
                                                                                      "stroke": "#2e7d32", "strokeWidth": 2},
                                        {"circle": [-3, -3, 2], "fill": "#000000"}, {"circle": [3, -3, 2], "fill": "#000000"}],
                                    "Tool 8's spot: a germ.")
S["ZL031_heart_4_spotClot"] = spot(40, [{"circle": [0, 0, 16], "fill": "#4a148c", "fillAlpha": 0.85}, {"circle": [6, -5, 6], "fill": "#311b92"}],
                                   "Tool 9's spot: a dark clot the syringe dissolves.")
S["ZL031_heart_4_spotGap"] = clip(15, [shape({"path": "M-20 0 L20 0", "stroke": "#90a4ae", "strokeWidth": 12},
                                             keys=[{"frame": 1, "hold": True}, {"frame": 14, "alpha": 0}]),
                                       shape({"path": "M-20 0 L-4 0 M4 0 L20 0", "stroke": "#1565c0", "strokeWidth": 12},
                                             keys=[{"frame": 1, "hold": True}, {"frame": 14, "alpha": 0}])],
                                  note="Tool 10's spot: the broken vessel end.", actions={"1": "stop", "15": "stop"}, note_first=True)
S["ZL031_heart_4_spotBugs"] = spot(15, [{"ellipse": [-8, 0, 6, 4], "fill": "#3e2723"}, {"ellipse": [8, 6, 6, 4], "fill": "#3e2723"},
                                        {"ellipse": [2, -8, 6, 4], "fill": "#3e2723"}], "Tool 11's spot: little bugs on the heart.")
S["ZL031_heart_4_heart"] = container(
    [sym("ZL031_heart_4_heartBeat", name="heart"),
     sym("ZL031_heart_4_spotPlaque", name="dirty7_1", x=-50, y=-40), sym("ZL031_heart_4_spotPlaque", name="dirty7_2", x=45, y=-10),
     sym("ZL031_heart_4_spotGerm", name="dirty8_1", x=-30, y=10), sym("ZL031_heart_4_spotGerm", name="dirty8_2", x=55, y=-50),
     sym("ZL031_heart_4_spotClot", name="dirty9_1", x=-10, y=-20), sym("ZL031_heart_4_spotClot", name="dirty9_2", x=20, y=20),
     sym("ZL031_heart_4_spotGap", name="dirty10_1", x=10, y=-75),
     sym("ZL031_heart_4_spotBugs", name="dirty11_1", x=-55, y=5)],
    note="The heart close-up with its spots, centred on its origin.", note_first=True)
S["ZL031_heart_4_artBrush"] = container([shape([{"rect": [-4, -2, 8, 30], "fill": "#8d6e63"}, {"roundRect": [-14, -24, 28, 24, 6], "fill": "#4fc3f7"},
                                                {"path": "M-10 -24 L-10 -32 M-3 -24 L-3 -32 M4 -24 L4 -32 M10 -24 L10 -32", "stroke": "#0277bd", "strokeWidth": 3}])],
                                        note="Brush.", note_first=True)
S["ZL031_heart_4_artPill"] = container([shape([{"roundRect": [-22, -10, 44, 20, 10], "fill": "#ffffff", "stroke": "#7b1fa2", "strokeWidth": 2},
                                               {"roundRect": [0, -10, 22, 20, 10], "fill": "#ab47bc"}], rotation=-30)], note="Medicine capsule.", note_first=True)
S["ZL031_heart_4_artSyringe"] = container([shape([{"rect": [-7, -26, 14, 40], "fill": "#e1f5fe", "stroke": "#0288d1", "strokeWidth": 2},
                                                  {"rect": [-5, -6, 10, 18], "fill": "#81d4fa"}, {"rect": [-1, 14, 2, 16], "fill": "#546e7a"},
                                                  {"rect": [-10, -32, 20, 6], "fill": "#0288d1"}])], note="Syringe.", note_first=True)
S["ZL031_heart_4_artTube"] = container([shape([{"path": "M-24 10 Q0 -30 24 10", "stroke": "#c62828", "strokeWidth": 10}])], note="New vessel tube.", note_first=True)
S["ZL031_heart_4_artSpray"] = container([shape([{"roundRect": [-12, -14, 24, 38, 6], "fill": "#66bb6a", "stroke": "#2e7d32", "strokeWidth": 2},
                                                {"rect": [-5, -24, 10, 10], "fill": "#2e7d32"}, {"circle": [10, -26, 4], "fill": "#c5e1a5"}])],
                                        note="Bug spray.", note_first=True)
S["ZL031_heart_4_tool_brush"] = tool_clip("ZL031_heart_4_artBrush", "Tool 7: brush.")
S["ZL031_heart_4_tool_pill"] = tool_clip("ZL031_heart_4_artPill", "Tool 8: medicine.")
S["ZL031_heart_4_tool_syringe"] = tool_clip("ZL031_heart_4_artSyringe", "Tool 9: syringe (manual tool).", frames=5)
S["ZL031_heart_4_tool_syringe2"] = tool_clip("ZL031_heart_4_artSyringe", "Tool 9, badge version.", frames=5, badge=True)
S["ZL031_heart_4_tool_tube"] = tool_clip("ZL031_heart_4_artTube", "Tool 10: new vessel.")
S["ZL031_heart_4_tool_spray"] = tool_clip("ZL031_heart_4_artSpray", "Tool 11: bug spray.")
S["ZL031_heart_4_tool2"] = strip(5, [("tool7", "ZL031_heart_4_tool_brush", 1, 0), ("tool8", "ZL031_heart_4_tool_pill", 2, 0),
                                     ("tool9_1", "ZL031_heart_4_tool_syringe", 3, -60), ("tool9_2", "ZL031_heart_4_tool_syringe2", 3, 60),
                                     ("tool10", "ZL031_heart_4_tool_tube", 4, 0), ("tool11", "ZL031_heart_4_tool_spray", 5, 0)],
                                 "The heart scene's strip: five pages.")

# Insecticide pop-up.
S["ZL031_heart_4_bug"] = spot(15, [{"ellipse": [0, 0, 14, 10], "fill": "#3e2723"}, {"circle": [12, -2, 6], "fill": "#4e342e"},
                                   {"path": "M-8 -8 L-14 -16 M0 -10 L0 -18 M8 -8 L14 -16", "stroke": "#3e2723", "strokeWidth": 2}],
                              "A bug in the insecticide pop-up.")
S["ZL031_heart_4_net"] = container([shape([{"circle": [0, -10, 16], "fill": "#ffffff", "fillAlpha": 0.6, "stroke": "#6d4c41", "strokeWidth": 3},
                                           {"rect": [-2, 6, 4, 24], "fill": "#6d4c41"}])], note="Bug net.", note_first=True)
S["ZL031_heart_4_ptool_spray"] = tool_clip("ZL031_heart_4_artSpray", "The pop-up's spray.")
S["ZL031_heart_4_ptool_net"] = tool_clip("ZL031_heart_4_net", "The pop-up's net, with the advert badge.", badge=True)
S["ZL031_heart_4_dirtys"] = container([sym("ZL031_heart_4_bug", name="dirty1_1", x=70, y=80), sym("ZL031_heart_4_bug", name="dirty1_2", x=150, y=110),
                                       sym("ZL031_heart_4_bug", name="dirty2_1", x=220, y=80)], note="The bugs.", note_first=True)
S["ZL031_heart_4_tools"] = container([sym("ZL031_heart_4_ptool_spray", name="tool1", x=90, y=180),
                                      sym("ZL031_heart_4_ptool_net", name="tool2", x=210, y=180)], note="The pop-up's tools.", note_first=True)
# The pop-up opens larger than the stage's width; a clear margin keeps the card and its close
# button on the stage.
S["ZL031_heart_4_Panel2"] = container([shape({"rect": [-20, -20, 340, 270], "fillAlpha": 0}),
                                       shape({"roundRect": [0, 0, 300, 230, 20], "fill": "#f1f8e9", "stroke": "#558b2f", "strokeWidth": 5}),
                                       text("Chase the bugs away!", 17, "#33691e", x=8, y=14, box=[240, 24]),
                                       sym("ZL031_heart_4_dirtys", name="dirtys"), sym("ZL031_heart_4_tools", name="tools"),
                                       sym("ZL031_heart_4_closeBtn", name="closeBtn", x=278, y=22)],
                                      note="The insecticide pop-up.", note_first=True)

S["ZL031_heart_4"] = {"kind": "container", "_note": "The level's document (code class).", "layers": []}
S.pop("ZL031_heart_4")

lib = {
    "_about": "Level ZL02, the heart: written by tools/make_art_zl02.py.",
    "module": "ZL02",
    "document": "ZL031_heart_4",
    "sounds": {
        "ZL031_heart_4_sound_bg": "sounds/music.ogg",
        "ZL031_heart_4_sound_readygo": "sounds/readygo.wav",
        "ZL031_heart_4_sound_ao": "sounds/ao.wav",
        "ZL031_heart_4_sound_panel": "sounds/panel.wav",
        "ZL031_heart_4_sound_YES_fx": "sounds/yes.wav",
        "ZL031_heart_4_sound_over": "sounds/over.wav",
        "ZL031_heart_4_downbookl_fx": "sounds/down.wav",
    },
    "symbols": S,
}
path = os.path.join(ROOT, "assets", "ZL02", "library.json")
os.makedirs(os.path.dirname(path), exist_ok=True)
with open(path, "w", encoding="utf-8") as f:
    f.write(json.dumps(lib, indent=1, ensure_ascii=False) + "\n")
with open(os.path.join(ROOT, "assets", "ZL02", "pack"), "w") as f:
    f.write("ZL02.swf\n")
