#!/usr/bin/env python3
"""Writes level ZL03's art (lungs and airway): assets/ZL03/library.json. A maintainer tool, not
part of the build: run it after changing the art and commit the file. Everything is drawn with
shapes. Every spot is a clip that stops on frame 1 and shows its dirt fading, shrinking or
popping over its frames, so a treated spot always looks different from an untreated one."""
import json
import math
import os

from art_common import clip, container, shape, sym, text

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
W, H = 375, 512
SYMBOLS = {}


def add(name, body):
    """Puts a symbol in the library under its name."""
    SYMBOLS[name] = body
    return name


def ring(r, n, dot, fill, stroke):
    return [{"circle": [r * math.cos(2 * math.pi * i / n), r * math.sin(2 * math.pi * i / n), dot], "fill": fill,
             "fillAlpha": 0.95, "stroke": stroke, "strokeWidth": 1} for i in range(n)]


def sparkle(r=22):
    pts = []
    for i in range(8):
        a = math.pi * i / 4
        rr = r if i % 2 == 0 else r * 0.35
        pts += [round(rr * math.cos(a), 2), round(rr * math.sin(a), 2)]
    return {"polygon": pts, "fill": "#fff59d", "stroke": "#fbc02d", "strokeWidth": 1.5}


# ---------------------------------------------------------------- shared bits
add("ZL030_badge_ad", container([shape([{"circle": [0, 0, 12], "fill": "#2e9e4f", "stroke": "#ffffff", "strokeWidth": 2},
                                         {"polygon": [-4, -6, 7, 0, -4, 6], "fill": "#ffffff"}])],
                                note="Advert badge: a green play button; the first tap asks for an advert."))
add("ZL030_mark_book", container([shape([{"circle": [0, 0, 13], "fill": "#ff9800", "stroke": "#ffffff", "strokeWidth": 2},
                                          {"rect": [-7, -7, 6, 14], "fill": "#ffffff"}, {"rect": [1, -7, 6, 14], "fill": "#ffffff"},
                                          {"rect": [-1, -7, 2, 14], "fill": "#ff9800"}])],
                                 note="Mini-game mark of the book game."))
add("ZL030_mark_piano", container([shape([{"circle": [0, 0, 13], "fill": "#ab47bc", "stroke": "#ffffff", "strokeWidth": 2},
                                           {"rect": [-8, -6, 16, 12], "fill": "#ffffff"},
                                           {"rect": [-4, -6, 2, 7], "fill": "#37474f"}, {"rect": [2, -6, 2, 7], "fill": "#37474f"}])],
                                  note="Mini-game mark of the song game."))
add("ZL030_closeBtn", container([shape([{"circle": [0, 0, 25], "fill": "#ef5350", "stroke": "#ffffff", "strokeWidth": 3},
                                         {"path": "M-9 -9 L9 9", "stroke": "#ffffff", "strokeWidth": 5},
                                         {"path": "M9 -9 L-9 9", "stroke": "#ffffff", "strokeWidth": 5}])],
                                note="Close: a white cross on a red button, centred on its origin."))
add("ZL030_padlock", container([shape([{"circle": [0, 0, 34], "fill": "#607d8b", "fillAlpha": 0.55},
                                        {"path": "M-9 -2 L-9 -10 Q-9 -19 0 -19 Q9 -19 9 -10 L9 -2", "stroke": "#ffffff", "strokeWidth": 4},
                                        {"roundRect": [-13, -3, 26, 20, 4], "fill": "#ffca28", "stroke": "#ffffff", "strokeWidth": 2},
                                        {"circle": [0, 6, 3], "fill": "#6d4c41"}])],
                               note="A locked alternative: a padlock over a grey disc; a tap opens it."))


# ---------------------------------------------------------------- tool pictures (centred on the origin)
def art(name, prims, note):
    return add(name, container([shape(prims)], note=note))


art("ZL030_art_icepack", [{"roundRect": [-22, -16, 44, 32, 10], "fill": "#81d4fa", "stroke": "#0277bd", "strokeWidth": 3},
                          {"rect": [-6, -22, 12, 8], "fill": "#0277bd"},
                          {"path": "M-12 -4 L-4 4 M4 -6 L12 2 M-8 8 L0 0", "stroke": "#ffffff", "strokeWidth": 2}],
    "An ice pack.")
art("ZL030_art_towel", [{"roundRect": [-24, -12, 48, 24, 6], "fill": "#fff176", "stroke": "#f9a825", "strokeWidth": 3},
                        {"rect": [-24, -3, 48, 6], "fill": "#4fc3f7"},
                        {"circle": [-14, -18, 3], "fill": "#4fc3f7"}, {"circle": [0, -20, 3], "fill": "#4fc3f7"},
                        {"circle": [14, -18, 3], "fill": "#4fc3f7"}],
    "A cold wet towel with drops.")
art("ZL030_art_patch", [{"roundRect": [-24, -14, 48, 28, 12], "fill": "#b2ebf2", "stroke": "#00838f", "strokeWidth": 3},
                        {"polygon": [0, -9, 3, -3, 9, -3, 4, 1, 6, 8, 0, 4, -6, 8, -4, 1, -9, -3, -3, -3], "fill": "#ffffff"}],
    "A cooling patch with a snowflake-star.")
art("ZL030_art_tissue", [{"roundRect": [-22, -6, 44, 28, 5], "fill": "#f48fb1", "stroke": "#c2185b", "strokeWidth": 3},
                         {"path": "M-12 -6 Q-8 -26 0 -18 Q8 -28 12 -6 Z", "fill": "#ffffff", "stroke": "#90a4ae", "strokeWidth": 2}],
    "A box of tissues.")
art("ZL030_art_torch", [{"roundRect": [-8, -4, 16, 30, 4], "fill": "#ffb300", "stroke": "#e65100", "strokeWidth": 3},
                        {"polygon": [-14, -22, 14, -22, 8, -4, -8, -4], "fill": "#ffe082", "stroke": "#e65100", "strokeWidth": 3},
                        {"ellipse": [0, -22, 14, 4], "fill": "#fffde7"}],
    "A little torch to look into the mouth.")
art("ZL030_art_syrup", [{"roundRect": [-13, -10, 26, 34, 6], "fill": "#ce93d8", "stroke": "#6a1b9a", "strokeWidth": 3},
                        {"rect": [-6, -22, 12, 12], "fill": "#6a1b9a"}, {"rect": [-9, 2, 18, 12], "fill": "#ffffff"},
                        {"path": "M-5 8 L5 8", "stroke": "#6a1b9a", "strokeWidth": 2}],
    "A bottle of cough syrup.")
art("ZL030_art_stethoscope", [{"path": "M-14 -22 Q-18 4 0 8 Q18 4 14 -22", "stroke": "#455a64", "strokeWidth": 4},
                              {"path": "M0 8 Q2 22 14 22", "stroke": "#455a64", "strokeWidth": 4},
                              {"circle": [16, 22, 8], "fill": "#b0bec5", "stroke": "#455a64", "strokeWidth": 3},
                              {"circle": [-14, -22, 3], "fill": "#455a64"}, {"circle": [14, -22, 3], "fill": "#455a64"}],
    "A stethoscope.")
art("ZL030_art_xray", [{"roundRect": [-22, -22, 44, 44, 6], "fill": "#263238", "stroke": "#90a4ae", "strokeWidth": 3},
                       {"ellipse": [-8, 2, 7, 13], "fill": "#b3e5fc", "fillAlpha": 0.85},
                       {"ellipse": [8, 2, 7, 13], "fill": "#b3e5fc", "fillAlpha": 0.85},
                       {"rect": [-1.5, -16, 3, 10], "fill": "#b3e5fc"}],
    "An X-ray viewer that shows the lungs.")
art("ZL030_art_suction", [{"path": "M-20 18 Q-20 -6 0 -6 Q16 -6 16 -22", "stroke": "#26a69a", "strokeWidth": 7},
                          {"circle": [-20, 20, 9], "fill": "#80cbc4", "stroke": "#00695c", "strokeWidth": 3},
                          {"ellipse": [16, -22, 6, 4], "fill": "#00695c"}],
    "A little suction tube that takes mucus away.")
art("ZL030_art_lens", [{"circle": [-4, -4, 15], "fill": "#e1f5fe", "stroke": "#5d4037", "strokeWidth": 4},
                       {"path": "M7 7 L20 20", "stroke": "#5d4037", "strokeWidth": 7},
                       {"path": "M-12 -8 Q-8 -14 -2 -14", "stroke": "#ffffff", "strokeWidth": 3}],
    "A magnifying glass.")
