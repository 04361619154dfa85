#!/usr/bin/env python3
"""Writes the mini-games' art: assets/XY001, assets/XY002 and assets/XY004 (library.json and the
SVG pictures). A maintainer tool, not part of the build: run it after changing the art and commit
the files. The song clips are laid out from the same note tables the song game plays."""
import json
import os

from art_common import container, icon_close, icon_home, round_button, shape, still_clip, text

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
W, H = 375, 512
FPS = 30


def write(folder, name, text):
    path = os.path.join(ROOT, "assets", folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_library(folder, lib):
    write(folder, "library.json", json.dumps(lib, indent=1, ensure_ascii=False) + "\n")


def icon_play():
    return [{"polygon": [-9, -15, 16, 0, -9, 15], "fill": "#ffffff"}]


def icon_retry():
    return [{"path": "M0 -15 C-9 -15 -15 -8 -15 0 C-15 9 -8 15 0 15 C8 15 14 10 15 3 L8 3 C7 6 4 8 0 8 "
                     "C-5 8 -8 4 -8 0 C-8 -5 -4 -8 0 -8 L0 -2 L11 -11.5 L0 -21 Z", "fill": "#ffffff"}]


def icon_check():
    return [{"polygon": [-15, 0, -9, -6, -3, 1, 10, -13, 16, -7, -3, 13], "fill": "#ffffff"}]


def panel(w, h, fill="#fffaf0", stroke="#8d6e63"):
    return shape([{"roundRect": [-w / 2 + 4, -h / 2 + 6, w, h, 24], "fill": "#000000", "fillAlpha": 0.25},
                  {"roundRect": [-w / 2, -h / 2, w, h, 24], "fill": fill, "stroke": stroke, "strokeWidth": 4}])


def clock_face(x, y, r=26):
    return shape([{"circle": [x, y, r], "fill": "#ffffff", "stroke": "#37474f", "strokeWidth": 4},
                  {"rect": [x - 2, y - r + 7, 4, r - 6], "fill": "#37474f"},
                  {"rect": [x, y - 2, r - 9, 4], "fill": "#e53935"}])


STAR_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="120" height="114" viewBox="0 0 120 114">
<path d="M60 4 L75 40 L114 43 L84 68 L93 107 L60 86 L27 107 L36 68 L6 43 L45 40 Z" fill="#ffd54f" stroke="#f9a825"
 stroke-width="5" stroke-linejoin="round"/>
<circle cx="47" cy="56" r="6" fill="#5d4037"/><circle cx="73" cy="56" r="6" fill="#5d4037"/>
<path d="M46 70 Q60 82 74 70" fill="none" stroke="#5d4037" stroke-width="4" stroke-linecap="round"/></svg>
"""

SAD_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="110" height="110" viewBox="0 0 110 110">
<circle cx="55" cy="55" r="50" fill="#90caf9" stroke="#1e88e5" stroke-width="5"/>
<circle cx="38" cy="45" r="7" fill="#263238"/><circle cx="72" cy="45" r="7" fill="#263238"/>
<path d="M34 80 Q55 62 76 80" fill="none" stroke="#263238" stroke-width="5" stroke-linecap="round"/>
<path d="M78 54 Q83 64 78 68 Q73 64 78 54 Z" fill="#e1f5fe"/></svg>
"""


# ---------------------------------------------------------------- XY001: left or right
def basket_svg(fill, dark, pointing_left):
    arrow = "M30 50 L55 30 L55 42 L80 42 L80 58 L55 58 L55 70 Z" if pointing_left else \
        "M80 50 L55 30 L55 42 L30 42 L30 58 L55 58 L55 70 Z"
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="110" height="100" viewBox="0 0 110 100">
<path d="M8 20 L102 20 L92 96 L18 96 Z" fill="{fill}" stroke="{dark}" stroke-width="5" stroke-linejoin="round"/>
<path d="M14 40 L96 40 M16 60 L94 60 M18 80 L92 80" stroke="{dark}" stroke-width="3" opacity="0.45"/>
<rect x="2" y="10" width="106" height="14" rx="7" fill="{dark}"/>
<path d="{arrow}" fill="#ffffff" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/></svg>
"""


LEFT_FILL, LEFT_DARK = "#42a5f5", "#1565c0"
RIGHT_FILL, RIGHT_DARK = "#ffa726", "#e65100"


def lr_item(fill, dark, left):
    # Drawn from y 0 to 40: the next item covers the top half, so the sign sits in the lower half.
    arrow = [-20, 30, -4, 21, -4, 26, 20, 26, 20, 34, -4, 34, -4, 39] if left else \
        [20, 30, 4, 21, 4, 26, -20, 26, -20, 34, 4, 34, 4, 39]
    body = {"roundRect": [-60, 0, 120, 40, 8], "fill": fill, "stroke": dark, "strokeWidth": 3} if left else \
        {"roundRect": [-60, 0, 120, 40, 20], "fill": fill, "stroke": dark, "strokeWidth": 3}
    dots = [{"circle": [-44, 30, 5], "fill": "#ffffff", "fillAlpha": 0.8}] if left else \
        [{"circle": [44, 30, 5], "fill": "#ffffff", "fillAlpha": 0.8}]
    return container([shape([body, {"polygon": arrow, "fill": "#ffffff"}] + dots)],
                     note=("goes left: blue, square corners, arrow to the left" if left else
                           "goes right: orange, round corners, arrow to the right") + "; origin at the top centre")


def make_xy001():
    write("XY001", "pack", "XY001.swf\n")
    write("XY001", "pictures/basket_left.svg", basket_svg(LEFT_FILL, LEFT_DARK, True))
    write("XY001", "pictures/basket_right.svg", basket_svg(RIGHT_FILL, RIGHT_DARK, False))
    write("XY001", "pictures/star.svg", STAR_SVG)
    write("XY001", "pictures/sad.svg", SAD_SVG)
    arrow_l = [{"polygon": [-22, 0, 2, -20, 2, -8, 20, -8, 20, 8, 2, 8, 2, 20], "fill": "#ffffff"}]
    arrow_r = [{"polygon": [22, 0, -2, -20, -2, -8, -20, -8, -20, 8, -2, 8, -2, 20], "fill": "#ffffff"}]
    symbols = {
        "XY001_LeftRightClick": {
            "_note": "The game screen: the tower stands on the tray in the middle, the baskets and buttons show the sides.",
            "kind": "clip", "frames": 1,
            "layers": [
                {"name": "room", "items": [
                    shape([{"rect": [0, 0, W, H], "fill": "#e3f2fd"}, {"rect": [0, 380, W, 132], "fill": "#c5e1a5"},
                           {"rect": [0, 376, W, 6], "fill": "#9ccc65"}]),
                    {"picture": "pictures/basket_left.svg", "x": 6, "y": 282, "scale": 0.75},
                    {"picture": "pictures/basket_right.svg", "x": 286, "y": 282, "scale": 0.75}]},
                {"name": "tray", "items": [{"symbol": "XY001_tray", "name": "trayMc", "x": 187.5, "y": 330}]},
                {"name": "tower", "items": [{"symbol": "XY001_storage", "name": "StorageMc", "x": 187.5, "y": 330}]},
                {"name": "controls", "items": [
                    {"symbol": "XY001_leftButton", "name": "leftBtn", "x": 90, "y": 446},
                    {"symbol": "XY001_rightButton", "name": "rightBtn", "x": 285, "y": 446},
                    {"symbol": "XY001_countBox", "name": "coundTxtMc", "x": 10, "y": 10},
                    {"symbol": "XY001_timeBox", "name": "timeTxtMc", "x": 10, "y": 56},
                    {"symbol": "XY001_closeButton", "name": "closeBtn", "x": 338, "y": 36}]}]},
        "XY001_storage": container(
            [shape({"rect": [-60, -20, 120, 40], "fill": "#ffffff", "fillAlpha": 0})],
            note="The tower container: the game stacks the items in it; the clear box is the bottom item's place."),
        "XY001_tray": container([shape([{"roundRect": [-80, 20, 160, 14, 7], "fill": "#8d6e63"},
                                        {"rect": [-66, 34, 12, 14], "fill": "#6d4c41"},
                                        {"rect": [54, 34, 12, 14], "fill": "#6d4c41"}])]),
        "XY001_left_mc": lr_item(LEFT_FILL, LEFT_DARK, True),
        "XY001_right_mc": lr_item(RIGHT_FILL, RIGHT_DARK, False),
        "XY001_leftButton": round_button(LEFT_FILL, LEFT_DARK, arrow_l, 44),
        "XY001_rightButton": round_button(RIGHT_FILL, RIGHT_DARK, arrow_r, 44),
        "XY001_closeButton": round_button("#ef5350", "#b71c1c", icon_close(), 24),
        "XY001_countBox": container([shape({"roundRect": [0, 0, 104, 38, 19], "fill": "#ffffff", "stroke": "#1565c0",
                                            "strokeWidth": 3})],
                                    [text("00/40", 20, "#1565c0", 0, 6, [104, 28], name="coundTxt")]),
        "XY001_timeBox": container([shape({"roundRect": [0, 0, 112, 38, 19], "fill": "#ffffff", "stroke": "#e65100",
                                           "strokeWidth": 3}), clock_face(19, 19, 13)],
                                   [text("00:40", 20, "#e65100", 32, 6, [76, 28], name="timeTxt")]),
        "XY001_playButton": round_button("#66bb6a", "#2e7d32", icon_play(), 34),
        "XY001_retryButton": round_button("#ffa726", "#e65100", icon_retry(), 34),
        "XY001_doneButton": round_button("#66bb6a", "#2e7d32", icon_check(), 34),
        "XY001_propmetPanel_leftRight": still_clip(
            [panel(300, 330)],
            [text("Left or right?", 26, "#5d4037", -150, -150, [300, 36]),
             {"symbol": "XY001_left_mc", "x": -75, "y": -90, "scale": 0.8},
             {"symbol": "XY001_right_mc", "x": 75, "y": -90, "scale": 0.8},
             {"symbol": "XY001_leftButton", "x": -75, "y": -10, "scale": 0.6},
             {"symbol": "XY001_rightButton", "x": 75, "y": -10, "scale": 0.6},
             # Three lines under the arrow buttons, clear of the play button below them.
             text("Blue goes left, orange goes right. Sort 40 before the clock runs out!", 15, "#5d4037",
                  -135, 24, [270, 58]),
             clock_face(-100, 120, 20),
             {"symbol": "XY001_playButton", "name": "closeBtn", "x": 30, "y": 120}],
            note="The prompt: what goes where, and the play button."),
        "XY001_fail": still_clip(
            [panel(260, 280)],
            [{"picture": "pictures/sad.svg", "x": -55, "y": -125},
             text("Oops! Try again?", 22, "#1565c0", -130, -5, [260, 32]),
             {"symbol": "XY001_retryButton", "name": "doneBtn", "x": 0, "y": 80}],
            note="Lost: one button, play again."),
        "XY001_success": still_clip(
            [panel(280, 290)],
            [{"picture": "pictures/star.svg", "x": -60, "y": -130},
             text("Great sorting!", 24, "#2e7d32", -140, -5, [280, 34]),
             {"symbol": "XY001_retryButton", "name": "resetBtn", "x": -60, "y": 85},
             {"symbol": "XY001_doneButton", "name": "doneBtn", "x": 60, "y": 85}],
            note="Won: play again, or done."),
    }
    write_library("XY001", {
        "_about": "Left or right: sort the tower's forty items with the two buttons before the clock runs out. "
                  "Made by tools/make_art_minigames.py.",
        "module": "XY001", "document": "XY001",
        "sounds": {"XY001_sound_ao": "sounds/ao.wav", "XY001_sound_peng": "sounds/peng.wav",
                   "XY001_sound_bi": "sounds/bi.wav", "XY001_sound_readygo": "sounds/readygo.wav",
                   "XY001_sound_leftRight_bg": "sounds/leftRight_bg.ogg"},
        "symbols": symbols})


# ---------------------------------------------------------------- XY002: sort the books
BOOK_COLOURS = [("#e53935", "#b71c1c"), ("#fb8c00", "#e65100"), ("#fdd835", "#f9a825"), ("#7cb342", "#33691e"),
                ("#43a047", "#1b5e20"), ("#00897b", "#004d40"), ("#00acc1", "#006064"), ("#1e88e5", "#0d47a1"),
                ("#3949ab", "#1a237e"), ("#8e24aa", "#4a148c"), ("#ec407a", "#ad1457"), ("#8d6e63", "#4e342e")]
BOOK_SIGNS = ["circle", "square", "triangle", "star", "heart", "diamond"]
SLOT_X = [-137.5, -82.5, -27.5, 27.5, 82.5, 137.5]
ROW_Y = [-78, 92]


def sign(kind, y, colour):
    if kind == "circle":
        return {"circle": [0, y, 9], "fill": colour}
    if kind == "square":
        return {"rect": [-8, y - 8, 16, 16], "fill": colour}
    if kind == "triangle":
        return {"polygon": [0, y - 10, 10, y + 8, -10, y + 8], "fill": colour}
    if kind == "star":
        return {"polygon": [0, y - 11, 3, y - 3, 11, y - 3, 5, y + 2, 7, y + 10, 0, y + 5, -7, y + 10, -5, y + 2,
                            -11, y - 3, -3, y - 3], "fill": colour}
    if kind == "heart":
        return {"path": f"M0 {y + 9} C-14 {y} -10 {y - 12} 0 {y - 4} C10 {y - 12} 14 {y} 0 {y + 9} Z", "fill": colour}
    return {"polygon": [0, y - 11, 9, y, 0, y + 11, -9, y], "fill": colour}


def book(k):
    fill, dark = BOOK_COLOURS[k]
    return container(
        [shape([{"roundRect": [-22, -50, 44, 100, 5], "fill": fill, "stroke": dark, "strokeWidth": 3},
                {"rect": [-22, -38, 44, 5], "fill": dark, "fillAlpha": 0.6},
                {"rect": [-22, 33, 44, 5], "fill": dark, "fillAlpha": 0.6},
                {"roundRect": [-17, -28, 34, 30, 6], "fill": "#ffffff", "fillAlpha": 0.9},
                sign(BOOK_SIGNS[k % 6], 20, "#ffffff")])],
        [text(str(k + 1), 18, dark, -17, -27, [34, 26])],
        note=f"Book {k + 1}: its number on the label, its colour and sign match the tag of its place; centred.")


def make_xy002():
    write("XY002", "pack", "XY002.swf\n")
    write("XY002", "pictures/star.svg", STAR_SVG)
    write("XY002", "pictures/window.svg", """<svg xmlns="http://www.w3.org/2000/svg" width="90" height="80" viewBox="0 0 90 80">
<rect x="3" y="3" width="84" height="74" rx="6" fill="#b3e5fc" stroke="#8d6e63" stroke-width="6"/>
<path d="M45 3 L45 77 M3 40 L87 40" stroke="#8d6e63" stroke-width="5"/>
<circle cx="24" cy="22" r="9" fill="#fff59d"/></svg>
""")
    shelf_back = [{"roundRect": [-172, -150, 344, 330, 10], "fill": "#a1887f", "stroke": "#5d4037", "strokeWidth": 5},
                  {"rect": [-162, -140, 324, 310], "fill": "#d7ccc8"}]
    boards, tags, books = [], [], []
    for row, y in enumerate(ROW_Y):
        boards.append({"rect": [-168, y + 50, 336, 14], "fill": "#6d4c41"})
        for col, x in enumerate(SLOT_X):
            k = row * 6 + col
            fill, dark = BOOK_COLOURS[k]
            # The place of book k: a faint outline of the book and a tag on the board below it.
            tags.append(shape([{"roundRect": [x - 24, y - 52, 48, 104, 6], "fill": fill, "fillAlpha": 0.25,
                                "stroke": dark, "strokeWidth": 2, "strokeAlpha": 0.6},
                               {"roundRect": [x - 17, y + 49, 34, 16, 5], "fill": fill, "stroke": "#ffffff",
                                "strokeWidth": 1.5},
                               {"circle": [x - 10, y + 57, 3], "fill": "#ffffff"}]))
            tags.append(text(str(k + 1), 10, "#ffffff", x - 6, y + 49, [22, 14]))
            books.append({"symbol": f"XY002_book_{k + 1}", "name": f"b{k + 1}", "x": x, "y": y})
    symbols = {
        "XY002_sortBook_panel": {
            "_note": "The game screen: the shelf in the middle, the clock and the close button at the top.",
            "kind": "clip", "frames": 1,
            "layers": [
                {"name": "room", "items": [
                    shape([{"rect": [0, 0, W, H], "fill": "#fff3e0"}, {"rect": [0, 450, W, 62], "fill": "#bcaaa4"},
                           {"rect": [0, 446, W, 6], "fill": "#8d6e63"}]),
                    {"picture": "pictures/window.svg", "x": 142, "y": 6, "scale": 0.8},
                    text("Put every book in its place!", 17, "#5d4037", 0, 84, [W, 24])]},
                {"name": "shelf", "items": [{"symbol": "XY002_shelf", "name": "shelfPanel", "x": 187.5, "y": 272}]},
                {"name": "controls", "items": [
                    {"symbol": "XY002_timeBox", "name": "timeTxtMc", "x": 10, "y": 14},
                    {"symbol": "XY002_closeButton", "name": "closeBtn", "x": 338, "y": 38}]}]},
        "XY002_shelf": container([shape(shelf_back + boards)], tags, books,
                                 note="Two boards of six places; each place shows its book's colour, number and tag."),
        "XY002_timeBox": container([shape({"roundRect": [0, 0, 112, 38, 19], "fill": "#ffffff", "stroke": "#6d4c41",
                                           "strokeWidth": 3}), clock_face(19, 19, 13)],
                                   [text("00:40", 20, "#6d4c41", 32, 6, [76, 28], name="timeTxt")]),
        "XY002_closeButton": round_button("#ef5350", "#b71c1c", icon_close(), 24),
        "XY002_playButton": round_button("#66bb6a", "#2e7d32", icon_play(), 34),
        "XY002_retryButton": round_button("#ffa726", "#e65100", icon_retry(), 34),
        "XY002_doneButton": round_button("#66bb6a", "#2e7d32", icon_check(), 34),
        "XY002_propmetPanel_SortBook": still_clip(
            [panel(300, 320)],
            [text("Tidy the shelf!", 26, "#5d4037", -150, -145, [300, 36]),
             {"symbol": "XY002_book_3", "x": -70, "y": -57, "scale": 0.8},
             shape([{"polygon": [-35, -62, -5, -62, -5, -72, 15, -54, -5, -36, -5, -46, -35, -46], "fill": "#8d6e63"},
                    {"roundRect": [28, -82, 48, 104, 6], "fill": BOOK_COLOURS[2][0], "fillAlpha": 0.3,
                     "stroke": BOOK_COLOURS[2][1], "strokeWidth": 2},
                    {"roundRect": [35, 23, 34, 16, 5], "fill": BOOK_COLOURS[2][0]}]),
             text("3", 10, "#ffffff", 41, 23, [22, 14]),
             # Under the picture and its tag, clear of the play button.
             text("Drag each book onto the place with its colour and number.", 15, "#5d4037", -135, 40, [270, 44]),
             clock_face(-100, 118, 20),
             {"symbol": "XY002_playButton", "name": "closeBtn", "x": 30, "y": 118}],
            note="The prompt: a book goes where its colour and number are."),
        "XY002_sortBook_successPanel": still_clip(
            [panel(280, 290)],
            [{"picture": "pictures/star.svg", "x": -60, "y": -130},
             text("What a tidy shelf!", 22, "#2e7d32", -140, -5, [280, 34]),
             {"symbol": "XY002_retryButton", "name": "resetBtn", "x": -60, "y": 85},
             {"symbol": "XY002_doneButton", "name": "doneBtn", "x": 60, "y": 85}],
            note="Won: play again, or done."),
        "XY002_sortBook_failPanel": still_clip(
            [panel(260, 280)],
            [clock_face(0, -70, 45),
             text("Time is up! Try again?", 20, "#6d4c41", -130, 0, [260, 30]),
             {"symbol": "XY002_retryButton", "name": "resetBtn", "x": 0, "y": 80}],
            note="Lost: the clock ran out; one button, play again."),
    }
    for k in range(12):
        symbols[f"XY002_book_{k + 1}"] = book(k)
    write_library("XY002", {
        "_about": "Sort the books: drag the twelve shuffled books back to their places before the clock runs out. "
                  "Made by tools/make_art_minigames.py.",
        "module": "XY002", "document": "XY002",
        "sounds": {"XY002_sound_SortBook_bg": "sounds/SortBook_bg.ogg", "XY002_sound_ao": "sounds/ao.wav",
                   "XY002_sound_peng": "sounds/peng.wav", "XY002_sound_bi": "sounds/bi.wav",
                   "XY002_sound_readygo": "sounds/readygo.wav", "XY002_sound_YES_fx": "sounds/YES_fx.wav",
                   "XY002_sound_UP_fx": "sounds/UP_fx.wav", "XY002_downbookl_fx": "sounds/downbookl_fx.wav"},
        "symbols": symbols})


# ---------------------------------------------------------------- XY004: play the song
SONGS = {
    1: {"keys": [1, 1, 1, 4, 4, 3, 4, 2, 3, 4, 4, 4, 2, 3, 2, 2, 4, 2, 2, 3, 2, 3, 2, 3, 4, 2, 4, 2, 2, 3],
        "tones": [1, 1, 1, 5, 3, 3, 3, 1, 1, 3, 5, 5, 4, 3, 2, 2, 3, 4, 4, 3, 2, 3, 1, 1, 3, 2, 5, 7, 2, 1],
        "phrase": 0},
    2: {"keys": [1, 1, 3, 3, 4, 4, 2, 2, 2, 3, 3, 1, 1, 2, 4, 4, 2, 2, 3, 3, 1, 4, 4, 2, 2, 3, 3, 1, 2, 1, 3, 3, 4,
                 4, 2, 2, 2, 3, 3, 1, 1, 2],
        "tones": [1, 1, 5, 5, 6, 6, 5, 4, 4, 3, 3, 2, 2, 1, 5, 5, 4, 4, 3, 3, 2, 5, 5, 4, 4, 3, 3, 2, 1, 1, 5, 5, 6,
                  6, 5, 4, 4, 3, 3, 2, 2, 1],
        "phrase": 7},
}
KEY_COLOURS = [("#ef5350", "#b71c1c"), ("#ffca28", "#f57f17"), ("#66bb6a", "#1b5e20"), ("#42a5f5", "#0d47a1")]
TONE_NAMES = ["do", "re", "mi", "fa", "sol", "la", "si"]
KEY_W = W / 4
COL_X = [-W / 2 + KEY_W * (i + 0.5) for i in range(4)]
HIT_Y = 100          # the line where a note is played, in the song clip (centred on the stage)
START = 2            # the song plays from frame 2
STEP = 24            # frames from one note to the next
FALL = 60            # frames a note takes from above the screen to the line
OPEN_BEFORE, OPEN_AFTER = 8, 10   # the window around the moment a note reaches the line
TAIL = 20


def song_timing(n):
    song = SONGS[n]
    times, t = [], START + FALL
    for k in range(len(song["keys"])):
        times.append(t)
        long_note = song["phrase"] and k % song["phrase"] == song["phrase"] - 1
        t += STEP * (2 if long_note else 1)
    return times, times[-1] + OPEN_AFTER + TAIL


def song_clip(n):
    song = SONGS[n]
    times, total = song_timing(n)
    guides = [shape([{"rect": [x - KEY_W / 2 + 3, -H / 2, KEY_W - 6, H], "fill": KEY_COLOURS[i][0], "fillAlpha": 0.12}
                     for i, x in enumerate(COL_X)])]
    line = [shape([{"rect": [-W / 2, HIT_Y - 3, W, 6], "fill": "#ffffff", "fillAlpha": 0.85}] +
                  [{"circle": [x, HIT_Y, 20], "stroke": KEY_COLOURS[i][0], "strokeWidth": 4} for i, x in
                   enumerate(COL_X)])]
    notes = []
    for k, (key, tone, t) in enumerate(zip(song["keys"], song["tones"], times)):
        fill, dark = KEY_COLOURS[key - 1]
        first, last = max(START, t - FALL), t + OPEN_AFTER
        y_first = HIT_Y - (t - first) * (HIT_Y + H / 2 + 34) / FALL
        y_last = HIT_Y + (last - t) * (HIT_Y + H / 2 + 34) / FALL
        notes.append({"shape": [{"roundRect": [-32, -15, 64, 30, 15], "fill": fill, "stroke": dark, "strokeWidth": 3}],
                      "frames": [first, last], "x": COL_X[key - 1], "y": y_first,
                      "keys": [{"frame": first, "y": y_first}, {"frame": last, "y": y_last}]})
        notes.append({"text": TONE_NAMES[tone - 1], "size": 13, "color": "#ffffff", "bold": True, "align": "center",
                      "box": [56, 18], "input": False, "frames": [first, last],
                      "x": COL_X[key - 1] - 28, "y": y_first - 9,
                      "keys": [{"frame": first, "y": y_first - 9}, {"frame": last, "y": y_last - 9}]})
    highlights = [{"symbol": f"XY004_shan_{i + 1}", "name": f"shan{i + 1}", "x": x, "y": HIT_Y}
                  for i, x in enumerate(COL_X)]
    return {
        "_note": f"Song {n}: {len(times)} notes fall in the columns of their keys; each note's window opens "
                 f"(getInto) {OPEN_BEFORE} frames before it reaches the line and closes (getOut) {OPEN_AFTER} after. "
                 "Frame 1 is the rest frame. Centred on the stage.",
        "kind": "clip", "frames": total,
        "labels": {"getInto": [t - OPEN_BEFORE for t in times], "getOut": [t + OPEN_AFTER for t in times]},
        "actions": {"1": "stop", str(total): "stop"},
        "layers": [{"name": "columns", "items": guides}, {"name": "notes", "items": notes},
                   {"name": "line", "items": line}, {"name": "highlights", "items": highlights}]}


def flash_clip(primitives, frames=10, grow=1.6):
    return {"kind": "clip", "frames": frames, "actions": {"1": "stop", str(frames): {"gotoAndStop": 1}},
            "layers": [{"items": [shape(primitives, frames=[2, frames],
                                        keys=[{"frame": 2, "scale": 0.7, "alpha": 1},
                                              {"frame": frames, "scale": grow, "alpha": 0}])]}]}


def progress_clip(n):
    _, total = song_timing(n)
    fill = KEY_COLOURS[0][0] if n == 1 else KEY_COLOURS[3][0]
    return {"_note": f"How far song {n} has come: rests on frame 1, fills from frame 2 to its last frame, "
                     "as long as the song.",
            "kind": "clip", "frames": total, "actions": {"1": "stop", str(total): "stop"},
            "layers": [{"items": [shape({"roundRect": [-W / 2 + 12, -134, W - 24, 10, 5], "fill": "#263238",
                                         "fillAlpha": 0.6})]},
                       {"items": [shape({"roundRect": [0, -133, W - 26, 8, 4], "fill": fill}, x=-W / 2 + 13,
                                        keys=[{"frame": 1, "scaleX": 0.001}, {"frame": 2, "scaleX": 0.001},
                                              {"frame": total, "scaleX": 1}])]}]}


def key(i):
    fill, dark = KEY_COLOURS[i]
    return container([shape([{"roundRect": [-KEY_W / 2 + 3, -58, KEY_W - 6, 116, 12], "fill": "#fafafa",
                              "stroke": "#90a4ae", "strokeWidth": 3},
                             {"roundRect": [-KEY_W / 2 + 9, 36, KEY_W - 18, 14, 6], "fill": fill},
                             {"circle": [0, -12, 22], "fill": fill, "stroke": dark, "strokeWidth": 3}])],
                     note=f"Key {i + 1}, centred; its colour is the colour of its notes.")


def make_xy004():
    write("XY004", "pack", "XY003.swf\n")
    write("XY004", "pictures/piano.svg", """<svg xmlns="http://www.w3.org/2000/svg" width="160" height="90" viewBox="0 0 160 90">
<rect x="3" y="3" width="154" height="84" rx="10" fill="#37474f"/>
<rect x="12" y="22" width="33" height="58" rx="5" fill="#ef5350"/><rect x="47" y="22" width="33" height="58" rx="5" fill="#ffca28"/>
<rect x="82" y="22" width="33" height="58" rx="5" fill="#66bb6a"/><rect x="117" y="22" width="33" height="58" rx="5" fill="#42a5f5"/>
<circle cx="20" cy="12" r="4" fill="#ffffff"/><circle cx="34" cy="12" r="4" fill="#ffffff"/></svg>
""")
    write("XY004", "pictures/note.svg", """<svg xmlns="http://www.w3.org/2000/svg" width="40" height="50" viewBox="0 0 40 50">
<path d="M16 6 L36 2 L36 36" fill="none" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>
<path d="M16 6 L16 40" stroke="#ffffff" stroke-width="4"/>
<ellipse cx="10" cy="41" rx="9" ry="7" fill="#ffffff"/><ellipse cx="30" cy="37" rx="9" ry="7" fill="#ffffff"/></svg>
""")
    keys_items = [{"symbol": f"XY004_key_{i + 1}", "name": f"keys{i + 1}", "x": COL_X[i], "y": -60} for i in range(4)]
    symbols = {
        "XY004_bg": container([shape([{"rect": [0, 0, W, H], "fill": "#283593"}, {"rect": [0, 0, W, 150],
                                                                                   "fill": "#303f9f"}])],
                              [{"picture": "pictures/note.svg", "x": 24, "y": 60, "alpha": 0.35},
                               {"picture": "pictures/note.svg", "x": 300, "y": 140, "alpha": 0.35},
                               {"picture": "pictures/note.svg", "x": 160, "y": 30, "alpha": 0.25, "scale": 0.7}],
                              note="The stage behind the song."),
        "XY004_keysMc": container(
            [shape({"rect": [-W / 2, -124, W, 124], "fill": "#37474f"})],
            keys_items,
            [{"symbol": "XY004_progress_1", "name": "progressBar1"},
             {"symbol": "XY004_progress_2", "name": "progressBar2"}],
            [{"symbol": "XY004_ripple", "name": "rippleMc", "x": COL_X[0], "y": -60}],
            note="The keyboard across the stage, its origin at the bottom centre; the progress bars sit above the keys."),
        "XY004_ripple": flash_clip([{"circle": [0, 0, 40], "stroke": "#ffffff", "strokeWidth": 6}], 10, 1.5),
        "XY004_timer": {
            "_note": "The count-in: 3, 2, 1 over two seconds; the game waits for its last frame.",
            "kind": "clip", "frames": 60, "actions": {"60": "stop"},
            "layers": [{"items": [shape({"circle": [0, 0, 60], "fill": "#ffffff", "stroke": "#ffca28",
                                         "strokeWidth": 8})]},
                       {"items": [text("3", 72, "#283593", -50, -48, [100, 90]) | {"frames": [1, 20]},
                                  text("2", 72, "#283593", -50, -48, [100, 90]) | {"frames": [21, 40]},
                                  text("1", 72, "#283593", -50, -48, [100, 90]) | {"frames": [41, 60]}]}]},
        "XY004_songMc_1": song_clip(1),
        "XY004_songMc_2": song_clip(2),
        "XY004_progress_1": progress_clip(1),
        "XY004_progress_2": progress_clip(2),
        "XY004_playButton": round_button("#66bb6a", "#2e7d32", icon_play(), 34),
        "XY004_retryButton": round_button("#ffa726", "#e65100", icon_retry(), 34),
        "XY004_homeButton": round_button("#42a5f5", "#0d47a1", icon_home(), 34),
        "XY004_propmetPanel": still_clip(
            [panel(300, 320)],
            [text("Play the song!", 26, "#283593", -150, -145, [300, 36]),
             {"picture": "pictures/piano.svg", "x": -80, "y": -100},
             text("When a note reaches the line, tap the key of its colour.", 15, "#283593", -135, 5, [270, 44]),
             {"symbol": "XY004_playButton", "name": "closeBtn", "x": 0, "y": 100}],
            note="The prompt: how to play, and the play button."),
        "XY004_endPanel": still_clip(
            [panel(280, 280)],
            [{"picture": "pictures/piano.svg", "x": -80, "y": -115},
             text("The end of the song!", 22, "#283593", -140, -5, [280, 32]),
             {"symbol": "XY004_retryButton", "name": "resetBtn", "x": -60, "y": 80},
             {"symbol": "XY004_homeButton", "name": "homeBtn", "x": 60, "y": 80}],
            note="After every song: play again, or home."),
    }
    for i in range(4):
        symbols[f"XY004_key_{i + 1}"] = key(i)
        symbols[f"XY004_shan_{i + 1}"] = flash_clip(
            [{"circle": [0, 0, 30], "fill": KEY_COLOURS[i][0], "fillAlpha": 0.8},
             {"circle": [0, 0, 30], "stroke": "#ffffff", "strokeWidth": 4}], 10, 1.8)
    write_library("XY004", {
        "_about": "Play the song: tap the key of each falling note while it is on the line. The pack is the "
                  "mini-game table's \"XY003\" file. Made by tools/make_art_minigames.py.",
        "module": "XY004", "document": "XY004",
        "sounds": dict([("XY004_sound_ao", "sounds/ao.wav"), ("XY004_sound_peng", "sounds/peng.wav"),
                        ("XY004_sound_bi", "sounds/bi.wav"), ("XY004_sound_YES", "sounds/YES.wav"),
                        ("XY004_sound_readygo", "sounds/readygo.wav")] +
                       [(f"XY004_sound_{n}", f"sounds/note{n}.wav") for n in range(1, 8)]),
        "symbols": symbols})


if __name__ == "__main__":
    make_xy001()
    make_xy002()
    make_xy004()
