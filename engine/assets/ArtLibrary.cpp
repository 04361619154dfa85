/*
 * Holds a pack's loaded symbols, pictures and sounds and turns symbols into display objects.
 * makePlain creates the object itself, while buildInto fills one that code has made; both go
 * through makeItem for the children. A child that refers to a symbol goes back through
 * ClassSpace::create, so building recurses down the symbol tree. Clips also get frame actions,
 * which run long after building and therefore hold weak references to the space and scope they
 * came from.
 */
#include "engine/assets/ArtLibrary.h"

#include <functional>

#include "engine/assets/ClassSpace.h"
#include "engine/assets/LibraryReader.h"
#include "engine/core/GameError.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"

namespace eng {

namespace {

// The numbers are read without a length check, so the list must already be long enough for its
// type. Line style and fill are set per primitive and the fill is ended afterwards, so one
// primitive's style does not carry into the next.
void drawPrimitive(Graphics& g, const Symbol::Primitive& p) {
    if (p.stroke.on) g.lineStyle(p.stroke.thickness, p.stroke.color, p.stroke.alpha);
    else g.lineStyle(-1);
    if (p.fill.on) g.beginFill(p.fill.color, p.fill.alpha);
    const auto& n = p.numbers;
    switch (p.type) {
        case Symbol::Primitive::Type::Rect: g.drawRect(n[0], n[1], n[2], n[3]); break;
        // The fifth number is doubled for the call: 5 is passed as 10.
        case Symbol::Primitive::Type::RoundRect: g.drawRoundRect(n[0], n[1], n[2], n[3], 2 * n[4]); break;
        // Stored as centre and radii, drawn as a box: centre (50, 40) with radii 10 and 5 becomes
        // x 40, y 35, width 20, height 10.
        case Symbol::Primitive::Type::Ellipse: g.drawEllipse(n[0] - n[2], n[1] - n[3], 2 * n[2], 2 * n[3]); break;
        case Symbol::Primitive::Type::Polygon: {
            std::vector<Point> pts;
            // Numbers are taken in pairs; an odd one left at the end is ignored.
            for (std::size_t i = 0; i + 1 < n.size(); i += 2) pts.push_back({n[i], n[i + 1]});
            g.drawPolygon(pts);
            break;
        }
        case Symbol::Primitive::Type::Path: {
            // The start of the current subpath, updated by each M, so that Z can draw the closing
            // line back to it.
            double sx = 0, sy = 0;
            for (const auto& c : p.path) {
                switch (c.op) {
                    case 'M':
                        g.moveTo(c.v[0], c.v[1]);
                        sx = c.v[0], sy = c.v[1];
                        break;
                    case 'L': g.lineTo(c.v[0], c.v[1]); break;
                    case 'Q': g.curveTo(c.v[0], c.v[1], c.v[2], c.v[3]); break;
                    case 'C': g.cubicCurveTo(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]); break;
                    case 'Z': g.lineTo(sx, sy); break;
                }
            }
            break;
        }
    }
    g.endFill();
}

}  // namespace

// Here the reader does the checking and fills the library's private maps; load only fetches the
// text from the pack first.
ArtLibraryPtr ArtLibrary::fromJson(const std::string& packName, const std::string& json, const PackPtr& files,
                                   const ClassSpace* parent, const ClassRegistry* classes) {
    auto lib = std::make_shared<ArtLibrary>();
    lib->_pack = packName;
    readLibrary(*lib, json, files, parent, classes);
    return lib;
}

ArtLibraryPtr ArtLibrary::load(const PackPtr& pack, const ClassSpace* parent, const ClassRegistry* classes) {
    if (!pack) throw GameError("art: no pack");
    if (!pack->has("library.json")) throw GameError("art: " + pack->name() + ": missing file \"library.json\"");
    auto bytes = pack->read("library.json");
    return fromJson(pack->name(), std::string(bytes.begin(), bytes.end()), pack, parent, classes);
}

const Symbol* ArtLibrary::symbol(const std::string& name) const {
    auto it = _symbols.find(name);
    return it == _symbols.end() ? nullptr : &it->second;
}