art("ZL030_art_scanner", [{"roundRect": [-16, -22, 32, 44, 8], "fill": "#90caf9", "stroke": "#1565c0", "strokeWidth": 3},
                          {"rect": [-10, -16, 20, 16], "fill": "#e3f2fd"}, {"path": "M-8 -8 L-3 -8 L0 -14 L3 -2 L6 -8 L8 -8",
                                                                             "stroke": "#43a047", "strokeWidth": 2},
                          {"circle": [0, 12, 5], "fill": "#1565c0"}],
    "A hand scanner with a heart line.")
art("ZL030_art_probe", [{"path": "M-16 18 L10 -8", "stroke": "#78909c", "strokeWidth": 6},
                        {"circle": [12, -10, 9], "fill": "#ffab91", "stroke": "#d84315", "strokeWidth": 3},
                        {"circle": [-16, 18, 5], "fill": "#78909c"}],
    "A probe with a soft round end.")
art("ZL030_art_cotton", [{"path": "M-18 18 L14 -14", "stroke": "#bcaaa4", "strokeWidth": 4},
                         {"ellipse": [16, -16, 9, 7], "fill": "#ffffff", "stroke": "#90a4ae", "strokeWidth": 2},
                         {"ellipse": [-19, 19, 6, 5], "fill": "#ffffff", "stroke": "#90a4ae", "strokeWidth": 2}],
    "A cotton bud.")
art("ZL030_art_medicine", [{"roundRect": [-20, -10, 40, 20, 10], "fill": "#ef5350", "stroke": "#b71c1c", "strokeWidth": 3},
                           {"rect": [0, -10, 20, 20], "fill": "#ffffff"},
                           {"roundRect": [-20, -10, 40, 20, 10], "stroke": "#b71c1c", "strokeWidth": 3}],
    "A capsule of medicine.")
art("ZL030_art_clamp", [{"path": "M-18 22 L4 -18", "stroke": "#78909c", "strokeWidth": 6},
                        {"path": "M18 22 L-4 -18", "stroke": "#90a4ae", "strokeWidth": 6},
                        {"circle": [0, -12, 4], "fill": "#455a64"}],
    "Tweezers that pick up the bits.")
art("ZL030_art_sponge", [{"roundRect": [-22, -15, 44, 30, 8], "fill": "#ffee58", "stroke": "#f9a825", "strokeWidth": 3},
                         {"circle": [-10, -4, 3], "fill": "#f9a825"}, {"circle": [6, 4, 4], "fill": "#f9a825"},
                         {"circle": [12, -6, 2.5], "fill": "#f9a825"}],
    "A soft sponge.")
art("ZL030_art_cream", [{"polygon": [-20, 10, -20, -10, 14, -6, 14, 6], "fill": "#a5d6a7", "stroke": "#2e7d32", "strokeWidth": 3},
                        {"rect": [14, -5, 8, 10], "fill": "#2e7d32"},
                        {"path": "M-12 0 L6 0", "stroke": "#ffffff", "strokeWidth": 3}],
    "A tube of soothing cream.")
art("ZL030_art_lamp", [{"circle": [0, -6, 14], "fill": "#fff59d", "stroke": "#f57f17", "strokeWidth": 3},
                       {"rect": [-6, 8, 12, 10], "fill": "#9e9e9e"}, {"rect": [-4, 18, 8, 4], "fill": "#616161"},
                       {"path": "M-20 -18 L-14 -13 M20 -18 L14 -13 M0 -28 L0 -22", "stroke": "#f9a825", "strokeWidth": 3}],
    "A bright lamp that shows what hides in the dark.")
art("ZL030_art_spray", [{"roundRect": [-10, -8, 20, 32, 5], "fill": "#4dd0e1", "stroke": "#00838f", "strokeWidth": 3},
                        {"rect": [-5, -18, 10, 10], "fill": "#00838f"}, {"rect": [5, -16, 8, 4], "fill": "#00838f"},
                        {"circle": [18, -14, 2], "fill": "#80deea"}, {"circle": [22, -18, 2], "fill": "#80deea"}],
    "A germ spray.")
art("ZL030_art_vacuum", [{"roundRect": [-22, -4, 30, 26, 8], "fill": "#ff8a65", "stroke": "#bf360c", "strokeWidth": 3},
                         {"path": "M8 4 Q22 0 20 -20", "stroke": "#5d4037", "strokeWidth": 5},
                         {"rect": [12, -26, 16, 6], "fill": "#5d4037"}, {"circle": [-12, 22, 4], "fill": "#5d4037"}],
    "A tiny vacuum cleaner that sucks all the bits away at once.")
art("ZL030_art_music", [{"circle": [-8, 12, 8], "fill": "#ab47bc"}, {"circle": [12, 8, 8], "fill": "#ab47bc"},
                        {"rect": [-2, -18, 4, 30], "fill": "#ab47bc"}, {"rect": [18, -22, 4, 30], "fill": "#ab47bc"},
                        {"polygon": [-2, -18, 22, -22, 22, -14, -2, -10], "fill": "#ab47bc"}],
    "Music notes that sing the germs away.")
art("ZL030_art_net", [{"path": "M-20 20 L2 -2", "stroke": "#8d6e63", "strokeWidth": 5},
                      {"circle": [10, -10, 14], "fill": "#fff3e0", "fillAlpha": 0.6, "stroke": "#ef6c00", "strokeWidth": 3},
                      {"path": "M-2 -10 L22 -10 M10 -22 L10 2", "stroke": "#ef6c00", "strokeWidth": 1.5}],
    "A butterfly net to catch the little monsters.")
art("ZL030_art_mop", [{"path": "M-14 -22 L8 10", "stroke": "#8d6e63", "strokeWidth": 5},
                      {"polygon": [0, 8, 20, 4, 24, 20, 2, 24], "fill": "#b3e5fc", "stroke": "#0288d1", "strokeWidth": 3}],
    "A mop for the slime.")


def tool(name, picture, note, badge=False, mark=None, hit=16, extra_hit_name="hit_mc"):
    """A framework tool: frame 1 normal, 2 unavailable, 3 dragging, 4 cleaning."""
    marks = []
    if badge:
        marks.append(sym("ZL030_badge_ad", name="getfree_mc", x=24, y=-24, input=False))
    if mark:
        marks.append(sym(mark, name="SmGame", x=24, y=-24, input=False))
    body = clip(4,
                [shape([{"ellipse": [4, 30, 26, 7], "fill": "#000000", "fillAlpha": 0.18}], frames=[3, 4])],
                [shape([{"circle": [0, 0, 34], "fill": "#ffffff", "fillAlpha": 0.55}], frames=[1, 1])],
                [sym(picture, keys=[{"frame": 1, "hold": True}, {"frame": 2, "hold": True},
                                    {"frame": 3, "scale": 1.2, "hold": True}, {"frame": 4, "scale": 1.2, "rotation": -15}])],
                [shape([{"circle": [0, 0, 36], "fill": "#e6e6e6", "fillAlpha": 0.7}], frames=[2, 2])],
                [shape([{"circle": [0, 0, hit], "fill": "#ff0000", "fillAlpha": 0}], name=extra_hit_name)],
                marks,
                actions={"1": "stop", "2": "stop", "3": "stop", "4": "stop"},
                labels={"normal": 1, "unavailable": 2, "dragging": 3, "cleaning": 4},
                note=note)
    return add(name, body)


def else_tool(name, picture, note, badge=False):
    """An alternative tool: 1 ready, 2 used, 3 dragged, 4 on the spot, 5 locked."""
    marks = [sym("ZL030_badge_ad", name="getfree_mc", x=24, y=-24, input=False)] if badge else []
    body = clip(5,
                [shape([{"ellipse": [4, 30, 26, 7], "fill": "#000000", "fillAlpha": 0.18}], frames=[3, 4])],
                [shape([{"circle": [0, 0, 34], "fill": "#ffffff", "fillAlpha": 0.55}], frames=[1, 2])],
                [sym(picture, keys=[{"frame": 1, "hold": True}, {"frame": 2, "alpha": 0.45, "hold": True},
                                    {"frame": 3, "alpha": 1, "scale": 1.2, "hold": True},
                                    {"frame": 4, "scale": 1.1, "rotation": -20, "hold": True},
                                    {"frame": 5, "scale": 1, "rotation": 0, "alpha": 0.8}])],
                [sym("ZL030_padlock", frames=[5, 5], input=False)],
                marks,
                actions={"1": "stop", "2": "stop", "3": "stop", "4": "stop", "5": "stop"},
                note=note)
    return add(name, body)


