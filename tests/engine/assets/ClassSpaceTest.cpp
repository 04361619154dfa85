/*
 * Checks how a ClassSpace turns a name into an object when art symbols and C++ classes both define
 * names and two spaces are stacked. The fixture registers classes in SetUp, and each test calls
 * build to load a root library and then a child library that may refer to it. Lookups go to the
 * root first and then to the child, while the root never looks down. The tests cover symbols,
 * bound code classes, sounds, class names and the space belonging to the current scope. The
 * registries outlive a test, so TearDown takes the names out again.
 */
#include <gtest/gtest.h>

#include "TempPack.h"
#include "engine/assets/ClassSpace.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "support/TestWorld.h"

using namespace eng;

namespace {

// A code class bound to a symbol: by the time symbolBuilt runs its drawn children are there.
class DoorClip : public TimelineClip {
public:
    // Copies what is visible at the moment of the call into fields. The tests look at them later
    // and can tell what existed then from what was added afterwards.
    void symbolBuilt() {
        knob = child<Shape>("knob");
        framesWhenBuilt = totalFrames();
        space = ClassSpace::current().get();
    }
    std::shared_ptr<Shape> knob;
    int framesWhenBuilt = 0;
    const ClassSpace* space = nullptr;
};

// Both classes are registered as "Panel", one in each registry, so the type of the created object
// tells which space answered.
class Panel : public Sprite {};
class MainPanel : public Sprite {};

// Two spaces as the game has them: a root ("main") and a module's child space, each with a
// library written from JSON and its own code-class registry.
class ClassSpaceFixture : public ::testing::Test {
protected:
    // Registration must come before build, because loading binds symbols to the classes known at
    // that time.
    void SetUp() override {
        mainClasses().registerClass<MainPanel>("Panel");
        moduleClasses().registerClass<Panel>("Panel");
        moduleClasses().registerClass<DoorClip>("Door_C");
        moduleClasses().registerClass<DoorClip>("DoorCode");
        tmp.write("sounds/a.wav", test::TempPack::emptyWav());
    }
    // Clears both registries of each name, also where it was never registered. "Wrong" comes from
    // a single test and would otherwise stay for the later ones.
    void TearDown() override {
        for (const char* n : {"Panel", "Door_C", "DoorCode", "Wrong"}) {
            mainClasses().remove(n);
            moduleClasses().remove(n);
        }
    }
    static ClassRegistry& mainClasses() { return ClassRegistry::forModule("spacetest-main"); }
    static ClassRegistry& moduleClasses() { return ClassRegistry::forModule("spacetest"); }

    // parent is the space in which names missing from this library are looked up while it loads.
    // It is null for the root.
    ArtLibraryPtr library(const std::string& symbols, const ClassSpace* parent, ClassRegistry& classes, const std::string& sounds = "{}") {
        tmp.write("library.json", R"({"module": "spacetest", "sounds": )" + sounds + R"(, "symbols": {)" + symbols + "}}");
        return ArtLibrary::load(Pack::openFolder(tmp.dir()), parent, &classes);
    }
    // The order matters. Each space exists before its library is set, and the root has its library
    // before the child's is loaded, because Scene_C refers to MainOnly_C. Both libraries are
    // written to the same library.json, so the first must be loaded before the second overwrites
    // it.
    void build(const std::string& mainSymbols, const std::string& moduleSymbols) {
        root = std::make_shared<ClassSpace>(nullptr, &mainClasses(), nullptr);
        root->setLibrary(library(mainSymbols, nullptr, mainClasses(), R"({"shared": "sounds/a.wav", "mainOnly": "sounds/a.wav"})"));
        child = std::make_shared<ClassSpace>(root, &moduleClasses(), nullptr);
        child->setLibrary(library(moduleSymbols, root.get(), moduleClasses(), R"({"shared": "sounds/a.wav", "own": "sounds/a.wav"})"));
    }
    test::TestWorld world;
    test::TempPack tmp;
    ClassSpacePtr root, child;
};

// Shared_C has 2 frames here and 3 in the module, so the frame count shows whose symbol was used.
const char* MAIN_SYMBOLS = R"(
    "Shared_C": {"frames": 2},
    "MainOnly_C": {"kind": "container", "layers": [{"items": [{"name": "label", "text": "main"}]}]})";
// Door_C binds to code by its own name and Frame_C through "class". Scene_C places one symbol from
// its own library and one from the main library.
const char* MODULE_SYMBOLS = R"(
    "Shared_C": {"frames": 3},
    "Door_C": {"frames": 4, "labels": {"open": 4}, "layers": [{"items": [{"name": "knob", "shape": {"circle": [0, 0, 3]}}]}]},
    "Frame_C": {"class": "DoorCode", "frames": 6, "layers": [{"items": [{"name": "knob", "shape": {"rect": [0, 0, 2, 2]}}]}]},
    "Scene_C": {"layers": [{"items": [{"name": "door", "symbol": "Door_C"}, {"name": "box", "symbol": "MainOnly_C"}]}]},
    "Plain_C": {"kind": "container"})";

}  // namespace

TEST_F(ClassSpaceFixture, NamesResolveInTheMainSpaceFirst) {
    build(MAIN_SYMBOLS, MODULE_SYMBOLS);
    EXPECT_EQ(child->create<TimelineClip>("Shared_C")->totalFrames(), 2) << "the main space's symbol wins";
    // definer names the space that owns a name without creating anything, and gives null when no
    // space knows it.
    EXPECT_EQ(child->definer("Shared_C"), root.get());
    EXPECT_EQ(child->definer("Door_C"), child.get());
    EXPECT_EQ(child->definer("Nobody"), nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainPanel>(child->create("Panel"))) << "the main space's code class wins";
    EXPECT_FALSE(root->hasClass("Door_C")) << "the main space does not see module names";
    EXPECT_THROW(root->create("Door_C"), GameError);
}

