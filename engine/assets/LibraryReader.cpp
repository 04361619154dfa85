/*
 * Turns the text of library.json into the symbols, sounds and pictures of an ArtLibrary, and
 * throws GameError naming the place of the first fault it meets. readLibrary makes one
 * LibraryReader per call; its read() parses the text, takes in the sounds, then the symbols with
 * their labels, items and actions, and runs check() last. Obj wraps a JSON object that has a fixed
 * set of keys, so a misspelt key is an error instead of a silent default. Goto frames and sound
 * ids are noted while reading and tested in check(), together with class bindings, symbol
 * references, masks and nesting, because these need the finished symbols.
 */
#include "engine/assets/LibraryReader.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/ArtLibrary.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ClassSpace.h"
#include "engine/assets/SvgPath.h"
#include "engine/core/GameError.h"

namespace eng {

using json = nlohmann::json;

namespace {

// Marked noreturn, so callers need no return or else after it, and a function such as fileBytes
// may end in a call to it.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw GameError(where + ": " + what); }

// One JSON object being read: typed getters with defaults, and unknown keys reported at the end
// (keys starting with "_" are comments).
class Obj {
public:
    // Keeps a reference to the JSON, not a copy, so the parsed document must outlive the Obj. In
    // this reader the root lives in read() until check() is done.
    Obj(const json& j, std::string where) : _j(j), _where(std::move(where)) {
        if (!_j.is_object()) fail(_where, "expected an object");
    }
    const std::string& where() const { return _where; }
    bool has(const char* k) const { return _j.contains(k); }
    // Marks the key as known even when it is missing. finish() relies on this: a key counts as
    // unknown if no getter ever asked for it, so each optional key has to be asked for on every
    // path that allows it. has() does not mark.
    const json* get(const char* k) {
        _used.insert(k);
        auto it = _j.find(k);
        return it == _j.end() ? nullptr : &*it;
    }
    // The limits apply to a value that is present; the default is returned unchecked. Callers use
    // this to pass a default outside the range as a mark for "not given", such as 0 for a clip's
    // frames or NaN for a key's scale.
    double number(const char* k, double def, double lo = -1e9, double hi = 1e9) {
        const json* v = get(k);
        if (!v) return def;
        if (!v->is_number()) fail(_where, inQuotes(k) + " must be a number");
        double d = v->get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) fail(_where, inQuotes(k) + " is out of range");
        return d;
    }
    int integer(const char* k, int def, int lo, int hi) {
        const json* v = get(k);
        if (!v) return def;
        return asInt(*v, k, lo, hi);
    }
    // Takes the value itself instead of a key, so it also serves list elements and values under
    // free names such as labels. A float with no fraction passes: 3.0 gives 3, while 3.5 fails.
    // The range is tested on the double before the cast, so a huge number fails instead of being
    // cut down to an int.
    int asInt(const json& v, const std::string& what, int lo, int hi) const {
        if (!v.is_number_integer() && !(v.is_number() && std::floor(v.get<double>()) == v.get<double>()))
            fail(_where, inQuotes(what) + " must be a whole number");
        double d = v.get<double>();
        if (d < lo || d > hi) fail(_where, inQuotes(what) + " is out of range");
        return int(d);
    }
    bool flag(const char* k, bool def) {
        const json* v = get(k);
        if (!v) return def;
        if (!v->is_boolean()) fail(_where, inQuotes(k) + " must be true or false");
        return v->get<bool>();
    }
    std::string text(const char* k, const std::string& def = {}) {
        const json* v = get(k);
        if (!v) return def;
        if (!v->is_string()) fail(_where, inQuotes(k) + " must be a text");
        return v->get<std::string>();
    }
    std::uint32_t color(const char* k, std::uint32_t def) {
        const json* v = get(k);
        if (!v) return def;
        return parseColor(*v, k);
    }
    // Accepts "#rgb" and "#rrggbb"; the sizes 4 and 7 include the "#". A value that is not a
    // string becomes an empty text and fails the size test. The short form doubles each digit, so
    // "#f80" becomes "#ff8800" and returns 0xff8800.
    std::uint32_t parseColor(const json& v, const std::string& k) const {
        std::string s = v.is_string() ? v.get<std::string>() : std::string();
        bool ok = s.size() == 4 || s.size() == 7;
        ok = ok && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c); });
        if (!ok) fail(_where, inQuotes(k) + " must be a colour \"#rrggbb\"");
        if (s.size() == 4) s = std::string("#") + s[1] + s[1] + s[2] + s[2] + s[3] + s[3];
        return std::uint32_t(std::strtoul(s.c_str() + 1, nullptr, 16));
    }
    // Has to come after the last getter, since a key not asked for yet would be reported as
    // unknown. The empty() test stands first because an empty key has no first character to
    // compare; such a key is reported too.
    void finish() const {
        for (auto it = _j.begin(); it != _j.end(); ++it)
            if (!_used.count(it.key()) && (it.key().empty() || it.key()[0] != '_')) fail(_where, "unknown key " + inQuotes(it.key()));
    }