# ---------------------------------------------------------------- spots
def fading_spot(name, dirt, note, frames=18, cleaner="bubbles", sick=None):
    """Dirt that fades and shrinks away while bubbles or sparkles rise over it; the last frame is clean
    (a little twinkle). sick: extra shapes shown only on frame 1 (a hint that this is where to go)."""
    end = frames - 1
    layers = [[shape(dirt, keys=[{"frame": 1, "hold": True}, {"frame": 2, "alpha": 1},
                                 {"frame": end, "alpha": 0, "scale": 0.3}], frames=[1, end])]]
    if cleaner == "bubbles":
        fx = [{"circle": [-10, -6, 5], "fill": "#ffffff", "fillAlpha": 0.85, "stroke": "#90caf9"},
              {"circle": [8, -10, 4], "fill": "#ffffff", "fillAlpha": 0.85, "stroke": "#90caf9"},
              {"circle": [2, 6, 6], "fill": "#ffffff", "fillAlpha": 0.85, "stroke": "#90caf9"}]
    else:
        fx = [sparkle(14)]
    layers.append([shape(fx, frames=[3, end], keys=[{"frame": 3, "scale": 0.4, "alpha": 0}, {"frame": 6, "scale": 1, "alpha": 1},
                                                   {"frame": end, "scale": 1.4, "alpha": 0, "y": -14}])])
    layers.append([shape([sparkle(9)], frames=[frames, frames], alpha=0.8)])
    return add(name, clip(frames, *layers, note=note))


def germ(color, dark, r=13):
    return [{"circle": [0, 0, r], "fill": color, "stroke": dark, "strokeWidth": 2},
            {"circle": [-r * 0.9, -r * 0.9, 3], "fill": dark}, {"circle": [r * 0.9, -r * 0.9, 3], "fill": dark},
            {"circle": [r * 1.05, r * 0.6, 3], "fill": dark}, {"circle": [-r * 1.05, r * 0.6, 3], "fill": dark},
            {"circle": [-r * 0.35, -r * 0.2, 2.6], "fill": "#ffffff"}, {"circle": [r * 0.35, -r * 0.2, 2.6], "fill": "#ffffff"},
            {"circle": [-r * 0.35, -r * 0.15, 1.2], "fill": "#212121"}, {"circle": [r * 0.35, -r * 0.15, 1.2], "fill": "#212121"},
            {"path": f"M{-r * 0.4} {r * 0.35} Q0 {r * 0.1} {r * 0.4} {r * 0.35}", "stroke": dark, "strokeWidth": 2}]


MUCUS = [{"ellipse": [0, 0, 16, 11], "fill": "#cddc39", "stroke": "#9e9d24", "strokeWidth": 2},
         {"ellipse": [-9, 8, 7, 6], "fill": "#d4e157"}, {"circle": [6, -3, 3], "fill": "#f0f4c3"}]

# Patient spots.
add("ZL030_spot_fever", clip(20,
                              [shape([{"circle": [0, 0, 30], "fill": "#ff7043", "fillAlpha": 0.55},
                                      {"circle": [0, 0, 18], "fill": "#ff5722", "fillAlpha": 0.6},
                                      {"path": "M-16 -26 Q-10 -34 -16 -42 M0 -28 Q6 -36 0 -44 M16 -26 Q22 -34 16 -42",
                                       "stroke": "#e64a19", "strokeWidth": 3}],
                                     frames=[1, 19], keys=[{"frame": 1, "hold": True}, {"frame": 2, "alpha": 1},
                                                           {"frame": 19, "alpha": 0, "scale": 0.4}])],
                              [shape([{"circle": [0, 0, 22], "fill": "#b3e5fc", "fillAlpha": 0.6}, sparkle(10)],
                                     frames=[4, 20], keys=[{"frame": 4, "alpha": 0, "scale": 0.3}, {"frame": 12, "alpha": 1, "scale": 1},
                                                           {"frame": 20, "alpha": 0.35, "scale": 0.6}])],
                             note="A hot forehead: a red glow with heat waves; it cools down to a pale blue twinkle."))
fading_spot("ZL030_spot_drip", [{"path": "M0 -14 Q10 4 6 12 Q0 18 -6 12 Q-10 4 0 -14 Z", "fill": "#aed581", "stroke": "#689f38",
                                 "strokeWidth": 2}, {"circle": [-2, 6, 2.5], "fill": "#ffffff"}],
            "A runny nose drip, wiped away.", frames=15)
fading_spot("ZL030_spot_sneeze", [{"circle": [-8, -4, 5], "fill": "#c5e1a5", "stroke": "#7cb342"},
                                  {"circle": [6, -8, 4], "fill": "#c5e1a5", "stroke": "#7cb342"},
                                  {"circle": [4, 6, 6], "fill": "#c5e1a5", "stroke": "#7cb342"},
                                  {"circle": [-10, 9, 3], "fill": "#c5e1a5", "stroke": "#7cb342"}],
            "Sneeze drops on the cheek, wiped away.", frames=15)
add("ZL030_spot_throat", clip(18,
                               [shape([{"ellipse": [0, 0, 20, 14], "fill": "#b71c1c", "stroke": "#7f0000", "strokeWidth": 2},
                                       {"ellipse": [0, 6, 10, 5], "fill": "#ef5350"}])],
                               [shape([{"circle": [0, 0, 26], "stroke": "#ffee58", "strokeWidth": 3},
                                       {"circle": [0, 0, 30], "stroke": "#ffee58", "strokeWidth": 1.5, "strokeAlpha": 0.6}],
                                      frames=[1, 1])],
                               [shape([{"polygon": [-6, -60, 6, -60, 26, 0, -26, 0], "fill": "#fff59d", "fillAlpha": 0.7}],
                                      frames=[2, 18], keys=[{"frame": 2, "alpha": 0}, {"frame": 8, "alpha": 1},
                                                            {"frame": 18, "alpha": 0.2}])],
                              note="A sore throat in an open mouth, ringed in yellow; the torch shines in. It is looked at again each time."))
fading_spot("ZL030_spot_cough", [{"circle": [0, 0, 11], "fill": "#b0bec5"}, {"circle": [12, -6, 9], "fill": "#b0bec5"},
                                 {"circle": [22, 2, 8], "fill": "#cfd8dc"}, {"circle": [10, 8, 8], "fill": "#cfd8dc"},
                                 {"path": "M-4 -2 L2 4 M4 -2 L-2 4", "stroke": "#546e7a", "strokeWidth": 2}],
            "Cough clouds in front of the mouth, calmed by the syrup.", frames=18, cleaner="sparkle")
add("ZL030_spot_chest", clip(20,
                              [shape(ring(24, 10, 3, "#ffffff", "#e91e63"), frames=[1, 1])],
                              [shape([{"circle": [0, 0, 10], "stroke": "#e91e63", "strokeWidth": 3},
                                      {"circle": [0, 0, 20], "stroke": "#f06292", "strokeWidth": 2}],
                                     frames=[2, 15], keys=[{"frame": 2, "scale": 0.3, "alpha": 1}, {"frame": 15, "scale": 1.6, "alpha": 0}])],
                              [shape([{"path": "M0 10 C-24 -4 -14 -22 0 -10 C14 -22 24 -4 0 10 Z", "fill": "#66bb6a",
                                       "stroke": "#2e7d32", "strokeWidth": 2}],
                                     frames=[8, 20], keys=[{"frame": 8, "scale": 0.2, "alpha": 0}, {"frame": 16, "scale": 1.1, "alpha": 1},
                                                           {"frame": 20, "scale": 1}])],
                             note="Where the stethoscope listens: a pink ring of dots; waves go out and a green heart says all is well."))
add("ZL030_spot_lungs", clip(22,
                              [shape(ring(30, 12, 3, "#ffffff", "#1e88e5"), frames=[1, 1])],
                              [shape([{"roundRect": [-34, -34, 68, 68, 8], "fill": "#263238", "fillAlpha": 0.9},
                                      {"ellipse": [-13, 2, 11, 22], "fill": "#b3e5fc", "fillAlpha": 0.85},
                                      {"ellipse": [13, 2, 11, 22], "fill": "#b3e5fc", "fillAlpha": 0.85},
                                      {"rect": [-2, -28, 4, 14], "fill": "#b3e5fc"},
                                      {"circle": [-12, 8, 4], "fill": "#5d4037"}, {"circle": [14, -4, 3.5], "fill": "#5d4037"}],
                                     frames=[2, 22], keys=[{"frame": 2, "alpha": 0, "scale": 0.3}, {"frame": 14, "alpha": 1, "scale": 1}])],
                             note="Where the X-ray looks: a blue ring of dots; the picture of the lungs comes up and shows two dark spots."))

