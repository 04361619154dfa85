/*
 * Loads a pack into class registries of its own, builds its symbols and measures their text,
 * gathering the outcome in one Result. Control starts in check(), where assumeClasses() has to
 * fill a registry before ArtLibrary::load() resolves names against it. A ClassSpace over library
 * and stubs then creates the symbols, and checkTexts() builds their items again one by one to
 * compare text, buttons and shapes in the symbol's space. Exceptions end up as the Result's error
 * text, while text finds are data and leave it ok.
 */
#include "engine/assets/ArtCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/assets/ClassSpace.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/render/Rasterizer.h"

namespace eng {

namespace {

// Registers a stand-in for every code class the library names but nobody registered: a clip for
// clip symbols and documents, a sprite for containers.
void assumeClasses(const PackPtr& pack, ClassRegistry& stubs, const ClassSpace* parent, std::vector<std::string>& assumed) {
    // An absent or malformed library.json returns quietly here; check() hands the same pack to
    // ArtLibrary::load() next, and reporting is left to that.
    if (!pack->has("library.json")) return;
    auto bytes = pack->read("library.json");
    auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!j.is_object()) return;
    // The parent's answer covers both its code classes and its symbols. Looking in stubs as well
    // lists a class shared by two symbols once in assumed.
    auto known = [&](const std::string& name) { return (parent && parent->hasClass(name)) || stubs.has(name); };
    auto stub = [&](const std::string& name, bool clip) {
        if (name.empty() || known(name)) return;
        ClassRegistry::Entry e;
        e.name = name;
        if (clip) e.make = [] { return std::static_pointer_cast<DisplayObject>(std::make_shared<TimelineClip>()); };
        else e.make = [] { return std::static_pointer_cast<DisplayObject>(std::make_shared<Sprite>()); };
        // The entry's built callback stays empty, so ClassSpace::createHere() skips that step for
        // a stub.
        e.isContainer = true;
        e.isClip = clip;
        stubs.add(std::move(e));
        assumed.push_back(name);
    };
    const auto symbols = j.value("symbols", nlohmann::json::object());
    if (symbols.is_object())
        for (auto it = symbols.begin(); it != symbols.end(); ++it) {
            if (!it->is_object() || !it->contains("class") || !(*it)["class"].is_string()) continue;
            // A symbol with no "kind" counts as a clip, and so does one of a kind other than
            // "container".
            stub((*it)["class"].get<std::string>(), it->value("kind", std::string("clip")) != "container");
        }
    if (j.contains("document") && j["document"].is_string()) {
        std::string doc = j["document"].get<std::string>();
        // A document that names a symbol needs no stub, because the class space can build it from
        // the symbol itself.
        if (!(symbols.is_object() && symbols.contains(doc))) stub(doc, true);
    }
}

std::string lowered(std::string s) {
    // Going through unsigned char matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII text can be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Distance between two rects; 0 when they touch or overlap.
double rectGap(const Rect& a, const Rect& b) {
    // On each axis the gap is whichever side is clear, or 0 when the spans overlap. With a
    // covering 0 to 10 both ways and b starting at (13, 14), dx is 3, dy is 4 and the result 5.
    double dx = std::max({0.0, b.x - a.right(), a.x - b.right()});
    double dy = std::max({0.0, b.y - a.bottom(), a.y - b.bottom()});
    return std::hypot(dx, dy);
}

double pointSegmentDistance(const Point& p, const Point& a, const Point& b) {
    double vx = b.x - a.x, vy = b.y - a.y;
    double len2 = vx * vx + vy * vy;
    // t is where p projects onto the segment, clamped so that a point beyond an end measures to
    // that end. A segment of no length takes t = 0, which avoids dividing by zero.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

bool segmentsCross(const Point& a, const Point& b, const Point& c, const Point& d) {
    auto side = [](const Point& p, const Point& q, const Point& r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    // True for proper crossings alone. Mere touching gives false, and segmentRectDistance() still
    // gets 0 there from its inclusive inside test or a corner distance of 0.
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// Distance from a segment to a rect; 0 when the segment enters it.
double segmentRectDistance(const Point& a, const Point& b, const Rect& r) {
    Point corners[4] = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
    auto inside = [&](const Point& p) { return p.x >= r.x && p.x <= r.right() && p.y >= r.y && p.y <= r.bottom(); };
    if (inside(a) || inside(b)) return 0;
    // With no crossing, the closest approach involves a segment end or a rect corner, so two ends
    // and four corners give the exact distance. An end is passed as a rect of no size.
    double best = rectGap(r, {a.x, a.y, 0, 0});
    best = std::min(best, rectGap(r, {b.x, b.y, 0, 0}));
    for (int i = 0; i < 4; ++i) {
        if (segmentsCross(a, b, corners[i], corners[(i + 1) % 4])) return 0;
        best = std::min(best, pointSegmentDistance(corners[i], a, b));
    }
    return best;
}

// Cairo fills by the non-zero winding rule.
bool insideFill(const std::vector<Point>& poly, const Point& p) {
    int winding = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % poly.size()];
        // Counts edges that cross the level of p to its right, up as +1 and down as -1. One end of
        // the height test is open, so a vertex level with p isn't counted twice. For the square
        // (0,0), (10,0), (10,10), (0,10) and p (5,5), the edge at x = 10 gives +1 and the one at x
        // = 0 nothing, so p is inside.
        double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        if (a.y <= p.y && b.y > p.y && cross > 0) ++winding;
        else if (a.y > p.y && b.y <= p.y && cross < 0) --winding;
    }
    return winding != 0;
}

bool spansMeet(const Symbol& sym, const Symbol::Item& a, const Symbol::Item& b) {
    // Frame spans matter in clips alone; elsewhere items show together. Both ends are inclusive:
    // 1-5 meets 5-9, but 1-4 does not.
    return sym.kind != Symbol::Kind::Clip || (a.first <= b.last && b.first <= a.last);
}

// The text measurer the renderer installs, for the check's own run when no renderer is up, so
// fitted boxes are the size they are in the game.
class MeasurerWhileChecking {
public:
    // Remembers whether this object did the installing, so the destructor leaves a measurer set by
    // others in place. The lambda holds r by reference, so the rasterizer must outlive this
    // object; check() declares it first for that reason.
    explicit MeasurerWhileChecking(const Rasterizer& r) : _installed(!TextField::hasMeasurer()) {
        if (_installed) TextField::setMeasurer([&r](const TextField& tf, double& w, double& h) { r.measureText(tf, w, h); });
    }
    ~MeasurerWhileChecking() {
        if (_installed) TextField::setMeasurer(nullptr);
    }
    MeasurerWhileChecking(const MeasurerWhileChecking&) = delete;
    MeasurerWhileChecking& operator=(const MeasurerWhileChecking&) = delete;

private:
    bool _installed;
};

// One item of a symbol built alone, as the symbol builds it, placed in the symbol's space.
DisplayObjectPtr buildItem(const ArtLibrary& lib, const ClassSpace& space, const Symbol& sym, const Symbol::Item& item) {
    // makePlain() takes a whole symbol, so the item is copied into a container symbol holding
    // nothing else. Null comes back unless exactly one child results, and callers have to test for
    // it.
    Symbol one;
    one.name = sym.name;
    one.kind = Symbol::Kind::Container;
    one.items.push_back(item);
    one.items.back().mask.clear();
    one.items.back().keys.clear();
    auto holder = std::dynamic_pointer_cast<Container>(lib.makePlain(one, space));
    return holder && holder->numChildren() == 1 ? holder->getChildAt(0) : nullptr;
}

void checkTexts(const ArtLibrary& lib, const ClassSpace& space, const Rasterizer& raster, std::vector<ArtCheck::TextFind>& finds) {
    using Find = ArtCheck::TextFind;
    constexpr double EPSILON = 0.01;
    for (const auto& name : lib.symbolNames()) {
        const Symbol* sym = lib.symbol(name);
        if (!sym || sym->kind == Symbol::Kind::Bitmap) continue;
        bool hasText = std::any_of(sym->items.begin(), sym->items.end(), [](const Symbol::Item& i) { return i.kind == Symbol::Item::Kind::Text; });
        if (!hasText) continue;
        std::vector<DisplayObjectPtr> made;
        // made runs parallel to sym->items, with null where an item could not be built, so one
        // index serves both below.
        for (const auto& item : sym->items) made.push_back(buildItem(lib, space, *sym, item));
        for (std::size_t ti = 0; ti < sym->items.size(); ++ti) {
            const auto& item = sym->items[ti];
            auto tf = std::dynamic_pointer_cast<TextField>(made[ti]);
            if (item.kind != Symbol::Item::Kind::Text || !tf || tf->text().empty()) continue;
            // Lines must fit their box; the glyphs that show must keep clear of edges and buttons.
            Rect laid, inked;
            // Uniting the layouts of the different scales makes one test cover the worst of them.
            // laid is for the box test, inked for the clearances.
            for (double scale : ArtCheck::TEXT_SCALES) {
                laid = laid.unite(raster.textLayoutRect(*tf, scale));
                inked = inked.unite(raster.textLayoutRect(*tf, scale, true));
            }
            auto report = [&](Find::Kind kind, std::string other, double room) {
                finds.push_back({kind, name, item.text.text, std::move(other), room});
            };
            if (!tf->autoSize()) {
                // The largest overhang over the four sides, negative while the text fits. A box of
                // 100 by 20 with text laid from (0,0) to (104,18) gives 0, 0, 4 and -2, so 4 is
                // reported.
                double out = std::max({-laid.x, -laid.y, laid.right() - tf->boxWidth(), laid.bottom() - tf->boxHeight()});
                if (out > EPSILON) report(Find::Kind::Overflow, {}, out);
            }
            const Matrix m = tf->localMatrix();
            // Text is measured in the field's own space; buttons and shapes are compared in the
            // symbol's.
            const Rect placed = m.applyRect(inked);
            const Point centre{placed.x + placed.width / 2, placed.y + placed.height / 2};
            for (std::size_t k = 0; k < sym->items.size(); ++k) {
                const auto& other = sym->items[k];
                if (k == ti || other.kind != Symbol::Item::Kind::Symbol || !made[k] || !spansMeet(*sym, item, other)) continue;
                if (!ArtCheck::isButton(other.name, other.ref)) continue;
                // Overlap counts as a gap of 0 and is reported too. Ink ending at x = 92 beside a
                // button starting at 97 leaves 5, under the 8 required; exactly 8 passes.
                double gap = rectGap(placed, made[k]->localMatrix().applyRect(made[k]->localBounds()));
                if (gap < ArtCheck::BUTTON_CLEARANCE) report(Find::Kind::MeetsButton, other.name.empty() ? other.ref : other.name, gap);
            }
            // The shape it stands on: the topmost filled outline below it that covers its middle.
            std::optional<double> edge;
            // Testing before decrementing starts at ti - 1 and still reaches 0 without wrapping
            // the unsigned index. The first item has nothing below it.
            for (std::size_t k = ti; k-- > 0 && !edge;) {
                const auto& other = sym->items[k];
                auto shape = std::dynamic_pointer_cast<Shape>(made[k]);
                if (!shape || !spansMeet(*sym, item, other)) continue;
                const Matrix sm = shape->localMatrix();
                // The mean scale of the shape's matrix, for converting stroke widths: scaled 2 by
                // 8, the unit is 4.
                const double unit = std::sqrt(std::abs(sm.determinant()));
                const auto& paths = shape->graphics().paths();
                // Later paths lie over earlier ones, so the search runs backwards here as well.
                for (std::size_t pi = paths.size(); pi-- > 0;) {
                    const auto& path = paths[pi];
                    if (!path.fill.on || !(path.fill.alpha > 0) || path.points.size() < 3) continue;
                    std::vector<Point> poly;
                    for (const auto& p : path.points) poly.push_back(sm.apply(p));
                    if (!insideFill(poly, centre)) continue;
                    double gap = INFINITY;
                    for (std::size_t i = 0; i < poly.size(); ++i) gap = std::min(gap, segmentRectDistance(poly[i], poly[(i + 1) % poly.size()], placed));
                    // Half the stroke lies inside the outline and takes up room. A gap of 5 with a
                    // stroke of 6 at unit 1 leaves 2, which is below TEXT_MARGIN.
                    if (path.stroke.on) gap -= std::max(path.stroke.thickness, 0.0) * unit / 2;
                    // Setting edge also ends the loop over items, so shapes further down are not
                    // considered.
                    edge = std::max(gap, 0.0);
                    break;
                }
            }
            if (edge && *edge < ArtCheck::TEXT_MARGIN) report(Find::Kind::NearEdge, {}, *edge);
        }
    }
}

}  // namespace

bool ArtCheck::isButton(const std::string& instanceName, const std::string& symbolName) {
    if (symbolName.empty()) return false;
    // Without a "$", find() returns npos and substr() keeps the whole name. The symbol's name is
    // not cut this way.
    std::string inst = lowered(instanceName.substr(0, instanceName.find('$')));
    std::string sym = lowered(symbolName);
    auto names = [&](const char* word) { return inst.find(word) != std::string::npos || sym.find(word) != std::string::npos; };
    return names("btn") || names("button") || inst.rfind("close", 0) == 0;
}

std::string ArtCheck::TextFind::message() const {
    char room[32];
    // The member needs this-> because the local buffer hides it. Rounding can make a find look
    // like it meets the limit: 2.96 prints as 3.0.
    std::snprintf(room, sizeof room, "%.1f", this->room);
    std::string head = "symbol \"" + symbol + "\": text \"" + text + "\" ";
    switch (kind) {
        case Kind::Overflow: return head + "leaves its box by " + room;
        case Kind::MeetsButton: return head + "is " + room + " from button \"" + other + "\"";
        case Kind::NearEdge: return head + "is " + room + " from the edge of the shape behind it";
    }
    return head;
}

ArtCheck::Result ArtCheck::check(const std::string& packPath, const std::string& mainPackPath) {
    Result r;
    static int run = 0;
    // A new tag for each run gives fresh registries; stubs left by an earlier run would count as
    // known and be missing from assumedClasses.
    std::string tag = "artcheck#" + std::to_string(++run);
    try {
        ClassSpacePtr parent;
        std::vector<std::string> ignored;
        if (!mainPackPath.empty()) {
            PackPtr mainPack = Pack::open(mainPackPath);
            ClassRegistry& mainStubs = ClassRegistry::forModule(tag + ":main");
            // Names assumed for the main pack go to a list that is dropped, so the result shows
            // those of the checked pack.
            assumeClasses(mainPack, mainStubs, nullptr, ignored);
            parent = std::make_shared<ClassSpace>(nullptr, &mainStubs, ArtLibrary::load(mainPack, nullptr, &mainStubs));
        }
        PackPtr pack = Pack::open(packPath);
        ClassRegistry& stubs = ClassRegistry::forModule(tag);
        assumeClasses(pack, stubs, parent.get(), r.assumedClasses);
        auto lib = ArtLibrary::load(pack, parent.get(), &stubs);
        // Make every symbol once: what the loader accepts must also build.
        ClassSpace space(parent, &stubs, lib);
        // The objects are dropped at once; what counts is whether create() throws.
        for (const auto& name : lib->symbolNames()) space.create(name);
        Rasterizer raster;
        MeasurerWhileChecking measurer(raster);
        checkTexts(*lib, space, raster, r.textFinds);
        r.moduleId = lib->moduleId();
        r.symbols = int(lib->symbolNames().size());
        // Set last, so a throw anywhere above leaves ok false, though lists filled before it stay
        // in the result.
        r.ok = true;
    } catch (const std::exception& e) {
        r.error = e.what();
    }
    return r;
}

}  // namespace eng