private:
    const json& _j;
    std::string _where;
    // Keys asked for so far, whether or not the object has them.
    std::set<std::string> _used;
};

// Checks type and finiteness only; how many numbers are needed, and which values make sense, is up
// to the caller.
std::vector<double> numberList(const json& v, const std::string& where, const std::string& key) {
    if (!v.is_array()) fail(where, inQuotes(key) + " must be a list of numbers");
    std::vector<double> out;
    for (const auto& n : v) {
        if (!n.is_number() || !std::isfinite(n.get<double>())) fail(where, inQuotes(key) + " must be a list of numbers");
        out.push_back(n.get<double>());
    }
    return out;
}

// Tries every shape key and counts the hits, so a shape with both "rect" and "path" is rejected
// instead of one of them winning quietly. The numbers stay in the order of the JSON list, and
// their count is checked per kind here.
Symbol::Primitive parsePrimitive(const json& j, const std::string& where) {
    Obj o(j, where);
    Symbol::Primitive p{};
    static const std::pair<const char*, Symbol::Primitive::Type> kinds[] = {
        {"rect", Symbol::Primitive::Type::Rect},       {"roundRect", Symbol::Primitive::Type::RoundRect},
        {"ellipse", Symbol::Primitive::Type::Ellipse}, {"circle", Symbol::Primitive::Type::Ellipse},
        {"polygon", Symbol::Primitive::Type::Polygon}, {"path", Symbol::Primitive::Type::Path}};
    int found = 0;
    for (const auto& [key, type] : kinds) {
        const json* v = o.get(key);
        if (!v) continue;
        ++found;
        p.type = type;
        std::string k = key;
        if (type == Symbol::Primitive::Type::Path) {
            if (!v->is_string()) fail(where, "\"path\" must be SVG path data");
            p.path = parseSvgPath(v->get<std::string>(), where);
            continue;
        }
        p.numbers = numberList(*v, where, k);
        std::size_t n = p.numbers.size();
        if (k == "rect" && n != 4) fail(where, "\"rect\" needs [x, y, w, h]");
        if (k == "roundRect" && n != 5) fail(where, "\"roundRect\" needs [x, y, w, h, cornerRadius]");
        if (k == "ellipse" && n != 4) fail(where, "\"ellipse\" needs [cx, cy, rx, ry]");
        // A circle is stored as an ellipse with equal radii: [5, 5, 3] becomes [5, 5, 3, 3]. The
        // table above already gave it the Ellipse type, so the fourth number has to be added to
        // match.
        if (k == "circle") {
            if (n != 3) fail(where, "\"circle\" needs [cx, cy, r]");
            p.numbers.push_back(p.numbers[2]);
        }
        // Six numbers make three points. An odd count would leave an x without its y.
        if (k == "polygon" && (n < 6 || n % 2)) fail(where, "\"polygon\" needs at least three x, y pairs");
    }
    if (found != 1) fail(where, "a shape needs exactly one of rect, roundRect, ellipse, circle, polygon, path");
    bool hasStroke = o.has("stroke");
    // A shape with neither fill nor stroke gets an opaque black fill, while one with only a stroke
    // stays unfilled. In that second case "fillAlpha" has no effect, but it is still asked for so
    // that finish() accepts it.
    if (o.has("fill") || !hasStroke) p.fill = {true, o.color("fill", 0x000000), o.number("fillAlpha", 1, 0, 1)};
    else o.get("fillAlpha");
    // The width and alpha are asked for only when there is a stroke, so "strokeWidth" without
    // "stroke" ends as an unknown key in finish().
    if (hasStroke) p.stroke = {true, o.number("strokeWidth", 1, 0, 1000), o.color("stroke", 0), o.number("strokeAlpha", 1, 0, 1)};
    o.finish();
    return p;
}

// Takes what follows the last dot in lower case: "a/B.PNG" gives "png". A path without a dot gives
// an empty text, which loadPicture rejects like any other ending it does not know.
std::string lowerExt(const std::string& path) {
    auto dot = path.rfind('.');
    std::string e = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    for (auto& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// Gets a size for the SVG from librsvg and releases the handle on both outcomes. w and h are only
// meaningful when it returns true, which also promises that both are finite and above zero.
bool svgSize(const std::vector<std::uint8_t>& bytes, double& w, double& h) {
    GError* err = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &err);
    if (!handle) {
        if (err) g_error_free(err);
        return false;
    }
    bool ok = rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h);
    // No pixel size can be had when, for example, width and height are missing or given in
    // percent. The viewBox then stands in: one of "0 0 40 20" gives 40 by 20.
    if (!ok) {
        gboolean hasW, hasH, hasVB;
        RsvgLength lw, lh;
        RsvgRectangle vb;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasVB, &vb);
        if (hasVB) {
            w = vb.width;
            h = vb.height;
            ok = true;
        }
    }
    g_object_unref(handle);
    return ok && w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h);
}