# ---------------------------------------------------------------- patient
add("ZL030_eyeArea", container([shape([{"ellipse": [0, 0, 14, 16], "fill": "#ffffff", "stroke": "#5d4037", "strokeWidth": 2}])],
                               [shape([{"circle": [0, 0, 7], "fill": "#3e2723"}, {"circle": [-2.5, -2.5, 2.2], "fill": "#ffffff"}],
                                      name="eye")],
                               note="One eye: the white and its pupil \"eye\", which the level moves."))
add("ZL030_eyes", container([sym("ZL030_eyeArea", name="eye_left", x=-44, y=0), sym("ZL030_eyeArea", name="eye_right", x=0, y=0)],
                            note="The two eyes; the right eye stands at the container's origin."))
PATIENT_SPOTS = [("dirty1_1", "ZL030_spot_fever", 0, -190), ("dirty2_1", "ZL030_spot_drip", -4, -110),
                 ("dirty2_2", "ZL030_spot_sneeze", -52, -118), ("dirty3_1", "ZL030_spot_throat", 0, -82),
                 ("dirty4_1", "ZL030_spot_cough", 44, -86), ("dirty5_1", "ZL030_spot_chest", -44, 20),
                 ("dirty6_1", "ZL030_spot_lungs", 36, 40)]
add("ZL030_RoleMc_Copy31Assets", container(
    [shape([{"roundRect": [-130, 120, 260, 120, 20], "fill": "#90caf9", "stroke": "#42a5f5", "strokeWidth": 3}])],
    [shape([{"path": "M-100 -48 Q0 -66 100 -48 L118 150 L-118 150 Z", "fill": "#aed581", "stroke": "#558b2f", "strokeWidth": 3},
            {"path": "M-30 -56 L0 -30 L30 -56", "stroke": "#558b2f", "strokeWidth": 3},
            {"circle": [0, -10, 4], "fill": "#ffffff"}, {"circle": [0, 20, 4], "fill": "#ffffff"},
            {"circle": [0, 50, 4], "fill": "#ffffff"},
            {"ellipse": [-112, 30, 22, 60], "fill": "#aed581", "stroke": "#558b2f", "strokeWidth": 2},
            {"ellipse": [112, 30, 22, 60], "fill": "#aed581", "stroke": "#558b2f", "strokeWidth": 2},
            {"circle": [-112, 94, 16], "fill": "#ffd9b8", "stroke": "#c98b5e", "strokeWidth": 2},
            {"circle": [112, 94, 16], "fill": "#ffd9b8", "stroke": "#c98b5e", "strokeWidth": 2}])],
    [shape([{"rect": [-16, -76, 32, 26], "fill": "#ffd9b8"},
            {"circle": [-78, -140, 14], "fill": "#ffd9b8", "stroke": "#c98b5e", "strokeWidth": 2},
            {"circle": [78, -140, 14], "fill": "#ffd9b8", "stroke": "#c98b5e", "strokeWidth": 2},
            {"circle": [0, -146, 80], "fill": "#ffd9b8", "stroke": "#c98b5e", "strokeWidth": 2},
            {"path": "M-82 -160 Q-80 -230 0 -230 Q80 -230 82 -160 Q64 -206 0 -206 Q-64 -206 -82 -160 Z", "fill": "#ffb74d"},
            {"ellipse": [-50, -112, 13, 8], "fill": "#ef9a9a", "fillAlpha": 0.8},
            {"ellipse": [50, -112, 13, 8], "fill": "#ef9a9a", "fillAlpha": 0.8},
            {"ellipse": [0, -126, 9, 7], "fill": "#ef9a9a"}])],
    [sym("ZL030_eyes", name="eyesMc", x=22, y=-152)],
    [sym(s, name=n, x=x, y=y) for n, s, x, y in PATIENT_SPOTS],
    note="The patient, a boy with a bad cough; the origin is his middle."))

add("ZL030_bg_Copy31Assets", container([shape([
    {"rect": [0, 0, 375, 512], "fill": "#e8f5e9"}, {"rect": [0, 0, 375, 12], "fill": "#a5d6a7"},
    {"rect": [0, 380, 375, 132], "fill": "#d7ccc8"}, {"rect": [0, 374, 375, 8], "fill": "#a1887f"},
    {"roundRect": [140, 20, 96, 30, 8], "fill": "#ffffff", "stroke": "#81c784", "strokeWidth": 3},
    {"path": "M150 35 L168 35 L174 26 L180 44 L186 35 L226 35", "stroke": "#e53935", "strokeWidth": 3},
    {"circle": [40, 300, 18], "fill": "#c8e6c9"}, {"circle": [335, 320, 24], "fill": "#c8e6c9"}])],
    note="The ward: a green wall with a heartbeat sign, and the floor."))

# ---------------------------------------------------------------- home bar, record icon and panel, doctor
add("ZL030_homeBtn", container([shape([{"circle": [0, 0, 25], "fill": "#42a5f5", "stroke": "#ffffff", "strokeWidth": 3},
                                        {"polygon": [-13, 0, 0, -12, 13, 0], "fill": "#ffffff"},
                                        {"rect": [-9, -1, 18, 12], "fill": "#ffffff"}, {"rect": [-3, 4, 6, 7], "fill": "#42a5f5"}])],
                               note="Home: a house on a blue button, centred on its origin."))
add("ZL030_AssetsBtn_Copy31Assets", container(
    [shape([{"roundRect": [W - 66, 4, 62, 120, 14], "fill": "#ffffff", "fillAlpha": 0.6}], name="AssetsBtnBar")],
    [sym("ZL030_homeBtn", name="HomeBtn", x=W - 34, y=34)],
    note="The home bar, top right."))
add("ZL030_recordIcon_Copy31Assets", container([shape([
    {"roundRect": [-20, -23, 40, 46, 6], "fill": "#ffcc80", "stroke": "#e65100", "strokeWidth": 3},
    {"rect": [-14, -16, 28, 34], "fill": "#ffffff"}, {"rect": [-8, -27, 16, 8], "fill": "#8d6e63"},
    {"path": "M-10 -8 L-6 -4 L0 -12 M-10 4 L-6 8 L0 0", "stroke": "#43a047", "strokeWidth": 2.5},
    {"path": "M3 -8 L10 -8 M3 4 L10 4 M-10 13 L10 13", "stroke": "#90a4ae", "strokeWidth": 2.5}])],
    note="The record icon: a clipboard with ticks, centred on its origin."))
RECORD_ICONS = ["ZL030_art_icepack", "ZL030_art_tissue", "ZL030_art_torch", "ZL030_art_syrup", "ZL030_art_stethoscope",
                "ZL030_art_xray", "ZL030_art_lens", "ZL030_art_clamp", "ZL030_art_sponge", "ZL030_art_cream",
                "ZL030_art_lamp", "ZL030_art_spray"]
for i, picture in enumerate(RECORD_ICONS, start=1):
    add(f"ZL030_record_{i}", clip(2,
                                  [shape([{"roundRect": [-30, -30, 60, 60, 10], "fill": "#fff8e1", "stroke": "#bcaaa4", "strokeWidth": 3}])],
                                  [sym(picture, scale=0.85)],
                                  [shape([{"circle": [18, 18, 13], "fill": "#43a047", "stroke": "#ffffff", "strokeWidth": 2},
                                          {"path": "M11 18 L16 23 L25 12", "stroke": "#ffffff", "strokeWidth": 3.5}], frames=[2, 2])],
                                  actions={"1": "stop", "2": "stop"},
                                  note=f"Record {i}: the step's tool; frame 2 ticks it."))
