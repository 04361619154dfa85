"""Drawing helpers the art generators share: items of library.json (texts, shapes, symbols) and
the round buttons with their icons."""


def text(s, size, color="#ffffff", x=0, y=0, box=None, align="center", bold=True, name=None, frames=None):
    item = {"text": s, "size": size, "color": color, "bold": bold, "align": align, "x": x, "y": y, "input": False}
    if frames:
        item["frames"] = frames
    if box:
        item["box"] = box
        # A box taller than two lines of the size wraps its text.
        if box[1] >= size * 2.4:
            item["multiline"] = True
    if name:
        item["name"] = name
    return item


def shape(primitives, **placement):
    item = {"shape": primitives}
    item.update(placement)
    return item


def container(*layers, note=None):
    sym = {"kind": "container", "layers": [{"items": list(items)} for items in layers]}
    if note:
        sym["_note"] = note
    return sym


def still_clip(*layers, note=None):
    sym = {"kind": "clip", "frames": 1, "layers": [{"items": list(items)} for items in layers]}
    if note:
        sym["_note"] = note
    return sym


# Buttons, each centred on its origin so the press feel shrinks it in place.
def round_button(fill, dark, icon, r=34):
    return container([shape([{"circle": [0, 3, r], "fill": dark}, {"circle": [0, 0, r], "fill": fill},
                              {"circle": [-r * 0.3, -r * 0.35, r * 0.28], "fill": "#ffffff", "fillAlpha": 0.25}]),
                      shape(icon)])


def icon_close():
    return [{"path": "M-10 -14 L0 -4 L10 -14 L14 -10 L4 0 L14 10 L10 14 L0 4 L-10 14 L-14 10 L-4 0 L-14 -10 Z",
             "fill": "#ffffff"}]


def icon_home():
    return [{"polygon": [0, -16, 17, -1, 11, -1, 11, 14, 3, 14, 3, 4, -3, 4, -3, 14, -11, 14, -11, -1, -17, -1],
             "fill": "#ffffff"}]
