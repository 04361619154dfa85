#!/usr/bin/env python3
"""Plays level 2 (the heart) of a running tinyclinic window with the mouse through xdotool and
saves screenshots of the window as /tmp/zl02_*.png. A maintainer tool for looking at the level.

    Xvfb :64 -screen 0 1280x1024x24 &
    XDG_DATA_HOME=/tmp/zl02data DISPLAY=:64 SDL_AUDIODRIVER=dummy build/tinyclinic --scene levels &
    DISPLAY=:64 tools/play_zl02_window.py enter body1 connect body2 heart popup

Level 2 opens once level 1 is done: play level 1 first in that data folder, or start with
--scene level2 and begin with step "ok" (the doctor's OK alone) instead of "enter". Stage points
(375 by 512 design units) are mapped onto the window as the default portrait window shows them."""
import json, os, re, subprocess, sys, time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

def geometry():
    wid = subprocess.run(["xdotool", "search", "--name", "tinyclinic"], capture_output=True, text=True).stdout.split()[0]
    out = subprocess.run(["xdotool", "getwindowgeometry", wid], capture_output=True, text=True).stdout
    x, y = map(int, re.search(r"Position: (\d+),(\d+)", out).groups())
    w, h = map(int, re.search(r"Geometry: (\d+)x(\d+)", out).groups())
    return x, y, w, h
WX, WY, WW, WH = geometry()
K = WW / 375

def xd(*a): subprocess.run(["xdotool", *map(str, a)], check=True)
def pt(x, y): return int(WX + x * K), int(WY + y * K)
def shot(name): subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (WW, WH, WX, WY), "+repage", "/tmp/zl02_%s.png" % name], check=True)
def click(x, y, wait=0.3):
    xd("mousemove", *pt(x, y)); time.sleep(0.05); xd("mousedown", 1); time.sleep(0.08); xd("mouseup", 1); time.sleep(wait)
def drag(a, b, hold=0.8, wait=0.8, steps=8):
    xd("mousemove", *pt(*a)); time.sleep(0.05); xd("mousedown", 1)
    for i in range(1, steps + 1):
        t = i / steps
        xd("mousemove", *pt(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)); time.sleep(0.04)
    time.sleep(hold); xd("mouseup", 1); time.sleep(wait)

def placed(lib, symbol, name):
    for layer in lib["symbols"][symbol]["layers"]:
        for item in layer["items"]:
            if item.get("name") == name:
                return item.get("x", 0), item.get("y", 0)
    raise SystemExit("%s has no %s in the level's art" % (symbol, name))

def doctor_ok():
    """The OK in the doctor's speech box, read from the level's art: the doctor rests with its
    origin on the stage's bottom-left corner."""
    with open(os.path.join(ROOT, "assets", "ZL02", "library.json")) as f:
        lib = json.load(f)
    bx, by = placed(lib, "ZL031_heart_4_doctor", "dialogBox")
    ox, oy = placed(lib, "ZL031_heart_4_dialogBox", "okBtn")
    return 0 + bx + ox, 512 + by + oy
OK = doctor_ok()

BODY = (187.5, 256)
def body(x, y): return (BODY[0] + x, BODY[1] + y)
TOOL, TOOL_L = (187.5, 456), (127.5, 456)
for step in sys.argv[1:]:
  if step in ("enter", "ok"):
      # The level select's second button (unless the level is already up), then the doctor's OK.
      if step == "enter": click(275, 180, 3.5)
      else: time.sleep(1.5)
      shot("01_doctor")
      click(*OK, 3.2); shot("02_strip_up")
  elif step == "body1":
      drag(TOOL_L, body(0, -12), hold=2.2, wait=2.2); shot("03_tool1_done")
      drag(TOOL, body(-40, -45)); drag(TOOL, body(90, 25), wait=2.2); shot("04_tool2_done")
  elif step == "connect":
      click(*TOOL, 1.2); shot("05_connection_open")
      click(331, 160, 1.2); shot("06_connection_closed")
      click(*TOOL, 1.2)
      drag((108.75, 301), (255, 267.25), hold=0.6, wait=1.8); shot("07_connected")
  elif step == "body2":
      drag(TOOL, body(45, -10), wait=2.2); shot("08_tool3_done")
      drag(TOOL, body(0, 34), wait=2.2)
      drag(TOOL, body(100, -18), wait=2.2); shot("09_tool5_done")
      drag(TOOL, body(-50, 16), hold=1.0, wait=2.8); shot("10_heart")
  elif step == "heart":
      drag(TOOL, body(-50, -40)); drag(TOOL, body(45, -10), wait=2.2); shot("11_tool7_done")
      drag(TOOL, body(-30, 10)); drag(TOOL, body(55, -50), wait=2.2)
      drag(TOOL_L, body(-10, -20), hold=0.2, wait=0.5); shot("12_tool9_running"); time.sleep(2.5)
      drag(TOOL, body(10, -75), wait=2.2); shot("13_vessel")
      drag(TOOL, body(-55, 5), wait=1.2); shot("14_insecticide")
  elif step == "popup":
      click(260.2, 334.9, 0.4)
      drag((260.2, 334.9), (272.4, 213.5), wait=0.6)
      drag((114.7, 334.9), (90.4, 213.5), wait=0.6)
      drag((114.7, 334.9), (187.5, 249.9), wait=0.4); shot("15_bugs_gone")
      time.sleep(3.2); shot("16_closing_doctor")
      click(*OK, 2.5); shot("17_well_done")