// Follows the three ways to a bound class: by the symbol's name, by a symbol with another name,
// and by the name of the class itself. Frame counts 4 and 6 tell the two symbols apart.
TEST_F(ClassSpaceFixture, ABoundCodeClassGetsItsSymbolsChildrenAndTimeline) {
    build(MAIN_SYMBOLS, MODULE_SYMBOLS);
    auto door = child->create<DoorClip>("Door_C");
    ASSERT_TRUE(door->knob) << "children exist when symbolBuilt runs";
    EXPECT_EQ(door->framesWhenBuilt, 4);
    EXPECT_EQ(door->frameOfLabel("open"), 4);

    auto framed = std::dynamic_pointer_cast<DoorClip>(child->create("Frame_C"));
    ASSERT_TRUE(framed) << "\"class\" binds a symbol to a code class of another name";
    EXPECT_EQ(framed->framesWhenBuilt, 6);
    auto viaClass = child->create<DoorClip>("DoorCode");
    EXPECT_EQ(viaClass->totalFrames(), 6) << "asking for the class finds its bound symbol";

    auto scene = child->create<TimelineClip>("Scene_C");
    ASSERT_TRUE(std::dynamic_pointer_cast<DoorClip>(scene->getChildByName("door"))) << "nested instances are code classes too";
    auto box = std::dynamic_pointer_cast<Sprite>(scene->getChildByName("box"));
    ASSERT_TRUE(box) << "a module symbol may hold a main symbol";
    EXPECT_EQ(box->child<TextField>("label")->text(), "main");
}

// The symbol is a clip with 2 frames, but the class bound to it derives from Sprite and has no
// timeline. The mismatch must surface inside build, before an object is asked for.
TEST_F(ClassSpaceFixture, ACodeClassOfTheWrongKindIsRefusedAtLoad) {
    moduleClasses().registerClass<Panel>("Wrong");
    std::string err;
    try {
        build(MAIN_SYMBOLS, R"("Wrong": {"frames": 2})");
    } catch (const GameError& e) {
        err = e.what();
    }
    EXPECT_NE(err.find(R"(symbol "Wrong": class "Wrong" is not a timeline clip)"), std::string::npos) << err;
}

// The typed create throws when the object is of another type and does not return null. Plain_C is
// a container, so it passes as a Sprite and fails as a TimelineClip.
TEST_F(ClassSpaceFixture, UnknownNamesAndWrongTypesAreGameErrors) {
    build(MAIN_SYMBOLS, MODULE_SYMBOLS);
    try {
        child->create("Nobody");
        ADD_FAILURE();
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "art: unknown class \"Nobody\"");
    }
    EXPECT_THROW(child->create<TimelineClip>("Plain_C"), GameError);
    EXPECT_TRUE(child->create<Sprite>("Plain_C"));
}

// Both libraries declare "shared", and each has one id of its own, so the four checks separate
// finding a sound from looking in the wrong direction.
TEST_F(ClassSpaceFixture, SoundsResolveInTheMainSpaceFirst) {
    build(MAIN_SYMBOLS, MODULE_SYMBOLS);
    EXPECT_TRUE(child->hasSound("shared"));
    EXPECT_TRUE(child->hasSound("mainOnly"));
    EXPECT_TRUE(child->hasSound("own"));
    EXPECT_FALSE(root->hasSound("own"));
    EXPECT_EQ(child->sound("nothing"), nullptr);
    auto a = child->sound("shared");
    if (a) {
        EXPECT_EQ(a, root->sound("shared")) << "one object, the main library's";
    }
}

// Looks the name up from the C++ type. A type that was never registered, like Shape, gives an
// empty string.
TEST_F(ClassSpaceFixture, ClassNamesOfObjects) {
    build(MAIN_SYMBOLS, MODULE_SYMBOLS);
    EXPECT_EQ(ClassRegistry::classNameOf(*child->create("Panel")), "Panel");
    EXPECT_EQ(ClassRegistry::classNameOf(Shape()), "");
}

// Here the name is kept on the object, which also covers symbols that have no C++ class of their
// own.
TEST_F(ClassSpaceFixture, EveryObjectMadeFromTheLibraryKnowsItsClass) {
    build(MAIN_SYMBOLS, MODULE_SYMBOLS);
    EXPECT_EQ(child->create("Plain_C")->className(), "Plain_C") << "a symbol without code";
    EXPECT_EQ(child->create("Panel")->className(), "Panel") << "a code class";
    auto scene = child->create<Container>("Scene_C");
    EXPECT_EQ(scene->getChildByName("door")->className(), "Door_C") << "a placed instance keeps its name and its class";
    EXPECT_EQ(Shape().className(), "");
}

// The scope carries the space as a service, and ScopeGuard makes that scope current until the end
// of the test. The door reads the current space in symbolBuilt, so it must be created while the
// guard is in force.
TEST_F(ClassSpaceFixture, TheCurrentSpaceIsTheOneOfTheCurrentScope) {
    build(MAIN_SYMBOLS, MODULE_SYMBOLS);
    EXPECT_EQ(ClassSpace::current(), ClassSpace::main());
    auto scope = Scope::create("module");
    scope->setService(child);
    ScopeGuard guard(scope);
    EXPECT_EQ(ClassSpace::current(), child);
    auto door = child->create<DoorClip>("Door_C");
    EXPECT_EQ(door->space, child.get());
}
