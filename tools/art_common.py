"""Drawing helpers the art generators share: items of library.json (texts, shapes, symbols), the
symbols that hold them (containers and clips) and the round buttons with their icons."""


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


def text_in(ink):
    """text() whose colour, when none is given, is a level's own ink."""
    def inked(s, size, color=ink, *args, **kwargs):
        return text(s, size, color, *args, **kwargs)
    return inked


def shape(primitives, **placement):
    item = {"shape": primitives}
    item.update(placement)
    return item


def sym(symbol, **placement):
    item = {"symbol": symbol}
    item.update(placement)
    return item


def layers(*item_lists):
    """The layers of a symbol, bottom first, from one list of items each."""
    return [{"items": list(items)} for items in item_lists]


def _noted(sym, note, note_first):
    # Where the note stands only changes how the file reads: some art has it just before the
    # layers, the rest after everything.
    if not note:
        return sym
    if not note_first:
        sym["_note"] = note
        return sym
    out = {}
    for key, value in sym.items():
        if key == "layers":
            out["_note"] = note
        out[key] = value
    return out


def container(*item_lists, note=None, note_first=False):
    return _noted({"kind": "container", "layers": layers(*item_lists)}, note, note_first)


def clip(frames, *item_lists, actions=None, labels=None, note=None, note_first=False):
    """A clip of that many frames; without actions it stops on its first frame."""
    sym = {"kind": "clip", "frames": frames, "layers": layers(*item_lists)}
    sym["actions"] = actions if actions is not None else {"1": "stop"}
    if labels:
        sym["labels"] = labels
    return _noted(sym, note, note_first)


def still_clip(*item_lists, note=None):
    sym = {"kind": "clip", "frames": 1, "layers": layers(*item_lists)}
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