// Numbers the readers of this run. Each LibraryReader takes the next value for its picture keys,
// and being atomic it gives two threads different numbers.
std::atomic<unsigned> packSerial{0};

}  // namespace

// Reads library.json into an ArtLibrary; every check that needs no other library happens while
// reading, the cross-references afterwards in check().
class LibraryReader {
public:
    // A null parent means the library has no space above it, so names are looked up only in the
    // code classes and the library itself. classes may also be null; read() then picks the
    // registry, which it can do only once the module id is known.
    LibraryReader(ArtLibrary& lib, const PackPtr& files, const ClassSpace* parent, const ClassRegistry* classes)
        : _lib(lib), _files(files), _parent(parent), _classes(classes) {
        _file = "art: " + lib._pack + ": library.json";
    }

    // Fills _lib as it goes, so a GameError part of the way through leaves the sections read so
    // far in it. The first parse runs without exceptions and marks bad text as discarded.
    void read(const std::string& text) {
        json root = json::parse(text, nullptr, false);
        if (root.is_discarded()) {
            // Parse again with exceptions only to get the position of the fault.
            try {
                json again = json::parse(text);
                (void)again;
            } catch (const json::exception& e) {
                fail(_file, std::string("bad JSON: ") + e.what());
            }
            fail(_file, "bad JSON");
        }
        Obj top(root, _file);
        // The module id is needed even for the main library, although only a library with a parent
        // uses it to choose its registry below.
        _lib._module = top.text("module");
        if (_lib._module.empty()) fail(_file, "\"module\" (the module id) is required");
        _lib._document = top.text("document");
        if (const json* sounds = top.get("sounds")) readSounds(*sounds);
        if (const json* symbols = top.get("symbols")) {
            if (!symbols->is_object()) fail(_file, "\"symbols\" must be an object of symbols by name");
            for (auto it = symbols->begin(); it != symbols->end(); ++it)
                if (it.key().rfind('_', 0) != 0) readSymbol(it.key(), it.value());
        }
        top.finish();
        // Must stand before check(), whose lookups go through _classes without testing it for
        // null. Reading the symbols does not touch it. A registry handed in by the caller wins
        // over both of these.
        if (!_classes) _classes = _parent ? &ClassRegistry::forModule(_lib._module) : &ClassRegistry::main();
        check();
    }

private:
    std::string symWhere(const std::string& name) const { return _file + ": symbol " + inQuotes(name); }