// An explicit binding wins over a matching name. If symbol "Door" is bound to class "Gate", asking
// for "Gate" gives Door, while asking for "Door" gives null, because that symbol belongs to
// another class.
const Symbol* ArtLibrary::symbolBoundTo(const std::string& className) const {
    auto b = _boundClasses.find(className);
    if (b != _boundClasses.end()) return symbol(b->second);
    const Symbol* s = symbol(className);
    return s && (s->className.empty() || s->className == className) ? s : nullptr;
}

std::vector<std::string> ArtLibrary::symbolNames() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : _symbols) out.push_back(name);
    return out;
}

// Only a successful decode is cached. A sound that fails gives null and is tried again at the next
// request; an unknown id gives null without decoding.
SoundPtr ArtLibrary::sound(const std::string& id) {
    if (auto it = _sounds.find(id); it != _sounds.end()) return it->second;
    auto bytes = _soundBytes.find(id);
    if (bytes == _soundBytes.end()) return nullptr;
    SoundPtr s;
    try {
        s = Sound::fromMemory(id, bytes->second);
    } catch (const std::exception&) {
        s = nullptr;
    }
    if (s) _sounds[id] = s;
    return s;
}

std::string ArtLibrary::where(const Symbol& sym) const { return "art: " + _pack + ": symbol " + inQuotes(sym.name); }

// Vector pictures are looked up first. Each call makes a new display object, but all objects for
// one path share the loaded source data.
DisplayObjectPtr ArtLibrary::makePicture(const std::string& path) const {
    if (auto it = _svgs.find(path); it != _svgs.end()) return std::make_shared<Picture>(it->second);
    if (auto it = _pngs.find(path); it != _pngs.end()) return std::make_shared<Bitmap>(it->second, true);
    throw GameError("art: " + _pack + ": missing picture " + inQuotes(path));
}

// Creates the object first and then applies the item's placement, so these values replace whatever
// the symbol's own constructor or builder had set.
DisplayObjectPtr ArtLibrary::makeItem(const Symbol::Item& item, const ClassSpace& space) const {
    DisplayObjectPtr obj;
    switch (item.kind) {
        case Symbol::Item::Kind::Symbol: obj = space.create(item.ref); break;
        case Symbol::Item::Kind::Shape: {
            auto shape = std::make_shared<Shape>();
            for (const auto& p : item.shape) drawPrimitive(shape->graphics(), p);
            obj = shape;
            break;
        }
        case Symbol::Item::Kind::Text: {
            auto tf = std::make_shared<TextField>();
            const auto& t = item.text;
            tf->setFont(t.font);
            tf->setFontSize(t.size);
            tf->setColor(t.color);
            tf->setBold(t.bold);
            tf->setAlign(t.align);
            tf->setMultiline(t.multiline);
            if (t.fixedBox) {
                tf->setAutoSize(false);
                tf->setBox(t.boxW, t.boxH);
            }
            tf->setText(t.text);
            obj = tf;
            break;
        }
        case Symbol::Item::Kind::Picture: obj = makePicture(item.ref); break;
    }
    // An unnamed item leaves the object's name alone.
    if (!item.name.empty()) obj->setName(item.name);
    obj->setX(item.x);
    obj->setY(item.y);
    obj->setScaleX(item.scaleX);
    obj->setScaleY(item.scaleY);
    obj->setRotation(item.rotation);
    obj->setAlpha(item.alpha);
    obj->setVisible(item.visible);
    // Input is only ever switched off here; true is not applied, so an object that disabled its
    // own input stays that way.
    if (!item.input) {
        obj->setInputEnabled(false);
    }
    return obj;
}

namespace {
// Runs one step of a frame's action list. Steps whose target is gone are skipped: a stage dispatch
// while the clip is off the stage, or a sound whose space no longer exists or cannot supply it.
void runAction(TimelineClip& clip, const Symbol::Action& a, const std::weak_ptr<const ClassSpace>& space) {
    using Op = Symbol::Action::Op;
    switch (a.op) {
        case Op::Stop: clip.stop(); break;
        case Op::Play: clip.play(); break;
        case Op::InputOff:
            clip.setInputEnabled(false);
            break;
        case Op::InputOn:
            clip.setInputEnabled(true);
            break;
        case Op::GotoAndPlay: clip.gotoAndPlay(a.frame); break;
        case Op::GotoAndStop: clip.gotoAndStop(a.frame); break;
        case Op::Dispatch:
            if (!a.onStage) clip.dispatch(a.text, a.bubbles);
            else if (Stage* s = clip.stage()) s->dispatch(a.text, a.bubbles);
            break;
        case Op::Sound:
            if (auto sp = space.lock())
                if (auto snd = sp->sound(a.text)) snd->play();
            break;
    }
}
}  // namespace