add("ZL030_recordPanel_Copy31Assets", container(
    [shape([{"roundRect": [-150, -190, 300, 380, 24], "fill": "#000000", "fillAlpha": 0.2},
            {"roundRect": [-154, -196, 300, 380, 24], "fill": "#fffaf0", "stroke": "#8d6e63", "strokeWidth": 4}]),
     text("My check-up", 22, "#5d4037", x=-150, y=-186, box=[292, 30])],
    [sym(f"ZL030_record_{i}", name=f"record_{i}", x=-104 + ((i - 1) % 3) * 100, y=-118 + ((i - 1) // 3) * 78)
     for i in range(1, 13)],
    [sym("ZL030_closeBtn", name="closeBtn", x=130, y=-180)],
    note="The record panel: twelve steps, each ticked when done."))

add("ZL030_okBtn", container([shape([{"roundRect": [-36, -18, 72, 36, 18], "fill": "#66bb6a", "stroke": "#ffffff", "strokeWidth": 3}]),
                              text("OK", 18, x=-36, y=-12, box=[72, 24])],
                             note="OK, centred on its origin."))
add("ZL030_doctorWords", clip(2,
                              [text("Cough, cough! Let's help his lungs and throat feel better!", 15, "#37474f", x=0, y=0,
                                    box=[190, 80], frames=[1, 1]),
                               text("All better! He can breathe freely again. Well done!", 15, "#37474f", x=0, y=0,
                                    box=[190, 80], frames=[2, 2])],
                              actions={"1": "stop", "2": "stop"},
                              note="The doctor's sentence: frame 1 at the start, frame 2 at the end."))
add("ZL030_dialogBox", container(
    [shape([{"roundRect": [0, 0, 214, 146, 18], "fill": "#ffffff", "stroke": "#4db6ac", "strokeWidth": 4},
            {"polygon": [0, 90, -18, 110, 12, 110], "fill": "#ffffff"}])],
    [sym("ZL030_doctorWords", name="juMc", x=12, y=12)],
    [sym("ZL030_okBtn", name="okBtn", x=160, y=118)],
    note="The doctor's speech box with its sentence and OK."))
add("ZL030_doctor_Copy31Assets", container(
    [shape([{"path": "M10 150 Q70 118 130 150 L140 340 L0 340 Z", "fill": "#ffffff", "stroke": "#90a4ae", "strokeWidth": 3},
            {"path": "M50 130 L70 175 L90 130", "fill": "#4db6ac"},
            {"path": "M48 150 Q40 210 70 220 Q100 210 92 150", "stroke": "#455a64", "strokeWidth": 4},
            {"circle": [70, 222, 7], "fill": "#90a4ae", "stroke": "#455a64", "strokeWidth": 2},
            {"rect": [58, 110, 24, 24], "fill": "#ffd9b8"},
            {"circle": [70, 76, 48], "fill": "#ffd9b8", "stroke": "#c98b5e", "strokeWidth": 2},
            {"path": "M22 70 Q24 24 70 24 Q116 24 118 70 Q104 44 70 44 Q36 44 22 70 Z", "fill": "#5d4037"},
            {"roundRect": [44, 20, 52, 14, 6], "fill": "#ffffff", "stroke": "#90a4ae", "strokeWidth": 2},
            {"rect": [66, 22, 8, 10], "fill": "#e53935"}, {"rect": [65, 23, 10, 8], "fill": "#e53935"},
            {"circle": [54, 76, 5], "fill": "#3e2723"}, {"circle": [86, 76, 5], "fill": "#3e2723"},
            {"path": "M54 96 Q70 108 86 96", "stroke": "#8d4a2f", "strokeWidth": 3}])],
    [sym("ZL030_dialogBox", name="dialogBox", x=150, y=0)],
    note="The doctor, drawn right of and below the origin, with the speech box at the top right."))

# ---------------------------------------------------------------- patient strip
def toolbar(name, slots, note):
    return add(name, container([shape([{"roundRect": [0, 0, 375, 95, 16], "fill": "#b2dfdb", "stroke": "#00897b", "strokeWidth": 3},
                                       {"rect": [0, 86, 375, 9], "fill": "#00897b", "fillAlpha": 0.35}] +
                                      [{"circle": [x, 50, 36], "fill": "#e0f2f1"} for x in slots])], note=note))


toolbar("ZL030_toolbar", [80, 187, 295], "The plank behind the tools, with the alternatives' three places.")
toolbar("ZL030_toolbar_pairs", [130, 250], "The clearing panel's plank: two places, for a tool and the gated tool beside it.")
else_tool("ZL030_etool_icepack", "ZL030_art_icepack", "First alternative: an ice pack.")
else_tool("ZL030_etool_towel", "ZL030_art_towel", "Second alternative: a cold towel.")
else_tool("ZL030_etool_patch", "ZL030_art_patch", "Third alternative: a cooling patch, with the advert badge.", badge=True)
tool("ZL030_tool_tissue", "ZL030_art_tissue", "Tool 2: tissues for the nose and the sneeze.")
tool("ZL030_tool_torch", "ZL030_art_torch", "Tool 3: the torch that looks into the throat; with the advert badge.", badge=True)
tool("ZL030_tool_syrup", "ZL030_art_syrup", "Tool 4: cough syrup.")
tool("ZL030_tool_stethoscope", "ZL030_art_stethoscope", "Tool 5: the stethoscope; with the advert badge.", badge=True)
tool("ZL030_tool_xray", "ZL030_art_xray", "Tool 6: the X-ray viewer.")
add("ZL030_tool_Copy31Assets", container(
    [sym("ZL030_toolbar", name="ToolBar")],
    [sym("ZL030_etool_icepack", name="elseTool_1", x=80, y=50), sym("ZL030_etool_towel", name="elseTool_2", x=187, y=50),
     sym("ZL030_etool_patch", name="elseTool_3", x=295, y=50)] +
    [sym(s, name=f"tool{n}", x=187, y=50) for n, s in
     [(2, "ZL030_tool_tissue"), (3, "ZL030_tool_torch"), (4, "ZL030_tool_syrup"), (5, "ZL030_tool_stethoscope"), (6, "ZL030_tool_xray")]],
    note="The patient's strip: the three alternatives, then one tool at a time in the middle."))


# ---------------------------------------------------------------- airway panel
def intro_clip(name, prims, frames, note, keys):
    return add(name, clip(frames, [shape(prims, keys=keys)], actions={"1": "stop", str(frames): "stop"}, note=note))


intro_clip("ZL030_airway_light", [{"circle": [0, 0, 60], "fill": "#fffde7", "fillAlpha": 0.8}, sparkle(30)], 24,
           "The torch light that opens the close-up: it grows and fades.",
           [{"frame": 1, "scale": 0.2, "alpha": 1}, {"frame": 14, "scale": 1.6, "alpha": 0.9}, {"frame": 24, "scale": 2.4, "alpha": 0}])
intro_clip("ZL030_airway_ahh", [{"roundRect": [-50, -22, 100, 44, 20], "fill": "#ffffff", "stroke": "#e57373", "strokeWidth": 3}], 24,
           "A speech bubble during the close-up's start.",
           [{"frame": 1, "scale": 0.2, "alpha": 0}, {"frame": 8, "scale": 1, "alpha": 1}, {"frame": 20, "alpha": 1},
            {"frame": 24, "alpha": 0}])
add("ZL030_airway_breath", clip(30, [shape([{"circle": [0, 0, 5], "fill": "#ffffff", "fillAlpha": 0.7},
                                             {"circle": [14, 20, 4], "fill": "#ffffff", "fillAlpha": 0.6},
                                             {"circle": [-12, 36, 3], "fill": "#ffffff", "fillAlpha": 0.5}],
                                            keys=[{"frame": 1, "y": 60, "alpha": 0}, {"frame": 10, "alpha": 1}, {"frame": 30, "y": -80, "alpha": 0}])],
                                actions={},
                                note="Air going in and out of the airway, round and round."))
fading_spot("ZL030_spot_mucus", MUCUS, "A lump of mucus stuck in the airway, sucked away.", frames=16)
add("ZL030_airwayBox", container(
    # Nothing may reach past the 375 x 512 background, strokes included: the panel is fitted to
    # the box's bounds and would leave the scene showing at the edges. The walls are drawn apart
    # from the tube and stop half a stroke short of the top and bottom.
    [shape([{"rect": [0, 0, 375, 512], "fill": "#fce4ec"},
            {"path": "M110 0 Q90 260 150 512 L225 512 Q285 260 265 0 Z", "fill": "#f48fb1"},
            {"path": "M110 2 Q90 260 150 510", "stroke": "#c2185b", "strokeWidth": 4},
            {"path": "M265 2 Q285 260 225 510", "stroke": "#c2185b", "strokeWidth": 4},
            {"path": "M140 0 Q125 260 170 512 L205 512 Q250 260 235 0 Z", "fill": "#f06292"},
            {"path": "M120 80 Q187 96 255 80 M112 170 Q187 186 262 170 M118 260 Q187 276 258 260 M130 350 Q187 366 246 350",
             "stroke": "#ad1457", "strokeWidth": 3, "strokeAlpha": 0.5}])],
    [sym("ZL030_airway_breath", name="AnimationMc", x=187, y=300, input=False)],
    [sym("ZL030_airwayDirty", name="dirtyMc")],
    [sym("ZL030_airway_light", name="DH_1", x=187, y=220), sym("ZL030_airway_ahh", name="DH_2", x=187, y=70)],
    note="The close-up of the airway: a pink tube with rings."))
add("ZL030_airwayDirty", container([sym("ZL030_spot_mucus", name="dirty1_1", x=175, y=130),
                                    sym("ZL030_spot_mucus", name="dirty1_2", x=205, y=240, scale=1.2),
                                    sym("ZL030_spot_mucus", name="dirty1_3", x=180, y=330, scale=1.1)],
                                   note="The spots of the close-up."))
tool("ZL030_tool_suction", "ZL030_art_suction", "The airway's tool: a suction tube.")
add("ZL030_AirwayPanel_Copy31Assets", container(
    [sym("ZL030_airwayBox", name="BoxMc")],
    [shape([{"roundRect": [W / 2 - 50, 420, 100, 82, 18], "fill": "#ffffff", "fillAlpha": 0.75}]),
     sym("ZL030_tool_suction", name="tool1", x=W / 2, y=460), sym("ZL030_closeBtn", name="closeBtn", x=W - 34, y=34)],
    note="The airway panel."))


# ---------------------------------------------------------------- lung panel and giblets pop-up
add("ZL030_lungs_breathe", clip(40, [shape([{"ellipse": [-62, 20, 54, 100], "fill": "#f8bbd0", "fillAlpha": 0.5},
                                            {"ellipse": [62, 20, 54, 100], "fill": "#f8bbd0", "fillAlpha": 0.5}],
                                           keys=[{"frame": 1, "scale": 0.94}, {"frame": 20, "scale": 1.04}, {"frame": 40, "scale": 0.94}])],
                                actions={},
                                note="The lungs breathing, round and round."))
add("ZL030_spot_lump", clip(1, [shape([{"ellipse": [0, 0, 26, 20], "fill": "#6d4c41", "stroke": "#3e2723", "strokeWidth": 3},
                                       {"circle": [-8, -4, 4], "fill": "#a1887f"}, {"circle": [8, 6, 3], "fill": "#a1887f"},
                                       {"circle": [0, 0, 32], "stroke": "#ffeb3b", "strokeWidth": 2, "strokeAlpha": 0.8}])],
                            note="A dark lump in the lung that needs a close look."))
fading_spot("ZL030_spot_smoke", [{"circle": [0, 0, 16], "fill": "#78909c", "fillAlpha": 0.8},
                                 {"circle": [16, -6, 12], "fill": "#90a4ae", "fillAlpha": 0.8},
                                 {"circle": [-14, 8, 11], "fill": "#90a4ae", "fillAlpha": 0.8}],
            "A grey patch of dust in the lung, cleared by the medicine.", frames=20, cleaner="sparkle")
add("ZL030_lungDirty", container(
    [shape([{"roundRect": [0, 0, 320, 300, 30], "fill": "#ffffff", "stroke": "#f48fb1", "strokeWidth": 4},
            {"rect": [154, 20, 12, 70], "fill": "#f06292"},
            {"path": "M160 88 L110 120 M160 88 L210 120", "stroke": "#f06292", "strokeWidth": 10},
            {"ellipse": [98, 170, 62, 110], "fill": "#f48fb1", "stroke": "#c2185b", "strokeWidth": 4},
            {"ellipse": [222, 170, 62, 110], "fill": "#f48fb1", "stroke": "#c2185b", "strokeWidth": 4}])],
    [sym("ZL030_lungs_breathe", name="feiMc", x=160, y=150)],
    [sym("ZL030_spot_lump", name="dirty1_1", x=96, y=170), sym("ZL030_spot_smoke", name="dirty2_1", x=224, y=200)],
    note="The lungs picture: the lump of step 1 on the left, the dust of step 2 on the right."))
add("ZL030_lung_bubbles", clip(36, [shape([{"circle": [0, 0, 6], "fill": "#ffffff", "fillAlpha": 0.6, "stroke": "#f48fb1"},
                                           {"circle": [40, 30, 4], "fill": "#ffffff", "fillAlpha": 0.6, "stroke": "#f48fb1"},
                                           {"circle": [280, 10, 5], "fill": "#ffffff", "fillAlpha": 0.6, "stroke": "#f48fb1"}],
                                          keys=[{"frame": 1, "y": 60, "alpha": 0}, {"frame": 12, "alpha": 1}, {"frame": 36, "y": -40, "alpha": 0}])],
                               actions={},
                               note="Little bubbles rising over the lungs."))
else_tool("ZL030_etool_lens", "ZL030_art_lens", "Lung panel, first alternative: a magnifying glass.")
else_tool("ZL030_etool_scanner", "ZL030_art_scanner", "Lung panel, second alternative: a scanner.")
else_tool("ZL030_etool_probe", "ZL030_art_probe", "Lung panel, third alternative: a probe, with the advert badge.", badge=True)
tool("ZL030_tool_medicine", "ZL030_art_medicine", "Lung panel, tool 2: medicine for the dust.")
add("ZL030_lungStrip", container(
    [sym("ZL030_toolbar", name="ToolBar")],
    [sym("ZL030_etool_lens", name="elseTool_1", x=80, y=50), sym("ZL030_etool_scanner", name="elseTool_2", x=187, y=50),
     sym("ZL030_etool_probe", name="elseTool_3", x=295, y=50), sym("ZL030_tool_medicine", name="tool2", x=187, y=50)],
    note="The lung panel's strip."))
add("ZL030_lungPanel_Copy31Assets", container(
    [shape([{"rect": [0, 0, W, H], "fill": "#fff0f5"}])],
    [sym("ZL030_lungDirty", name="dirtyMc", input=False)],
    [sym("ZL030_lung_bubbles", name="AnimationMc", x=40, y=200, input=False)],
    [sym("ZL030_lungStrip", name="toolMc", y=H - 95)],
    note="The lung panel."))
fading_spot("ZL030_spot_gerblob", germ("#9ccc65", "#33691e", 15), "A germ inside the lump, sprayed away.", frames=16,
            cleaner="sparkle")
tool("ZL030_tool_cotton", "ZL030_art_cotton", "The pop-up's tool: a cotton bud with medicine.")
add("ZL030_GibletsPanel_Copy31Assets", container(
    [shape([{"roundRect": [-150, -150, 300, 300, 24], "fill": "#fff8e1", "stroke": "#8d6e63", "strokeWidth": 4},
            {"ellipse": [0, -20, 110, 90], "fill": "#8d6e63", "stroke": "#4e342e", "strokeWidth": 4},
            {"ellipse": [0, -20, 90, 70], "fill": "#a1887f"}])],
    [sym("ZL030_gibletsDirty", name="dirtyMc")],
    [shape([{"roundRect": [-40, 86, 80, 60, 14], "fill": "#ffffff", "fillAlpha": 0.7}]),
     sym("ZL030_tool_cotton", name="tool1", x=0, y=114), sym("ZL030_closeBtn", name="closeBtn", x=124, y=-124)],
    note="The giblets pop-up: a close-up of the lump with germs in it."))
add("ZL030_gibletsDirty", container([sym("ZL030_spot_gerblob", name="dirty1_1", x=-50, y=-40),
                                     sym("ZL030_spot_gerblob", name="dirty1_2", x=40, y=-60),
                                     sym("ZL030_spot_gerblob", name="dirty1_3", x=10, y=20)],
                                    note="The germs of the lump."))


# ---------------------------------------------------------------- clearing panel
def piece(name, prims, note):
    return add(name, container([shape(prims)], note=note))


PIECES = [[{"ellipse": [0, 0, 10, 7], "fill": "#ffb74d", "stroke": "#e65100", "strokeWidth": 2}],
          [{"polygon": [-9, 6, 0, -9, 9, 6], "fill": "#aed581", "stroke": "#33691e", "strokeWidth": 2}],
          [{"rect": [-8, -8, 16, 16], "fill": "#ce93d8", "stroke": "#6a1b9a", "strokeWidth": 2}],
          [{"circle": [0, 0, 9], "fill": "#ef9a9a", "stroke": "#b71c1c", "strokeWidth": 2}]]
for i, prims in enumerate(PIECES, start=1):
    piece(f"ZL030_piece_{i}", prims, f"A bit of food stuck in the airway ({i}).")
add("ZL030_spot_layer", clip(18, [shape([{"ellipse": [0, 0, 40, 18], "fill": "#fff176", "stroke": "#f9a825", "strokeWidth": 2},
                                          {"circle": [-16, -2, 4], "fill": "#fbc02d"}, {"circle": [12, 4, 5], "fill": "#fbc02d"}],
                                         frames=[1, 17], keys=[{"frame": 1, "hold": True}, {"frame": 2, "alpha": 1},
                                                               {"frame": 17, "alpha": 0, "scaleX": 0.2}])],
                             [shape([sparkle(10)], frames=[18, 18])],
                             note="A yellow layer of mucus, sponged away."))
add("ZL030_spot_sore", clip(18, [shape([{"ellipse": [0, 0, 30, 14], "fill": "#e57373", "stroke": "#c62828", "strokeWidth": 2},
                                         {"path": "M-16 0 L16 0", "stroke": "#c62828", "strokeWidth": 2}],
                                        frames=[1, 17], keys=[{"frame": 1, "hold": True}, {"frame": 2, "alpha": 1},
                                                              {"frame": 17, "alpha": 0, "scale": 0.4}])],
                            [shape([{"ellipse": [0, 0, 26, 10], "fill": "#a5d6a7", "fillAlpha": 0.8}], frames=[4, 18],
                                   keys=[{"frame": 4, "alpha": 0}, {"frame": 12, "alpha": 1}, {"frame": 18, "alpha": 0.4}])],
                            note="A sore red patch under the mucus; the cream soothes it green."))
add("ZL030_spot_cave", clip(16, [shape([{"ellipse": [0, 0, 26, 16], "fill": "#37474f", "stroke": "#263238", "strokeWidth": 3},
                                         {"circle": [-8, -2, 3], "fill": "#ffeb3b"}, {"circle": [6, -2, 3], "fill": "#ffeb3b"}])],
                            [shape([{"polygon": [-10, -60, 10, -60, 30, 0, -30, 0], "fill": "#fff59d", "fillAlpha": 0.7}],
                                   frames=[2, 16], keys=[{"frame": 2, "alpha": 0}, {"frame": 10, "alpha": 1}, {"frame": 16, "alpha": 0.3}])],
                            note="A dark hole with two eyes in it: something hides there; the lamp shines in."))
add("ZL030_germ_wiggle", clip(12, [shape(germ("#7e57c2", "#311b92", 12),
                                         keys=[{"frame": 1, "rotation": -10}, {"frame": 6, "rotation": 10}, {"frame": 12, "rotation": -10}])],
                              actions={},
                              note="A germ that wiggles."))
add("ZL030_spot_germ", clip(16, [sym("ZL030_germ_wiggle", name="DHMC", frames=[1, 15])],
                            [shape([{"circle": [0, 0, 20], "fill": "#b2ebf2", "fillAlpha": 0.6}], frames=[2, 15],
                                   keys=[{"frame": 2, "scale": 0.3}, {"frame": 15, "scale": 1.6, "alpha": 0}])],
                            [shape([sparkle(10)], frames=[16, 16])],
                            note="A purple germ; sprayed, it is covered in a cloud and gone at the last frame."))
add("ZL030_spot_ring2", clip(2, [shape([{"circle": [0, 0, 46], "stroke": "#ff7043", "strokeWidth": 3, "strokeAlpha": 0.8},
                                         {"circle": [0, 0, 40], "fill": "#ff7043", "fillAlpha": 0.08}], frames=[1, 1])],
                             actions={"1": "stop", "2": "stop"},
                             note="A two-frame spot: an orange ring round the bits on frame 1, nothing on frame 2."))
add("ZL030_spot_ring3", clip(2, [shape([{"circle": [0, 0, 56], "stroke": "#ab47bc", "strokeWidth": 3, "strokeAlpha": 0.8},
                                         {"circle": [0, 0, 50], "fill": "#ab47bc", "fillAlpha": 0.08}], frames=[1, 1])],
                             actions={"1": "stop", "2": "stop"},
                             note="A two-frame spot: a purple ring round the germs on frame 1, nothing on frame 2."))
add("ZL030_whoosh", clip(20, [shape([{"path": "M-40 0 Q0 -30 40 0 Q0 30 -40 0 Z", "fill": "#ffccbc", "fillAlpha": 0.8},
                                     {"circle": [0, 0, 10], "fill": "#ffffff"}],
                                    keys=[{"frame": 1, "scale": 0.2, "alpha": 0}, {"frame": 2, "alpha": 1}, {"frame": 10, "scale": 1.3, "rotation": 180},
                                          {"frame": 20, "scale": 0.1, "rotation": 360, "alpha": 0}])],
                         actions={"1": "stop", "20": "stop"},
                         note="The vacuum's whirl that sucks every bit away."))
add("ZL030_notes", clip(24, [shape([{"circle": [-20, 10, 6], "fill": "#ab47bc"}, {"rect": [-16, -14, 3, 24], "fill": "#ab47bc"},
                                    {"circle": [18, 0, 6], "fill": "#7e57c2"}, {"rect": [22, -24, 3, 24], "fill": "#7e57c2"}],
                                   keys=[{"frame": 1, "scale": 0.2, "alpha": 0}, {"frame": 2, "alpha": 1}, {"frame": 12, "scale": 1.6},
                                         {"frame": 24, "scale": 2.2, "alpha": 0, "y": -30}])],
                        actions={"1": "stop", "24": "stop"},
                        note="Music notes that sing the germs away."))
PIECE_AT = [(60, 70), (96, 96), (70, 124), (110, 62)]
GERM_AT = [(210, 200), (250, 240), (196, 252)]
add("ZL030_withDirty", container(
    [shape([{"roundRect": [0, 0, 300, 330, 30], "fill": "#fffde7", "stroke": "#f48fb1", "strokeWidth": 4},
            {"rect": [140, 0, 20, 120], "fill": "#f48fb1"},
            {"path": "M150 118 Q90 150 80 300 M150 118 Q210 150 230 300", "stroke": "#f48fb1", "strokeWidth": 22},
            {"path": "M150 118 Q90 150 80 300 M150 118 Q210 150 230 300", "stroke": "#fce4ec", "strokeWidth": 12}])],
    [sym(f"ZL030_piece_{i}", name=f"dx9_{i}", x=x, y=y) for i, (x, y) in enumerate(PIECE_AT, start=1)],
    [sym("ZL030_whoosh", name="dirxt14_1", x=86, y=92), sym("ZL030_notes", name="dirxt15_1", x=220, y=230)],
    [sym("ZL030_spot_layer", name="dirty10_1", x=150, y=150), sym("ZL030_spot_sore", name="dirty11_1", x=150, y=150),
     sym("ZL030_spot_cave", name="dirty12_1", x=86, y=260)] +
    [sym("ZL030_spot_germ", name=f"dirty13_{i}", x=x, y=y) for i, (x, y) in enumerate(GERM_AT, start=1)] +
    [sym("ZL030_spot_ring2", name="dirty14_1", x=86, y=92), sym("ZL030_spot_ring3", name="dirty15_1", x=220, y=230)],
    note="The airway to clear: bits of food at the top left, mucus in the middle, a hole at the bottom left and germs on the right."))
add("ZL030_bin", container(
    [shape([{"polygon": [10, 20, 110, 20, 100, 130, 20, 130], "fill": "#4db6ac", "stroke": "#00695c", "strokeWidth": 4},
            {"rect": [0, 8, 120, 14], "fill": "#00695c"}, {"path": "M40 40 L40 116 M60 40 L60 116 M80 40 L80 116",
                                                            "stroke": "#00695c", "strokeWidth": 3, "strokeAlpha": 0.5}])],
    [sym(f"ZL030_piece_{i}", name=f"lj_{i}", x=36 + (i - 1) * 16, y=14 + (i % 2) * 6, visible=False) for i in range(1, 5)],
    [shape([{"rect": [0, 0, 120, 60], "fill": "#ff0000", "fillAlpha": 0}], name="hitMc")],
    note="The bin the tweezers drop the bits into."))
add("ZL030_tool_clamp", clip(4,
                             [shape([{"circle": [0, 0, 34], "fill": "#ffffff", "fillAlpha": 0.55}], frames=[1, 1])],
                             [sym("ZL030_art_clamp", keys=[{"frame": 1, "hold": True}, {"frame": 2, "scale": 1.2}])],
                             [sym("ZL030_piece_3", frames=[3, 3], y=20), sym("ZL030_piece_1", frames=[4, 4], y=20)],
                             [shape([{"rect": [-14, -6, 28, 36], "fill": "#ff0000", "fillAlpha": 0}], name="hitMc")],
                             actions={"1": "stop", "2": "stop", "3": "stop", "4": "stop"},
                             note="The tweezers: 1 at rest, 2 held, 3 and 4 holding a bit."))
tool("ZL030_tool_sponge", "ZL030_art_sponge", "Clearing tool 10: a sponge, with the advert badge.", badge=True)
tool("ZL030_tool_cream", "ZL030_art_cream", "Clearing tool 11: soothing cream.")
tool("ZL030_tool_lamp", "ZL030_art_lamp", "Clearing tool 12: a lamp for the dark hole.")
tool("ZL030_tool_spray", "ZL030_art_spray", "Clearing tool 13: the germ spray.")
tool("ZL030_tool_vacuum", "ZL030_art_vacuum", "Clearing tool 14: the vacuum, behind the book game.", mark="ZL030_mark_book")
tool("ZL030_tool_music", "ZL030_art_music", "Clearing tool 15: the song, behind the song game.", mark="ZL030_mark_piano")
add("ZL030_withStrip", container(
    [sym("ZL030_toolbar_pairs", name="ToolBar")],
    [sym("ZL030_tool_clamp", name="tool9", x=130, y=50), sym("ZL030_tool_sponge", name="tool10", x=130, y=50),
     sym("ZL030_tool_cream", name="tool11", x=130, y=50), sym("ZL030_tool_lamp", name="tool12", x=130, y=50),
     sym("ZL030_tool_spray", name="tool13", x=130, y=50), sym("ZL030_tool_vacuum", name="tool14", x=250, y=50),
     sym("ZL030_tool_music", name="tool15", x=250, y=50)],
    note="The clearing panel's strip."))
add("ZL030_WithPanel_Copy31Assets", container(
    [shape([{"rect": [0, 0, W, H], "fill": "#e0f7fa"}])],
    [sym("ZL030_withDirty", name="dirtyMc", input=False)],
    [sym("ZL030_bin", name="LjBox", x=380, y=150)],
    [sym("ZL030_withStrip", name="toolMc", y=H - 95)],
    note="The clearing panel."))


# ---------------------------------------------------------------- monster pop-up
def monster(color, dark):
    return [{"path": "M-14 12 Q-16 -14 0 -16 Q16 -14 14 12 Z", "fill": color, "stroke": dark, "strokeWidth": 2},
            {"polygon": [-10, -14, -6, -22, -2, -15], "fill": dark}, {"polygon": [10, -14, 6, -22, 2, -15], "fill": dark},
            {"circle": [-5, -5, 3.5], "fill": "#ffffff"}, {"circle": [5, -5, 3.5], "fill": "#ffffff"},
            {"circle": [-5, -5, 1.6], "fill": "#212121"}, {"circle": [5, -5, 1.6], "fill": "#212121"},
            {"path": "M-6 4 L-3 7 L0 4 L3 7 L6 4", "stroke": dark, "strokeWidth": 2}]


MONSTER_AT = [(-80, -40), (-20, -70), (40, -40), (90, -70)]
SLIME_AT = [(-90, 40), (-30, 70), (30, 40), (90, 66)]
for i, (color, dark) in enumerate([("#ef5350", "#b71c1c"), ("#66bb6a", "#1b5e20"), ("#42a5f5", "#0d47a1"), ("#ffca28", "#e65100")],
                                  start=1):
    add(f"ZL030_monster_in_{i}", clip(20, [shape(monster(color, dark),
                                                 keys=[{"frame": 1, "y": 60, "scale": 0.3}, {"frame": 10, "y": -10, "scale": 1.1},
                                                       {"frame": 20, "y": 0, "scale": 1}])],
                                      actions={"1": "stop", "20": "stop"},
                                      note=f"Monster {i} jumps out of the hole."))
    add(f"ZL030_spot_monster_{i}", clip(16, [shape(monster(color, dark), frames=[1, 15],
                                                   keys=[{"frame": 1, "hold": True}, {"frame": 2, "scale": 1},
                                                         {"frame": 15, "scale": 0.2, "alpha": 0, "y": -20}])],
                                        [shape([{"circle": [0, 0, 18], "stroke": "#ef6c00", "strokeWidth": 2}], frames=[2, 15],
                                               keys=[{"frame": 2, "scale": 1.4}, {"frame": 15, "scale": 0.3, "alpha": 0}])],
                                        [shape([sparkle(8)], frames=[16, 16])],
                                        note=f"Monster {i}, caught in the net and gone."))
fading_spot("ZL030_spot_slime", [{"ellipse": [0, 0, 22, 10], "fill": "#9ccc65", "stroke": "#558b2f", "strokeWidth": 2},
                                 {"circle": [-10, -6, 4], "fill": "#9ccc65"}, {"circle": [8, -7, 3], "fill": "#9ccc65"}],
            "A puddle of slime, mopped up.", frames=16)
add("ZL030_stars", clip(30, [shape([sparkle(6)], keys=[{"frame": 1, "alpha": 0.2}, {"frame": 15, "alpha": 1}, {"frame": 30, "alpha": 0.2}])],
                        actions={},
                        note="A twinkling star over the cave, round and round."))
add("ZL030_monsterDirty", container(
    [shape([{"ellipse": [0, -40, 130, 60], "fill": "#5d4037"}, {"ellipse": [0, -30, 100, 40], "fill": "#3e2723"},
            {"rect": [-140, 20, 280, 80], "fill": "#a1887f"}])],
    [sym(f"ZL030_spot_slime", name=f"dirty2_{i}$1", x=x, y=y) for i, (x, y) in enumerate(SLIME_AT, start=1)],
    [sym(f"ZL030_monster_in_{i}", name=f"DH_{i}", x=x, y=y) for i, (x, y) in enumerate(MONSTER_AT, start=1)],
    [sym(f"ZL030_spot_monster_{i}", name=f"dirty1_{i}$1", x=x, y=y) for i, (x, y) in enumerate(MONSTER_AT, start=1)],
    note="The monsters' cave: four monsters come out of the hole, four puddles of slime on the floor."))
tool("ZL030_tool_net", "ZL030_art_net", "Monster tool 1: a net, with the advert badge.", badge=True)
tool("ZL030_tool_mop", "ZL030_art_mop", "Monster tool 2: a mop.")
add("ZL030_MonsterPanel_Copy31Assets", container(
    [shape([{"roundRect": [-165, -150, 330, 320, 24], "fill": "#efebe9", "stroke": "#6d4c41", "strokeWidth": 4}])],
    [sym("ZL030_stars", name="DON_1", x=-120, y=-120)],
    [sym("ZL030_monsterDirty", name="dirtyMc")],
    [sym("ZL030_tool_net", name="tool1", x=-60, y=136), sym("ZL030_tool_mop", name="tool2", x=60, y=136),
     sym("ZL030_closeBtn", name="closeBtn", x=140, y=-126)],
    note="The monster pop-up."))

LIB = {
    "_about": "Level ZL03: a boy with a bad cough; his airway, lungs and a cave of little monsters. "
              "Made by tools/make_art_zl03.py; sounds: tools/make_sounds_zl03.sh.",
    "module": "ZL03",
    "document": "ZL030Copy31",
    "sounds": {
        "ZL030Copy31_sound_bg": "sounds/music.ogg",
        "ZL030_enter_guo_fx": "sounds/enter_guo.wav",
        "ZL030_sound_drink_fx": "sounds/drink.wav",
        "ZL030_fx_nice": "sounds/nice.wav",
        "ZL030_somthing_enter_fx": "sounds/enter.wav",
        "ZL030_sound_Panel_enter_fx": "sounds/panel_down.wav",
        "ZL030_sound_Panel_Up_fx": "sounds/panel_up.wav",
        "ZL030_child_fantastic": "sounds/fantastic.wav",
        "ZL030_child_goodjob": "sounds/goodjob.wav",
        "ZL030_child_Great": "sounds/great.wav",
    },
    "symbols": SYMBOLS,
}

path = os.path.join(ROOT, "assets", "ZL03", "library.json")
os.makedirs(os.path.dirname(path), exist_ok=True)
with open(path, "w", encoding="utf-8") as f:
    f.write(json.dumps(LIB, indent=1, ensure_ascii=False) + "\n")
with open(os.path.join(ROOT, "assets", "ZL03", "pack"), "w", encoding="utf-8") as f:
    f.write("ZL03.swf\n")
print(path, len(SYMBOLS), "symbols")