    void readSounds(const json& j) {
        if (!j.is_object()) fail(_file, "\"sounds\" must be an object of files by id");
        // Goes over every id, including ones no action uses, so a missing or wrong sound file
        // stops the load here.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key().rfind('_', 0) == 0) continue;
            std::string where = _file + ": sound " + inQuotes(it.key());
            if (!it.value().is_string()) fail(where, "must name a file");
            std::string path = it.value().get<std::string>();
            auto bytes = fileBytes(path, where);
            // A WAV file carries "RIFF" at bytes 0 to 3 and "WAVE" at bytes 8 to 11, with a length
            // between them, hence the 12 byte minimum. Only these marks are compared; nothing is
            // decoded, and the raw bytes are what gets stored.
            bool wav = bytes.size() >= 12 && std::equal(bytes.begin(), bytes.begin() + 4, "RIFF") &&
                       std::equal(bytes.begin() + 8, bytes.begin() + 12, "WAVE");
            bool ogg = bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "OggS");
            if (!wav && !ogg) fail(where, inQuotes(path) + " is not a WAV or OGG sound");
            _lib._soundBytes[it.key()] = std::vector<unsigned char>(bytes.begin(), bytes.end());
        }
    }

    // The path is checked before the pack is asked about it. A null pack counts as a missing file,
    // and an error from the pack is replaced by one that names the sound, symbol or item that
    // wanted the file.
    std::vector<std::uint8_t> fileBytes(const std::string& path, const std::string& where) {
        if (!Pack::safePath(path)) fail(where, "file path " + inQuotes(path) + " must stay inside the pack");
        if (!_files || !_files->has(path)) fail(where, "missing file " + inQuotes(path));
        try {
            return _files->read(path);
        } catch (const GameError&) {
            fail(where, "unreadable file " + inQuotes(path));
        }
    }

    void loadPicture(const std::string& path, const std::string& where) {
        // Many items may show one picture, so a path is read and stored once. This also means the
        // file checks below run only for the first user, and an error names that one.
        if (_lib._svgs.count(path) || _lib._pngs.count(path)) return;
        std::string ext = lowerExt(path);
        if (ext != "svg" && ext != "png") fail(where, "picture " + inQuotes(path) + " must be an SVG or PNG file");
        auto bytes = fileBytes(path, where);
        if (ext == "svg") {
            auto src = std::make_shared<Picture::Source>();
            if (!svgSize(bytes, src->width, src->height)) fail(where, inQuotes(path) + " is not a readable SVG picture with a size");
            // Joins pack, reader number and path, as in "pack#2:img/a.svg". The number keeps the
            // keys of two reads of the same pack apart, so a picture from an earlier read is not
            // taken for the one in this read.
            src->key = _lib._pack + "#" + std::to_string(_serial) + ":" + path;
            src->svg.assign(bytes.begin(), bytes.end());
            _lib._svgs[path] = std::move(src);
        } else {
            auto data = BitmapData::loadPNG(bytes);
            if (!data) fail(where, inQuotes(path) + " is not a readable PNG picture");
            _lib._pngs[path] = std::move(data);
        }
    }

    // Builds the symbol in a local and moves it into the library only after its own checks pass.
    // The order matters: labels come before actions, which look them up, and labels, items and
    // action frames all come before the clip's length is settled, since each can stretch it.
    void readSymbol(const std::string& name, const json& j) {
        std::string where = symWhere(name);
        if (name.empty()) fail(_file, "a symbol has an empty name");
        Obj o(j, where);
        Symbol s;
        s.name = name;
        std::string kind = o.text("kind", "clip");
        if (kind == "clip") s.kind = Symbol::Kind::Clip;
        else if (kind == "container") s.kind = Symbol::Kind::Container;
        else if (kind == "bitmap") s.kind = Symbol::Kind::Bitmap;
        else fail(where, "\"kind\" must be \"clip\", \"container\" or \"bitmap\"");
        // Read for every kind, bitmaps included; a bitmap that names a class is refused later in
        // checkBinding.
        s.className = o.text("class");

        // A bitmap has no timeline or items. Returning through finish() here makes keys such as
        // "layers" or "frames" on a bitmap unknown keys.
        if (s.kind == Symbol::Kind::Bitmap) {
            s.file = o.text("file");
            if (s.file.empty()) fail(where, "a bitmap needs a \"file\"");
            loadPicture(s.file, where);
            o.finish();
            _lib._symbols[name] = std::move(s);
            return;
        }
        bool clip = s.kind == Symbol::Kind::Clip;
        for (const char* k : {"frames", "labels", "actions"})
            if (!clip && o.has(k)) fail(where, std::string("only clips have ") + inQuotes(k));
        // 0 means the length was not declared, as a declared one is at least 1.
        int declared = o.integer("frames", 0, 1, 100000);
        // The highest frame mentioned so far. Starting at 1 gives a clip that mentions none a
        // single frame.
        int used = 1;

        if (const json* labels = o.get("labels")) {
            if (!labels->is_object()) fail(where, "\"labels\" must be an object of frames by label");
            for (auto it = labels->begin(); it != labels->end(); ++it) {
                if (it.key().empty()) fail(where, "a label has an empty name");
                // An editor lets one label stand on several frames: a list gives them all.
                if (it.value().is_array()) {
                    if (it.value().empty()) fail(where, "label " + inQuotes(it.key()) + " has no frames");
                    for (const auto& one : it.value()) {
                        int f = o.asInt(one, "label " + it.key(), 1, 100000);
                        // A label on several frames becomes one entry per frame with the same
                        // name; labelFrame picks among them.
                        s.labels.push_back({it.key(), f});
                        used = std::max(used, f);
                    }
                    continue;
                }
                int f = o.asInt(it.value(), "label " + it.key(), 1, 100000);
                s.labels.push_back({it.key(), f});
                used = std::max(used, f);
            }
            // Order by frame is what makes labelFrame return the earliest frame of a label. Being
            // stable, the sort keeps labels of one frame in the order they were read.
            std::stable_sort(s.labels.begin(), s.labels.end(), [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
        }

        // Items first with their own spans; spans left open cover the whole clip, known at the end.
        std::vector<bool> openSpan;
        if (const json* layers = o.get("layers")) {
            if (!layers->is_array()) fail(where, "\"layers\" must be a list");
            // Counts on across layers instead of starting again in each. With two items in the
            // first layer and three in the second, the depths are 0, 1 and then 2, 3, 4.
            int depth = 0;
            for (std::size_t li = 0; li < layers->size(); ++li) {
                std::string lw = where + ", layer " + std::to_string(li);
                Obj layer((*layers)[li], lw);
                std::string lname = layer.text("name");
                if (!lname.empty()) lw = where + ", layer " + inQuotes(lname);
                const json* items = layer.get("items");
                layer.finish();
                if (!items) continue;
                if (!items->is_array()) fail(lw, "\"items\" must be a list");
                for (std::size_t ii = 0; ii < items->size(); ++ii) {
                    Symbol::Item item;
                    item.where = lw + ", item " + std::to_string(ii);
                    item.depth = depth++;
                    bool open = readItem((*items)[ii], item, clip);
                    // An item without frames has no end of its own yet, so it cannot stretch the
                    // clip. Its motion keys can: a key on frame 30 makes the clip at least 30
                    // frames long.
                    if (!open) used = std::max(used, item.last);
                    for (const auto& k : item.keys) used = std::max(used, k.frame);
                    // Runs in step with s.items: entry i tells whether item i still waits for its
                    // span.
                    openSpan.push_back(open);
                    s.items.push_back(std::move(item));
                }
            }
        }

        const json* actions = o.get("actions");
        // The actions are only located here and read once the length is settled. The pointers lead
        // into the parsed document, which outlives this call.
        std::vector<std::pair<int, const json*>> actionFrames;
        if (actions) {
            if (!actions->is_object()) fail(where, "\"actions\" must be an object of actions by frame or label");
            for (auto it = actions->begin(); it != actions->end(); ++it) {
                const std::string& key = it.key();
                int f = 0;
                // A key made only of digits is a frame number, even if a label has the same name.
                if (!key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); })) {
                    // More than six digits could overflow the conversion, so such a key becomes 0
                    // and fails the range test together with "0" itself.
                    f = key.size() > 6 ? 0 : std::atoi(key.c_str());
                    if (f < 1) fail(where, "action frame " + inQuotes(key) + " is out of range");
                } else {
                    f = labelFrame(s, key);
                    if (!f) fail(where, "actions on unknown label " + inQuotes(key));
                }
                used = std::max(used, f);
                actionFrames.push_back({f, &it.value()});
            }
        }
        o.finish();

        // A label on frame 20 and an item on frames 1 to 12 make a clip of 20 frames when nothing
        // is declared. A declared length may be longer than what is used, but not shorter. A
        // container has exactly one frame.
        s.frames = clip ? (declared ? declared : used) : 1;
        if (declared && used > declared)
            fail(where, "\"frames\" is " + std::to_string(declared) + " but frame " + std::to_string(used) + " is used");
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            auto& item = s.items[i];
            // Done before the key test below, which would otherwise compare against a span that
            // was never set. For an item with its own frames 5 to 10, a key on frame 12 fails
            // here.
            if (openSpan[i]) item.first = 1, item.last = s.frames;
            for (const auto& k : item.keys)
                if (k.frame < item.first || k.frame > item.last) fail(item.where, "key frame " + std::to_string(k.frame) + " is outside the item's frames");
        }
        for (const auto& [f, a] : actionFrames) {
            // Two keys can mean one frame, such as "1" and a label standing on frame 1. Their
            // actions join one list in the order the keys were read.
            auto& list = s.actions[f];
            std::string aw = where + ", actions of frame " + std::to_string(f);
            if (a->is_array()) {
                for (const auto& one : *a) list.push_back(readAction(one, s, aw));
            } else {
                list.push_back(readAction(*a, s, aw));
            }
        }
        _lib._symbols[name] = std::move(s);
    }

    // Returns the label's earliest frame, provided the labels are already sorted: "hit" on frames
    // 12 and 4 gives 4. 0 means no such label, which cannot clash with a real frame because frames
    // start at 1.
    static int labelFrame(const Symbol& s, const std::string& label) {
        for (const auto& l : s.labels)
            if (l.name == label) return l.frame;
        return 0;
    }

    // Returns true when the item gave no frames (it spans the whole clip).
    bool readItem(const json& j, Symbol::Item& item, bool clip) {
        // Counts the kinds it finds and judges the count afterwards, so an item with both "symbol"
        // and "text" fails instead of keeping the last one. item.where and item.depth are already
        // set by readSymbol.
        Obj o(j, item.where);
        int kinds = 0;
        if (const json* v = o.get("symbol")) {
            ++kinds;
            item.kind = Symbol::Item::Kind::Symbol;
            if (!v->is_string() || v->get<std::string>().empty()) fail(item.where, "\"symbol\" must name a symbol");
            item.ref = v->get<std::string>();
        }
        if (const json* v = o.get("shape")) {
            ++kinds;
            item.kind = Symbol::Item::Kind::Shape;
            // A list draws several shapes as one item; a single object is the same as a list of
            // one. An empty list is refused.
            if (v->is_array()) {
                for (std::size_t i = 0; i < v->size(); ++i)
                    item.shape.push_back(parsePrimitive((*v)[i], item.where + ", shape " + std::to_string(i)));
                if (item.shape.empty()) fail(item.where, "\"shape\" draws nothing");
            } else {
                item.shape.push_back(parsePrimitive(*v, item.where));
            }
        }
        if (const json* v = o.get("text")) {
            ++kinds;
            item.kind = Symbol::Item::Kind::Text;
            if (!v->is_string()) fail(item.where, "\"text\" must be a text");
            auto& t = item.text;
            t.text = v->get<std::string>();
            t.size = o.number("size", 12, 1, 1000);
            t.color = o.color("color", 0x000000);
            t.font = o.text("font", t.font);
            t.bold = o.flag("bold", false);
            std::string align = o.text("align", "left");
            if (align == "left") t.align = TextField::Align::Left;
            else if (align == "center") t.align = TextField::Align::Center;
            else if (align == "right") t.align = TextField::Align::Right;
            else fail(item.where, "\"align\" must be \"left\", \"center\" or \"right\"");
            if (const json* box = o.get("box")) {
                auto n = numberList(*box, item.where, "box");
                if (n.size() != 2 || n[0] <= 0 || n[1] <= 0) fail(item.where, "\"box\" needs [w, h] above 0");
                t.fixedBox = true, t.boxW = n[0], t.boxH = n[1];
            }
            t.multiline = o.flag("multiline", false);
        }
        if (const json* v = o.get("picture")) {
            ++kinds;
            item.kind = Symbol::Item::Kind::Picture;
            if (!v->is_string()) fail(item.where, "\"picture\" must name a file");
            item.ref = v->get<std::string>();
            loadPicture(item.ref, item.where);
        }
        if (kinds != 1) fail(item.where, "an item needs exactly one of \"symbol\", \"shape\", \"text\", \"picture\"");
        // On other kinds these keys would fail in finish() anyway, but only as unknown; this says
        // why they are refused.
        if (item.kind != Symbol::Item::Kind::Text)
            for (const char* k : {"size", "color", "font", "bold", "align", "box", "multiline"})
                if (o.has(k)) fail(item.where, inQuotes(k) + " is only for text items");

        item.name = o.text("name");
        item.x = o.number("x", 0);
        item.y = o.number("y", 0);
        // "scale" is the default for both axes and either axis can override it: scale 2 with
        // scaleY 1 gives 2 by 1.
        double scale = o.number("scale", 1);
        item.scaleX = o.number("scaleX", scale);
        item.scaleY = o.number("scaleY", scale);
        item.rotation = o.number("rotation", 0);
        item.alpha = o.number("alpha", 1, 0, 1);
        item.visible = o.flag("visible", true);
        item.input = o.flag("input", true);
        // Kept as a name; check() tests it once all items of the symbol are known, so a mask may
        // come after the item it covers.
        item.mask = o.text("mask");

        bool open = true;
        if (const json* f = o.get("frames")) {
            open = false;
            if (f->is_array()) {
                if (f->size() != 2) fail(item.where, "\"frames\" needs [first, last] or one frame");
                // Both ends belong to the span, and a single number n means the span from n to n.
                item.first = o.asInt((*f)[0], "frames", 1, 100000);
                item.last = o.asInt((*f)[1], "frames", 1, 100000);
                if (item.last < item.first) fail(item.where, "\"frames\" ends before it starts");
            } else {
                item.first = item.last = o.asInt(*f, "frames", 1, 100000);
            }
            if (!clip && (item.first != 1 || item.last != 1)) fail(item.where, "items of a container stand on frame 1 only");
        }

        if (const json* keys = o.get("keys")) {
            if (!item.name.empty()) fail(item.where, "motion keys are only for unnamed items (code places named ones)");
            if (!clip) fail(item.where, "motion keys need a clip");
            if (!keys->is_array() || keys->empty()) fail(item.where, "\"keys\" must be a list of keys");
            // The item's own placing acts as a key on frame 0, so the first real key may stand on
            // frame 1 and takes what it leaves out from the item. Later keys take it from the key
            // before them.
            TimelineKey prev;
            prev.x = item.x, prev.y = item.y, prev.scaleX = item.scaleX, prev.scaleY = item.scaleY;
            prev.rotation = item.rotation, prev.alpha = item.alpha, prev.frame = 0;
            for (std::size_t i = 0; i < keys->size(); ++i) {
                std::string kw = item.where + ", key " + std::to_string(i);
                Obj k((*keys)[i], kw);
                TimelineKey key = prev;
                if (!k.has("frame")) fail(kw, "a key needs a \"frame\"");
                key.frame = k.integer("frame", 1, 1, 100000);
                if (key.frame <= prev.frame) fail(kw, "key frames must ascend");
                key.x = k.number("x", prev.x);
                key.y = k.number("y", prev.y);
                // NaN marks a missing "scale", so that each axis can fall back to the previous
                // key's own value. After a key of 2 by 1, a key with neither scale nor axes stays
                // 2 by 1, while "scale": 3 makes it 3 by 3.
                double ks = k.number("scale", std::nan(""));
                key.scaleX = k.number("scaleX", std::isnan(ks) ? prev.scaleX : ks);
                key.scaleY = k.number("scaleY", std::isnan(ks) ? prev.scaleY : ks);
                key.rotation = k.number("rotation", prev.rotation);
                key.alpha = k.number("alpha", prev.alpha, 0, 1);
                // Set afresh for every key, so "hold" is not passed on to the next key as the
                // placing is.
                key.tween = !k.flag("hold", false);
                k.finish();
                item.keys.push_back(key);
                prev = key;
            }
        }
        o.finish();
        return open;
    }

    // A plain text is an action without values; an object holds exactly one action with its
    // options. "on" and "bubbles" are asked for only with "dispatch", so beside any other action
    // they are unknown keys.
    Symbol::Action readAction(const json& j, const Symbol& s, const std::string& where) {
        Symbol::Action a;
        if (j.is_string()) {
            std::string n = j.get<std::string>();
            if (n == "stop") a.op = Symbol::Action::Op::Stop;
            else if (n == "play") a.op = Symbol::Action::Op::Play;
            else if (n == "inputOff") a.op = Symbol::Action::Op::InputOff;
            else if (n == "inputOn") a.op = Symbol::Action::Op::InputOn;
            else fail(where, "unknown action " + inQuotes(n));
            return a;
        }
        Obj o(j, where);
        int kinds = 0;
        for (const char* g : {"gotoAndPlay", "gotoAndStop"}) {
            const json* t = o.get(g);
            if (!t) continue;
            ++kinds;
            a.op = std::string(g) == "gotoAndPlay" ? Symbol::Action::Op::GotoAndPlay : Symbol::Action::Op::GotoAndStop;
            if (t->is_string()) {
                // Labels were counted into the clip's length, so a frame found this way needs no
                // later check.
                a.frame = labelFrame(s, t->get<std::string>());
                if (!a.frame) fail(where, std::string(g) + " to unknown label " + inQuotes(t->get<std::string>()));
            } else {
                a.frame = o.asInt(*t, g, 1, 100000);
                // A goto by number does not stretch the clip; check() compares it with the final
                // length. The symbol is noted by name because s is still the local of readSymbol
                // and gets moved into the library later.
                _gotoChecks.push_back({s.name, a.frame, where});
            }
        }
        if (const json* t = o.get("dispatch")) {
            ++kinds;
            a.op = Symbol::Action::Op::Dispatch;
            if (!t->is_string() || t->get<std::string>().empty()) fail(where, "\"dispatch\" must name an event type");
            a.text = t->get<std::string>();
            std::string on = o.text("on", "self");
            if (on != "self" && on != "stage") fail(where, "\"on\" must be \"self\" or \"stage\"");
            a.onStage = on == "stage";
            a.bubbles = o.flag("bubbles", false);
        }
        if (const json* t = o.get("sound")) {
            ++kinds;
            a.op = Symbol::Action::Op::Sound;
            if (!t->is_string()) fail(where, "\"sound\" must name a sound id");
            a.text = t->get<std::string>();
            _soundChecks.push_back({a.text, where});
        }
        if (kinds != 1) fail(where, "an action is \"stop\", \"play\", \"inputOff\", \"inputOn\", or one of gotoAndPlay, gotoAndStop, dispatch, sound");
        o.finish();
        return a;
    }

    // True if the parent's space, the code classes or this library's own symbols know the name.
    bool resolves(const std::string& name) const {
        return (_parent && _parent->hasClass(name)) || _classes->has(name) || _lib._symbols.count(name);
    }
    // Asks the parent first, so a class name it defines is the parent's here too, whatever this
    // module's registry holds.
    const ClassRegistry::Entry* code(const std::string& name) const {
        if (_parent)
            if (auto* e = _parent->findCode(name)) return e;
        return _classes->find(name);
    }
    // The library's own symbol that a reference lands on, or null when another space has it first.
    const Symbol* ownTarget(const std::string& name) const {
        // The lookup follows the parent-first rule: a name the parent has never reaches a symbol
        // of this library. Otherwise an own symbol wins, and last comes a class bound to a symbol:
        // if symbol "Door" binds class "DoorCode", an item naming "DoorCode" lands on "Door". It
        // needs the bindings check() makes first.
        if (_parent && _parent->hasClass(name)) return nullptr;
        auto it = _lib._symbols.find(name);
        if (it != _lib._symbols.end()) return &it->second;
        if (_classes->has(name)) {
            auto b = _lib._boundClasses.find(name);
            if (b != _lib._boundClasses.end()) return &_lib._symbols.at(b->second);
        }
        return nullptr;
    }

    void checkBinding(const Symbol& s, const std::string& cls) {
        std::string where = symWhere(s.name);
        const auto* e = code(cls);
        if (!e) fail(where, "unknown class " + inQuotes(cls));
        if (s.kind == Symbol::Kind::Bitmap) fail(where, "a bitmap cannot bind a code class");
        if (s.kind == Symbol::Kind::Clip && !e->isClip) fail(where, "class " + inQuotes(cls) + " is not a timeline clip");
        if (s.kind == Symbol::Kind::Container && !e->isContainer) fail(where, "class " + inQuotes(cls) + " is not a container");
        // One class may serve one symbol only. emplace leaves an existing entry alone, so a second
        // symbol asking for the class finds the first one's name there and fails.
        auto [it, fresh] = _lib._boundClasses.emplace(cls, s.name);
        if (!fresh && it->second != s.name)
            fail(where, "class " + inQuotes(cls) + " is already bound to symbol " + inQuotes(it->second));
    }

    // Runs after every symbol is stored, since an item may name a symbol that is read later. The
    // bindings come first because ownTarget uses them in the nesting walk at the end.
    void check() {
        for (const auto& [name, s] : _lib._symbols)
            if (!s.className.empty()) checkBinding(s, s.className);
        // A symbol that names no class but shares its name with one is bound to it. This waits
        // until the named bindings are done, so they win: if "A" binds class "B", a symbol "B"
        // without a class is left unbound.
        for (const auto& [name, s] : _lib._symbols)
            if (s.className.empty() && _classes->has(name) && !_lib._boundClasses.count(name)) checkBinding(s, name);

        for (const auto& [name, s] : _lib._symbols) {
            // Filled completely by the first loop before the second looks up masks. Unnamed items
            // may repeat freely, but cannot serve as a mask.
            std::set<std::string> names;
            for (const auto& item : s.items) {
                if (item.kind == Symbol::Item::Kind::Symbol && !resolves(item.ref)) fail(item.where, "unknown symbol " + inQuotes(item.ref));
                if (!item.name.empty() && !names.insert(item.name).second)
                    fail(item.where, "instance name " + inQuotes(item.name) + " is used twice in the symbol");
            }
            for (const auto& item : s.items) {
                if (item.mask.empty()) continue;
                if (item.mask == item.name) fail(item.where, "an item cannot mask itself");
                if (!names.count(item.mask)) fail(item.where, "mask " + inQuotes(item.mask) + " names no item of the symbol");
            }
        }
        // Only gotos given as numbers are listed here, and their symbols exist because a symbol
        // that failed would have ended the read.
        for (const auto& g : _gotoChecks) {
            const Symbol& s = _lib._symbols.at(g.symbol);
            if (g.frame > s.frames) fail(g.where, "goto to frame " + std::to_string(g.frame) + " of " + std::to_string(s.frames));
        }
        for (const auto& sc : _soundChecks)
            if (!_lib._soundBytes.count(sc.id) && !(_parent && _parent->hasSound(sc.id))) fail(sc.where, "unknown sound " + inQuotes(sc.id));
        // The document class is optional; when it is given, it may be a code class or a symbol,
        // from here or from the parent.
        if (!_lib._document.empty() && !resolves(_lib._document)) fail(_file, "unknown document class " + inQuotes(_lib._document));

        // A symbol that holds itself, directly or deeper, would never finish building.
        std::map<const Symbol*, int> state;  // 1 visiting, 2 done
        // Names from the starting symbol down to the one being visited, used for the loop message
        // and to limit how deep this walk recurses.
        std::vector<std::string> trail;
        std::function<void(const Symbol&)> visit = [&](const Symbol& s) {
            state[&s] = 1;
            trail.push_back(s.name);
            if (trail.size() > MAX_NESTING)
                fail(symWhere(trail.front()), "symbols nest deeper than " + std::to_string(MAX_NESTING) + " levels");
            for (const auto& item : s.items) {
                if (item.kind != Symbol::Item::Kind::Symbol) continue;
                const Symbol* t = ownTarget(item.ref);
                // The walk ends at names that belong to the parent and at code classes with no
                // symbol here.
                if (!t) continue;
                // State 1 means the target is still on the trail, so this item closes a loop. If A
                // holds B and B holds A, the text reads "A > B > A". A symbol merely used twice is
                // in state 2 the second time and passes.
                if (state[t] == 1) {
                    std::string loop;
                    for (const auto& n : trail) loop += n + " > ";
                    fail(symWhere(trail.front()), "symbol contains itself (" + loop + t->name + ")");
                }
                if (state[t] == 0) visit(*t);
            }
            trail.pop_back();
            state[&s] = 2;
        };
        // Starts from every symbol not reached yet, so loops among symbols that nothing else uses
        // are found as well.
        for (const auto& [name, s] : _lib._symbols)
            if (state[&s] == 0) visit(s);
    }

    // Longest trail the walk in check() accepts: 64 names pass, a 65th fails.
    static constexpr std::size_t MAX_NESTING = 64;
    // A goto by frame number waiting for the final length of its symbol.
    struct GotoCheck {
        std::string symbol;
        int frame;
        std::string where;
    };
    struct SoundCheck {
        std::string id;
        std::string where;
    };
    ArtLibrary& _lib;
    PackPtr _files;
    const ClassSpace* _parent;
    // May be null until read() has the module id; the lookups used by check() expect it to be set.
    const ClassRegistry* _classes;
    std::string _file;
    // Taken when the reader is made and the same for all its pictures.
    unsigned _serial = ++packSerial;
    std::vector<GotoCheck> _gotoChecks;
    std::vector<SoundCheck> _soundChecks;
};

void readLibrary(ArtLibrary& lib, const std::string& text, const PackPtr& files, const ClassSpace* parent,
                 const ClassRegistry* classes) {
    // A fresh reader for each call, because the notes for check() and the picture number belong to
    // a single read.
    LibraryReader reader(lib, files, parent, classes);
    reader.read(text);
}

}  // namespace eng