// The object must match the symbol's kind: a TimelineClip for clips, a Container for containers;
// otherwise this throws before anything is added. Entries in made stay parallel to sym.items,
// which the mask pass at the end relies on.
void ArtLibrary::buildInto(DisplayObject& obj, const Symbol& sym, const ClassSpace& space) const {
    if (sym.kind == Symbol::Kind::Bitmap) throw GameError(where(sym) + ": a bitmap cannot be built into an object");
    std::vector<DisplayObjectPtr> made;
    made.reserve(sym.items.size());
    if (sym.kind == Symbol::Kind::Clip) {
        auto* clip = dynamic_cast<TimelineClip*>(&obj);
        if (!clip) throw GameError(where(sym) + ": the object is not a timeline clip");
        clip->setTotalFrames(sym.frames);
        for (const auto& l : sym.labels) clip->addLabel(l.name, l.frame);
        // A space not owned by a shared_ptr, such as the local one in ArtCheck, gives an empty
        // pointer here instead of an exception; sound actions of its clips then do nothing.
        std::weak_ptr<const ClassSpace> weakSpace = space.weak_from_this();
        // Actions belong to the module that made the clip: its sounds stop with it, and once it
        // is unloaded the clip's actions do nothing.
        ScopePtr maker = Scope::current();
        std::weak_ptr<Scope> weakScope = maker;
        // An expired weak pointer cannot tell whether there was a module at all, so this is
        // remembered separately. Clips made in the root scope run their actions with no scope
        // check.
        bool scoped = maker != Scope::root();
        for (const auto& [frame, list] : sym.actions) {
            // The action lives in the clip itself, so the bare pointer cannot outlive it.
            clip->setFrameAction(frame, [clip, list = list, weakSpace, weakScope, scoped] {
                // The strong pointer is held until the list is done, so the scope cannot be
                // destroyed halfway through its own actions.
                ScopePtr scope = scoped ? weakScope.lock() : nullptr;
                if (scoped && (!scope || scope->cancelled())) return;
                std::optional<ScopeGuard> guard;
                if (scoped) guard.emplace(scope);
                for (const auto& a : list) runAction(*clip, a, weakSpace);
            });
        }
        // Each child is limited to its first to last frame and carries its own depth and keys; the
        // container branch below uses none of these and adds children in item order.
        for (const auto& item : sym.items) {
            made.push_back(makeItem(item, space));
            clip->addTimelineChild(made.back(), item.first, item.last, item.depth, item.keys);
        }
    } else {
        auto* box = dynamic_cast<Container*>(&obj);
        if (!box) throw GameError(where(sym) + ": the object is not a container");
        for (const auto& item : sym.items) {
            made.push_back(makeItem(item, space));
            box->addChild(made.back());
        }
    }
    // Masks need a second pass because an item may name a mask that comes later in the list. With
    // several items of that name the last one is set last, and with none the item stays unmasked.
    for (std::size_t i = 0; i < sym.items.size(); ++i) {
        const auto& item = sym.items[i];
        if (item.mask.empty()) continue;
        for (std::size_t k = 0; k < sym.items.size(); ++k)
            if (sym.items[k].name == item.mask) made[i]->setMask(made[k]);
    }
}

// For symbols without a code class, so no built hook runs. Bitmaps are made directly, since
// buildInto rejects them.
DisplayObjectPtr ArtLibrary::makePlain(const Symbol& sym, const ClassSpace& space) const {
    switch (sym.kind) {
        case Symbol::Kind::Bitmap: return makePicture(sym.file);
        case Symbol::Kind::Container: {
            auto s = std::make_shared<Sprite>();
            buildInto(*s, sym, space);
            return s;
        }
        case Symbol::Kind::Clip: break;
    }
    auto c = std::make_shared<TimelineClip>();
    buildInto(*c, sym, space);
    return c;
}

}  // namespace eng
