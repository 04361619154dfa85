/*
 * Feeds small pieces of library JSON to ArtLibrary and checks both the refusals and the objects
 * that come out. The fixture wraps a symbols fragment into library.json inside a temporary pack,
 * loads it, and either returns the error text or builds a named symbol through a ClassSpace on
 * that library. Tests of bad input compare message fragments, and one test mangles a good library
 * at random. The others read back geometry, text, placement, motion, frame spans, masks and sounds
 * from the built objects. Each load overwrites the same library.json, so a test holds on to the
 * library it got and not to the file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "TempPack.h"
#include "engine/assets/ArtLibrary.h"
#include "engine/assets/ClassSpace.h"
#include "engine/display/Picture.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/display/TimelineClip.h"
#include "support/TestWorld.h"

using namespace eng;

namespace {

// A library written from JSON into a temporary pack with a few good and bad files beside it.
class ArtLibraryFixture : public ::testing::Test {
protected:
    // The picture and sound files are written once and stay for the whole test, while library.json
    // is rewritten by each load. The bad files have proper extensions and wrong content, so they
    // get past a check of the name and fail when they are read.
    ArtLibraryFixture() {
        tmp.write("pictures/ok.svg", test::TempPack::SQUARE_SVG);
        tmp.write("pictures/vb.svg", test::TempPack::VIEWBOX_SVG);
        tmp.write("pictures/bad.svg", "this is not a picture");
        tmp.write("sounds/ok.wav", test::TempPack::emptyWav());
        tmp.write("sounds/bad.wav", "MP3?");
    }
    // Both arguments are raw JSON pasted into the text. symbols is the inside of the "symbols"
    // object, and top goes in front of it, so a non-empty top must end with its own comma, as in
    // "sounds": {...}, or the library becomes bad JSON.
    ArtLibraryPtr load(const std::string& symbols, const std::string& top = "") {
        tmp.write("library.json", "{\"module\": \"arttest\", " + top + " \"symbols\": {" + symbols + "}}");
        return ArtLibrary::load(Pack::openFolder(tmp.dir()), nullptr, &ClassRegistry::forModule("arttest"));
    }
    // Turns a refusal into its message and a success into the word "loaded", so a table of cases
    // can compare plain strings. Exceptions of other types are not caught and fail the test.
    std::string loadError(const std::string& symbols, const std::string& top = "") {
        try {
            load(symbols, top);
        } catch (const GameError& e) {
            return e.what();
        }
        return "loaded";
    }
    // Each call makes a new parentless space over the library and keeps it in the fixture, so the
    // space outlives the call. A second call replaces the first space.
    DisplayObjectPtr make(const ArtLibraryPtr& lib, const std::string& name) {
        space = std::make_shared<ClassSpace>(nullptr, &ClassRegistry::forModule("arttest"), lib);
        return space->create(name);
    }
    // Members are destroyed in reverse order, so the world is there before the pack and the space
    // and outlasts both.
    test::TestWorld world;
    test::TempPack tmp;
    ClassSpacePtr space;
};

}  // namespace

// Pins the wording that someone drawing the art would see. A case fails both when bad art loads,
// since "loaded" does not contain the expected text, and when it is refused for another reason.
TEST_F(ArtLibraryFixture, BadArtIsReportedWithTheFileAndSymbol) {
    struct Case {
        const char* what;
        std::string symbols;
        std::string expected;
        // Empty unless the fault lies outside "symbols", as with a bad sound file or an unknown
        // document class.
        std::string top = "";
    };
    // clip opens symbol A up to its first item list and end closes the list, the layer, the layers
    // and the symbol. A case therefore writes just the items, and its fault sits at layer 0, item
    // 0 unless it adds more items.
    const std::string clip = R"("A": {"layers": [{"items": [)";
    const std::string end = "]}]}";
    // Each case is meant to hold one fault, so that the first error found is the expected one.
    // Limits show both numbers: a label at frame 5 with "frames" 2 gives "frames" is 2 but frame 5
    // is used. A cycle is reported as the path walked, so A holding B holding A reads A > B > A.
    std::vector<Case> cases = {
        {"unknown symbol", clip + R"({"symbol": "Nope"})" + end, R"(symbol "A", layer 0, item 0: unknown symbol "Nope")"},
        {"missing picture", clip + R"({"picture": "pictures/none.svg"})" + end, R"(missing file "pictures/none.svg")"},
        {"picture outside the pack", clip + R"({"picture": "../x.svg"})" + end, "must stay inside the pack"},
        {"unreadable svg", clip + R"({"picture": "pictures/bad.svg"})" + end, "is not a readable SVG picture"},
        {"picture of another type", clip + R"({"picture": "sounds/ok.wav"})" + end, "must be an SVG or PNG file"},
        {"bad kind", R"("A": {"kind": "movie"})", R"("kind" must be)"},
        {"two kinds in one item", clip + R"({"symbol": "A", "text": "x"})" + end, "exactly one of"},
        {"no kind in an item", clip + R"({"name": "x"})" + end, "exactly one of"},
        {"mask naming nothing", clip + R"({"shape": {"rect": [0,0,1,1]}, "mask": "zz"})" + end, R"(mask "zz" names no item)"},
        {"duplicate names", clip + R"({"name": "a", "shape": {"rect": [0,0,1,1]}}, {"name": "a", "text": "t"})" + end,
         R"(item 1: instance name "a" is used twice)"},
        {"keys on a named item", clip + R"({"name": "a", "shape": {"rect": [0,0,1,1]}, "keys": [{"frame": 1}]})" + end,
         "only for unnamed items"},
        {"keys not ascending", clip + R"({"shape": {"rect": [0,0,1,1]}, "keys": [{"frame": 3}, {"frame": 2}]})" + end, "must ascend"},
        {"key outside the span", clip + R"({"shape": {"rect": [0,0,1,1]}, "frames": [1, 2], "keys": [{"frame": 4}]})" + end,
         "outside the item's frames"},
        {"goto unknown label", R"("A": {"actions": {"1": {"gotoAndPlay": "nowhere"}}})", R"(unknown label "nowhere")"},
        {"goto past the end", R"("A": {"frames": 3, "actions": {"1": {"gotoAndStop": 9}}})", "goto to frame 9 of 3"},
        {"actions on unknown label", R"("A": {"actions": {"end": "stop"}})", R"(actions on unknown label "end")"},
        {"frames too few", R"("A": {"frames": 2, "labels": {"x": 5}})", R"("frames" is 2 but frame 5 is used)"},
        {"unknown action", R"("A": {"actions": {"1": "jump"}})", R"(unknown action "jump")"},
        {"unknown sound", R"("A": {"actions": {"1": {"sound": "boom"}}})", R"(unknown sound "boom")"},
        {"not a sound", R"("A": {})", R"(sound "s": "sounds/bad.wav" is not a WAV or OGG sound)", R"("sounds": {"s": "sounds/bad.wav"},)"},
        {"symbol holding itself", clip + R"({"symbol": "A"})" + end, "symbol contains itself (A > A)"},
        {"symbols holding each other", clip + R"({"symbol": "B"})" + end + R"(, "B": {"kind": "container", "layers": [{"items": [{"symbol": "A"}]}]})",
         "symbol contains itself (A > B > A)"},
        {"unknown bound class", R"("A": {"class": "Ghost"})", R"(symbol "A": unknown class "Ghost")"},
        {"unknown document", R"("A": {})", R"(unknown document class "Nobody")", R"("document": "Nobody",)"},
        {"bad colour", clip + R"({"shape": {"rect": [0,0,1,1], "fill": "red"}})" + end, R"("fill" must be a colour)"},
        {"bad path", clip + R"({"shape": {"path": "M0 0 L 5"}})" + end, "bad path data"},
        {"unsupported path command", clip + R"({"shape": {"path": "M0 0 A 1 1 0 0 1 5 5"}})" + end, R"(path command "A" is not supported)"},
        {"rect of three numbers", clip + R"({"shape": {"rect": [0,0,1]}})" + end, R"("rect" needs [x, y, w, h])"},
        {"frames on a container", R"("A": {"kind": "container", "frames": 2})", R"(only clips have "frames")"},
        {"text keys on a shape", clip + R"({"shape": {"rect": [0,0,1,1]}, "size": 3})" + end, R"("size" is only for text items)"},
        {"unknown key", clip + R"({"shape": {"rect": [0,0,1,1]}, "rotate": 3})" + end, R"(unknown key "rotate")"},
        {"alpha out of range", clip + R"({"shape": {"rect": [0,0,1,1]}, "alpha": 2})" + end, R"("alpha" is out of range)"},
        {"bitmap without file", R"("A": {"kind": "bitmap"})", R"(a bitmap needs a "file")"},
    };
    // Each round rewrites library.json in the same pack, so the cases do not depend on their
    // order.
    for (const auto& c : cases) {
        std::string err = loadError(c.symbols, c.top);
        EXPECT_NE(err.find(c.expected), std::string::npos) << c.what << "\n  got: " << err;
        // rfind with position 0 can match at the start only, which makes it a test for the prefix.
        // The message must also name the library file, whatever the fault.
        EXPECT_EQ(err.rfind("art: ", 0), 0u) << c.what << ": " << err;
        EXPECT_NE(err.find(": library.json"), std::string::npos) << c.what << ": " << err;
    }
}

// The chain N0 > N1 > ... > N100 has 101 levels against a limit of 64. It has no cycle and no
// unknown name, so depth is the one thing left to refuse.
TEST_F(ArtLibraryFixture, DeepNestingIsRefusedBeforeItCanExhaustTheStack) {
    std::string symbols;
    for (int i = 0; i < 100; ++i)
        symbols += "\"N" + std::to_string(i) + "\": {\"layers\": [{\"items\": [{\"symbol\": \"N" + std::to_string(i + 1) + "\"}]}]},";
    // The last symbol is empty and ends the chain. Without it N99 would point at an unknown
    // symbol, which would be a second fault.
    symbols += "\"N100\": {}";
    std::string err = loadError(symbols);
    EXPECT_NE(err.find("symbols nest deeper than 64 levels"), std::string::npos) << err;
}

// Damaged library.json text of every kind is refused with a GameError, never anything worse.
TEST_F(ArtLibraryFixture, MangledLibrariesNeverCrashTheLoader) {
    std::ifstream in(std::string(TC_SOURCE_DIR) + "/tests/packs/demo/library.json");
    std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(good.empty());
    // The mangled text is loaded against the real demo files, so references the edits leave alone
    // still resolve and many rounds get past the first lookups.
    auto files = Pack::openFolder(std::string(TC_SOURCE_DIR) + "/tests/packs/demo");
    // The fixed seed makes all 400 rounds repeat exactly, so a failing round comes back on the
    // next run.
    std::mt19937 rng(7);
    // Mostly characters with a meaning in JSON, plus letters of true, false and null, so that
    // edits hit structure, numbers and keywords more often than random bytes would.
    const std::string alphabet = "{}[]\":,0123456789-.eE truefalsnl#$_abcXYZ\\\n";
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text = good;
        int edits = 1 + int(rng() % 4);
        // One to four edits build on each other in the same text. An erase takes at most 8
        // characters, so a round loses 32 at most, and text.size() must stay above zero for the
        // remainder in the next line.
        for (int e = 0; e < edits; ++e) {
            std::size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0: text.erase(at, 1 + rng() % 8); break;
                case 1: text.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
                default: text[at] = alphabet[rng() % alphabet.size()]; break;
            }
        }
        // Some edits leave a valid library, for instance when they change a letter in a text.
        // Those rounds go on to build each symbol, so art that passes loading must also be
        // buildable or end in a GameError. Another exception type would escape and fail the test.
        try {
            auto lib = ArtLibrary::fromJson("mangled", text, files, nullptr, &ClassRegistry::forModule("arttest"));
            auto sp = std::make_shared<ClassSpace>(nullptr, &ClassRegistry::forModule("arttest"), lib);
            for (const auto& n : lib->symbolNames()) sp->create(n);
        } catch (const GameError&) {
            ++refused;
        }
    }
    // Shows that the edits really do damage. If the mangler became harmless, the loop would pass
    // without testing the refusals.
    EXPECT_GT(refused, 100);
}

// Faults of the library as a whole, where there is no symbol to name: cut-off JSON, a missing
// "module" and a folder without library.json.
TEST_F(ArtLibraryFixture, FileLevelFaults) {
    // Two braces are open at the end, so the parser runs out of text. The file is written directly
    // because load would close them.
    tmp.write("library.json", "{\"module\": \"x\", \"symbols\": {");
    try {
        ArtLibrary::load(Pack::openFolder(tmp.dir()));
        ADD_FAILURE() << "loaded";
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("library.json: bad JSON"), std::string::npos) << e.what();
    }
    // A library without symbols is valid.
    EXPECT_NE(loadError("").find("loaded"), std::string::npos);
    tmp.write("library.json", "{\"symbols\": {}}");
    EXPECT_THROW(ArtLibrary::load(Pack::openFolder(tmp.dir())), GameError);
    // A second pack is needed because the fixture's own folder has a library.json by now.
    test::TempPack empty;
    EXPECT_THROW(ArtLibrary::load(Pack::openFolder(empty.dir())), GameError);
}

// Draws one shape of each kind in a container and reads the geometry back. The expected boxes also
// fix how the numbers in the JSON are read: ellipse and circle take a centre and radii, not a
// corner and a size.
TEST_F(ArtLibraryFixture, ShapesDrawTheirGeometry) {
    auto lib = load(R"("A": {"kind": "container", "layers": [{"items": [
        {"name": "rect", "shape": {"rect": [1, 2, 10, 20]}},
        {"name": "round", "shape": {"roundRect": [0, 0, 40, 20, 5], "fill": "#0f0"}},
        {"name": "ellipse", "shape": {"ellipse": [5, 5, 5, 3]}},
        {"name": "circle", "shape": {"circle": [0, 0, 4]}},
        {"name": "polygon", "shape": {"polygon": [0, 0, 8, 0, 4, 6]}},
        {"name": "path", "shape": {"path": "M0 0 h10 v10 H0 z", "stroke": "#000000", "strokeWidth": 2}},
        {"name": "rel", "shape": {"path": "m5 5 l10 0 q5 5 0 10 c-3 0 -5 -2 -10 -10 Z"}},
        {"name": "two", "shape": [{"rect": [0, 0, 5, 5]}, {"rect": [20, 20, 5, 5], "fillAlpha": 0}]}
    ]}]})");
    auto box = std::dynamic_pointer_cast<Sprite>(make(lib, "A"));
    ASSERT_TRUE(box);
    struct Want {
        const char* name;
        Rect r;
    };
    // The ellipse [5, 5, 5, 3] spans x 0 to 10 and y 5 - 3 = 2 to 8, hence {0, 2, 10, 6}. The path
    // is a 10 by 10 square with a stroke of 2, and half the stroke lies outside on each side,
    // hence {-1, -1, 12, 12}. The two squares of "two" join into 0 to 25, the invisible one
    // included.
    for (auto w : {Want{"rect", {1, 2, 10, 20}}, Want{"round", {0, 0, 40, 20}}, Want{"ellipse", {0, 2, 10, 6}},
                   Want{"circle", {-4, -4, 8, 8}}, Want{"polygon", {0, 0, 8, 6}}, Want{"path", {-1, -1, 12, 12}},
                   Want{"two", {0, 0, 25, 25}}}) {
        auto s = box->child<Shape>(w.name);
        ASSERT_TRUE(s) << w.name;
        Rect b = s->graphics().bounds();
        EXPECT_NEAR(b.x, w.r.x, 0.01) << w.name;
        EXPECT_NEAR(b.y, w.r.y, 0.01) << w.name;
        EXPECT_NEAR(b.width, w.r.width, 0.01) << w.name;
        EXPECT_NEAR(b.height, w.r.height, 0.01) << w.name;
    }
    auto round = box->child<Shape>("round")->graphics().paths().front();
    // The short form #0f0 doubles each digit and gives 00FF00.
    EXPECT_EQ(round.fill.color, 0x00FF00u);
    auto path = box->child<Shape>("path")->graphics().paths().front();
    EXPECT_TRUE(path.stroke.on);
    EXPECT_FALSE(path.fill.on) << "a stroke alone has no fill";
    // The relative path runs from (5, 5) to (15, 5), curves down to (15, 15) and returns to (5,
    // 5). The point (10, 7) lies just under the top edge and is inside, while (1, 1) is outside.
    // If the commands were read as absolute, the outline would be another one.
    auto rel = box->child<Shape>("rel");
    EXPECT_TRUE(rel->hitContent({10, 7}));
    EXPECT_FALSE(rel->hitContent({1, 1}));
    // An invisible fill still hits (hit areas).
    EXPECT_TRUE(box->child<Shape>("two")->hitContent({22, 22}));
}

// Checks that the properties written on an item arrive on the display object, and which one wins
// where two overlap.
TEST_F(ArtLibraryFixture, TextPicturesAndPlacement) {
    auto lib = load(R"("Star_C": {"kind": "bitmap", "file": "pictures/vb.svg"},
        "A": {"kind": "container", "layers": [{"items": [
            {"name": "label", "text": "Hallo, 医生!", "size": 20, "color": "#112233", "bold": true, "align": "right", "box": [120, 30], "multiline": true},
            {"name": "auto", "text": "fits"},
            {"name": "pic", "picture": "pictures/ok.svg", "x": 5, "y": 6, "scale": 2, "scaleY": 3, "rotation": 45, "alpha": 0.5, "visible": false},
            {"name": "pic2", "picture": "pictures/ok.svg"},
            {"name": "star", "symbol": "Star_C", "input": false}
        ]}]})");
    auto box = std::dynamic_pointer_cast<Sprite>(make(lib, "A"));
    auto label = box->child<TextField>("label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Hallo, 医生!");
    EXPECT_EQ(label->fontSize(), 20);
    EXPECT_EQ(label->color(), 0x112233u);
    EXPECT_TRUE(label->bold());
    EXPECT_EQ(label->align(), TextField::Align::Right);
    // A "box" fixes the size and turns auto sizing off. The item "auto" below has no box and sizes
    // itself.
    EXPECT_FALSE(label->autoSize());
    EXPECT_TRUE(label->multiline());
    EXPECT_EQ(label->boxWidth(), 120);
    EXPECT_TRUE(box->child<TextField>("auto")->autoSize());

    auto pic = box->child<Picture>("pic");
    ASSERT_TRUE(pic);
    // The source keeps the 30 by 20 size of the drawing. Scaling belongs to the placed object and
    // does not change the shared source.
    EXPECT_EQ(pic->source()->width, 30);
    EXPECT_EQ(pic->source()->height, 20);
    EXPECT_EQ(pic->x(), 5);
    EXPECT_EQ(pic->y(), 6);
    // "scale" sets both axes and "scaleY" then overrides one, so scale 2 with scaleY 3 gives 2 and
    // 3.
    EXPECT_EQ(pic->scaleX(), 2);
    EXPECT_EQ(pic->scaleY(), 3);
    EXPECT_EQ(pic->rotation(), 45);
    EXPECT_EQ(pic->alpha(), 0.5);
    EXPECT_FALSE(pic->visible());
    // Compares pointers: two items with the same file share one source object, though each is its
    // own Picture with its own placement.
    EXPECT_EQ(box->child<Picture>("pic2")->source(), pic->source()) << "one file is read once";

    auto star = box->child<Picture>("star");
    ASSERT_TRUE(star) << "a bitmap symbol of an SVG is a picture";
    EXPECT_EQ(star->source()->width, 40) << "size from the viewBox";
    EXPECT_EQ(star->source()->height, 50);
    // "input": false on the placed item switches the mouse off for this instance.
    EXPECT_FALSE(star->mouseEnabled());
    auto again = make(lib, "Star_C");
    EXPECT_NE(again, star) << "every request is a new instance";
}

// A property that a key does not mention carries on from the key before, or from the item itself
// for the first key. Between two keys the values run linearly, unless the earlier key has "hold",
// which freezes them until the next key.
TEST_F(ArtLibraryFixture, MotionKeysMoveUnnamedItemsLinearlyOrHold) {
    auto lib = load(R"("A": {"frames": 20, "layers": [{"items": [
        {"shape": {"rect": [0, 0, 1, 1]}, "x": 7, "y": 9,
         "keys": [{"frame": 1, "alpha": 0}, {"frame": 11, "x": 107, "alpha": 1}, {"frame": 15, "hold": true, "scale": 2}, {"frame": 18, "y": 0}]}
    ]}]})");
    auto clip = std::dynamic_pointer_cast<TimelineClip>(make(lib, "A"));
    ASSERT_TRUE(clip);
    auto dot = clip->getChildAt(0);
    struct Want {
        int frame;
        double x, y, alpha, scale;
    };
    // At frame 6 the playhead is (6 - 1) / (11 - 1) = 0.5 of the way, so x is 7 + 0.5 * 100 = 57
    // and alpha is 0.5. Frame 13 is halfway from 11 to 15, so scale is 1.5. Frame 15 holds, so y
    // is still 9 at frame 17 and jumps to 0 at 18. After the last key, frame 20 keeps its values.
    for (auto w : {Want{1, 7, 9, 0, 1}, Want{6, 57, 9, 0.5, 1}, Want{11, 107, 9, 1, 1}, Want{13, 107, 9, 1, 1.5},
                   Want{15, 107, 9, 1, 2}, Want{17, 107, 9, 1, 2}, Want{18, 107, 0, 1, 2}, Want{20, 107, 0, 1, 2}}) {
        // dot was fetched once before the loop, so the same object must be moved from frame to
        // frame and not be replaced.
        clip->gotoAndStop(w.frame);
        EXPECT_NEAR(dot->x(), w.x, 1e-9) << "frame " << w.frame;
        EXPECT_NEAR(dot->y(), w.y, 1e-9) << "frame " << w.frame;
        EXPECT_NEAR(dot->alpha(), w.alpha, 1e-9) << "frame " << w.frame;
        EXPECT_NEAR(dot->scaleX(), w.scale, 1e-9) << "frame " << w.frame;
    }
}

// Without "frames", a clip is as long as the highest frame that its labels or items use.
TEST_F(ArtLibraryFixture, FramesDefaultToTheLastFrameUsedAndSpansOpenToTheEnd) {
    auto lib = load(R"("A": {"labels": {"a": 3}, "layers": [{"items": [
        {"name": "always", "shape": {"rect": [0, 0, 1, 1]}},
        {"name": "late", "shape": {"rect": [0, 0, 1, 1]}, "frames": [6, 7]},
        {"name": "one", "shape": {"rect": [0, 0, 1, 1]}, "frames": 2}
    ]}]}, "B": {"layers": [{"items": [{"text": "x"}]}]}, "_comment": {"anything": 1})");
    // The label uses frame 3 and the items reach 2 and 7, so the length is 7. "B" uses no frame
    // number and gets the minimum of 1.
    EXPECT_EQ(lib->symbol("A")->frames, 7);
    EXPECT_EQ(lib->symbol("B")->frames, 1);
    // An item without "frames" lasts to the end of its clip, so its last frame follows from the
    // length found above and must be set after it.
    EXPECT_EQ(lib->symbol("A")->items[0].last, 7);
    EXPECT_EQ(lib->moduleId(), "arttest");
    // The "_comment" entry is passed over and does not become a symbol.
    EXPECT_EQ(lib->symbolNames(), (std::vector<std::string>{"A", "B"}));
}

// The item names its mask before that mask appears in the list, so names must be resolved over the
// full item list. The link is seen from both ends.
TEST_F(ArtLibraryFixture, MasksAreSetOnTheMaskedItem) {
    auto lib = load(R"("A": {"layers": [{"items": [
        {"name": "face", "picture": "pictures/ok.svg", "mask": "lens"},
        {"name": "lens", "shape": {"circle": [10, 10, 8]}}
    ]}]})");
    auto clip = std::dynamic_pointer_cast<TimelineClip>(make(lib, "A"));
    EXPECT_EQ(clip->getChildByName("face")->mask(), clip->getChildByName("lens"));
    EXPECT_TRUE(clip->getChildByName("lens")->isMask());
}

// An unknown id is an ordinary answer here and gives null, where an unknown symbol is an error.
TEST_F(ArtLibraryFixture, SoundsAreDecodedOnceAndUnknownIdsGiveNone) {
    auto lib = load("", R"("sounds": {"beep": "sounds/ok.wav"},)");
    EXPECT_TRUE(lib->hasSound("beep"));
    EXPECT_FALSE(lib->hasSound("boop"));
    EXPECT_EQ(lib->sound("boop"), nullptr);
    auto s = lib->sound("beep");
    // The test allows a known sound to come back as null and then has nothing to compare. When
    // there is an object, asking again must give the same one.
    if (s) {
        EXPECT_EQ(lib->sound("beep"), s);
    }
}
