/*
 * Loads art packs through a ModuleLoader and checks the event it reports, the document it hands
 * over, and what is left after unload or failure. load() only starts the work: the result arrives
 * as an event on a later loop turn, so a test calls load(), runs the world, and then reads the
 * Outcome that the listeners filled. The plain fixture gets the demo document as a TimelineClip,
 * and the derived one registers a C++ class to be made in its place. The mixer, the class registry
 * and the static counters outlive a single test, so set-up and tear-down put them in a known
 * state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "TempPack.h"
#include "engine/assets/ModuleLoader.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Picture.h"
#include "engine/display/TextField.h"
#include "engine/media/SoundMixer.h"
#include "support/TestWorld.h"

using namespace eng;

namespace {

// What a loader reported, in order.
struct Outcome {
    // Tests compare the whole vector with a single entry, which also proves that no second event
    // followed and that success and failure were not both told.
    std::vector<std::string> events;
    // A shared pointer: it keeps the document alive after the loader has let go of it, until the
    // Outcome is cleared.
    DisplayObjectPtr content;
    std::string message;
};

// The listeners write through a reference to out, so out has to exist whenever the loader can
// still send an event.
void listen(ModuleLoader& loader, Outcome& out) {
    loader.addEventListener(ModuleLoadEvent::INITIALISED, on(&loader, "ok", [&out](Event& e) {
                                out.events.push_back("initialised");
                                out.content = static_cast<ModuleLoadEvent&>(e).content();
                            }));
    loader.addEventListener(ModuleLoadEvent::FAILED, on(&loader, "fail", [&out](Event& e) {
                                out.events.push_back("failed");
                                out.message = static_cast<ModuleLoadEvent&>(e).message();
                            }));
}

class ModuleLoaderFixture : public ::testing::Test {
protected:
    // The play log belongs to the one mixer instance, so without the reset the sounds of an
    // earlier test would show up in this one's comparison.
    void SetUp() override { SoundMixer::instance().reset(); }
    // Needs an empty outcome, since exactly one event is expected: a second call in the same test
    // must clear it first. The result is null when the document is no TimelineClip, so callers
    // assert on it. A function that returns a value cannot use the ASSERT macros, hence the
    // EXPECT.
    TimelineClipPtr loadDemo() {
        loader->load("testpacks/demo");
        world.frames(1);
        EXPECT_EQ(outcome.events, std::vector<std::string>{"initialised"}) << outcome.message;
        return std::dynamic_pointer_cast<TimelineClip>(outcome.content);
    }
    test::TestWorld world;
    // Members are made in the order they are declared, so outcome does not exist yet at this
    // point. listen() may therefore only bind a reference to it. Nothing is written before a test
    // calls load().
    std::shared_ptr<ModuleLoader> loader = [this] {
        auto l = std::make_shared<ModuleLoader>();
        listen(*l, outcome);
        return l;
    }();
    Outcome outcome;
};

// A document class for the demo scene, registered only while a test needs it.
class DemoDocument : public TimelineClip {
public:
    // The loader makes the instances, so a test cannot pass anything to them. Static members carry
    // the wishes in and the counts out, and they keep their values between tests unless set-up
    // clears them.
    static inline int made = 0;
    static inline int timerFired = 0;
    static inline bool failInConstructor = false;
    // The count goes up before the throw, so a document that failed to start is counted too.
    DemoDocument() {
        ++made;
        if (failInConstructor) throw GameError("the document could not start");
        // Work the document starts belongs to its module and ends with it.
        FrameLoop::instance().callLater(1000, [] { ++timerFired; });
    }
    // The constructor is too early to look for children. By the time this runs doorMc is in place
    // and the module's own class space is the current one, which is recorded here for the test to
    // compare.
    void symbolBuilt() {
        door = child<TimelineClip>("doorMc");
        space = ClassSpace::current().get();
    }
    TimelineClipPtr door;
    const ClassSpace* space = nullptr;  // not owned: the module keeps its space
};

// With the class registered under the name the pack gives its document, the loader makes a
// DemoDocument instead of a plain TimelineClip.
class DocumentClassFixture : public ModuleLoaderFixture {
protected:
    // This override replaces the base one, so the mixer is only reset if the base version is
    // called by hand. Registration has to come before the test's first load.
    void SetUp() override {
        ModuleLoaderFixture::SetUp();
        DemoDocument::made = DemoDocument::timerFired = 0;
        DemoDocument::failInConstructor = false;
        ClassRegistry::forModule("demo").registerClass<DemoDocument>("DemoScene_C");
    }
    // The registration would otherwise stay for the tests of the plain fixture, which would then
    // get a DemoDocument with its counter and timer.
    void TearDown() override { ClassRegistry::forModule("demo").remove("DemoScene_C"); }
};

// A file that cannot be opened gives an empty vector and no error, so the caller has to check for
// that.
std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST_F(ModuleLoaderFixture, TheDocumentArrivesOnALaterLoopTurn) {
    loader->load("testpacks/demo");
    EXPECT_EQ(loader->state(), ModuleLoader::State::Loading);
    EXPECT_TRUE(outcome.events.empty()) << "nothing is handed over inside load()";
    EXPECT_EQ(loader->content(), nullptr);
    // Runs a loop turn without any time passing: the hand-over waits for the next turn, not for a
    // delay.
    world.advance(0);
    ASSERT_EQ(outcome.events, std::vector<std::string>{"initialised"}) << outcome.message;
    EXPECT_EQ(loader->state(), ModuleLoader::State::Loaded);
    EXPECT_EQ(loader->content(), outcome.content);
    EXPECT_EQ(loader->documentClassName(), "DemoScene_C");
    EXPECT_EQ(loader->library()->moduleId(), "demo");
    EXPECT_EQ(loader->space()->parent(), ClassSpace::main());
}

// The counts add up like this: one frame shows frame 1, eight more reach 9, one more reaches 10
// with the label "loop", and ten more reach 20, whose action goes back to 10.
TEST_F(ModuleLoaderFixture, TheDemoScenePlaysItsFramesLabelsAndActions) {
    std::vector<std::string> log;
    // The document has to be listened to and put on the stage inside the event. Once frames(1) has
    // returned, frame 1's actions have already run and "demoStart" would be missed.
    loader->addEventListener(ModuleLoadEvent::INITIALISED, on(loader.get(), "adopt", [&](Event& e) {
                                 auto doc = static_cast<ModuleLoadEvent&>(e).content();
                                 // Each listener copies only the pointer. It points to a string
                                 // literal, so it stays valid after the loop is over.
                                 for (const char* type : {"demoStart", "loopStart"})
                                     doc->addEventListener(type, on(doc.get(), type, [&log, type](Event&) { log.push_back(type); }));
                                 world.stage().addChild(doc);
                             }));
    world.stage().addEventListener("demoEnd", on(&world.stage(), "end", [&](Event&) { log.push_back("demoEnd"); }));
    // The same event is logged a second time under another text, which shows both that it bubbles
    // to the stage and that the document hears it first.
    world.stage().addEventListener("demoStart", on(&world.stage(), "startBubbled", [&](Event&) { log.push_back("demoStart@stage"); }));

    loader->load("testpacks/demo");
    world.frames(1);  // handed over, then frame 1's actions run in the same frame's action phase
    auto scene = std::dynamic_pointer_cast<TimelineClip>(outcome.content);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->currentFrame(), 1);
    EXPECT_EQ(scene->currentFrameLabel(), "intro");
    EXPECT_EQ(log, (std::vector<std::string>{"demoStart", "demoStart@stage"}));

    log.clear();
    world.frames(8);
    EXPECT_EQ(scene->currentFrame(), 9);
    // Frames 2 to 9 send none of the events listened for here.
    EXPECT_TRUE(log.empty());
    world.frames(1);
    EXPECT_EQ(scene->currentFrameLabel(), "loop");
    EXPECT_EQ(log, std::vector<std::string>{"loopStart"});

    log.clear();
    world.frames(10);  // frame 20: the stage hears the end, and the clip jumps back to "loop" at once
    EXPECT_EQ(log, (std::vector<std::string>{"demoEnd", "loopStart"}));
    EXPECT_EQ(scene->currentFrame(), 10);
    EXPECT_TRUE(scene->isPlaying());
    world.frames(1);
    EXPECT_EQ(scene->currentFrame(), 11);
    // Frame 11 comes after the labelled frame 10, and currentLabel() still answers with the label
    // last passed.
    EXPECT_EQ(scene->currentLabel(), "loop");
}

TEST_F(ModuleLoaderFixture, NamedChildrenAreOneObjectAcrossFrames) {
    auto scene = loadDemo();
    ASSERT_TRUE(scene);
    world.stage().addChild(scene);
    // Held to the end of the test, so the later comparisons are about the same object and not just
    // one of the same name.
    auto door = scene->getChildByName("doorMc");
    ASSERT_TRUE(door);
    EXPECT_EQ(scene->getChildByName("dirty1_1$1"), nullptr) << "the spot comes in on frame 5";

    world.frames(4);
    EXPECT_EQ(scene->currentFrame(), 5);
    auto spot = std::dynamic_pointer_cast<TimelineClip>(scene->getChildByName("dirty1_1$1"));
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->currentFrame(), 1);
    spot->gotoAndStop(3);  // what code did to it stays with it

    // Frame 2 lies before frame 5, where the spot comes in, so going back takes it off the scene.
    // Frame 18 lies after it and must bring back the very same object, still on its own frame 3.
    scene->gotoAndStop(2);
    EXPECT_EQ(scene->getChildByName("dirty1_1$1"), nullptr);
    EXPECT_EQ(spot->parent(), nullptr);
    scene->gotoAndStop(18);
    EXPECT_EQ(scene->getChildByName("dirty1_1$1"), spot);
    EXPECT_EQ(spot->currentFrame(), 3);
    EXPECT_EQ(scene->getChildByName("doorMc"), door);
    // The last jump stopped the scene. Frames that pass while it stands still must not replace its
    // children either.
    for (int i = 0; i < 30; ++i) world.frames(1);
    EXPECT_EQ(scene->getChildByName("doorMc"), door);
    EXPECT_EQ(scene->getChildByName("dirty1_1$1"), spot);
    EXPECT_TRUE(world.find(*scene, "toolTray/tool1"));
    EXPECT_TRUE(scene->getChildByName("按钮$0$1")) << "UTF-8 instance names";
}

TEST_F(ModuleLoaderFixture, TheDemoPartsBehaveAsDrawn) {
    auto scene = loadDemo();
    ASSERT_TRUE(scene);
    world.stage().addChild(scene);

    auto title = std::dynamic_pointer_cast<TextField>(scene->getChildByName("titleTxt"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Demo clinic");
    EXPECT_TRUE(title->bold());
    EXPECT_EQ(title->align(), TextField::Align::Center);

    auto patient = std::dynamic_pointer_cast<Picture>(scene->getChildByName("patient"));
    ASSERT_TRUE(patient);
    EXPECT_EQ(patient->source()->width, 160);
    EXPECT_EQ(patient->source()->height, 200);
    // The mask is another child of the same scene, compared by identity.
    EXPECT_EQ(patient->mask(), scene->getChildByName("lens"));

    // The tool shows its status by frame and takes no taps while unavailable.
    auto tool = std::dynamic_pointer_cast<TimelineClip>(world.find(*scene, "toolTray/tool1"));
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->totalFrames(), 4);
    EXPECT_FALSE(tool->isPlaying());
    EXPECT_TRUE(tool->getChildByName("hit_mc"));
    int taps = 0;
    tool->addEventListener(MouseEvent::CLICK, on(tool.get(), "tap", [&](Event&) { ++taps; }));
    world.tap(*tool);
    EXPECT_EQ(taps, 1);
    // Only the frame is changed here. Both mouse flags follow from it, and "normal" lets taps
    // through again, so the count goes 1, 1, 2.
    tool->gotoAndStop("unavailable");
    EXPECT_FALSE(tool->mouseEnabled());
    EXPECT_FALSE(tool->mouseChildren());
    world.tap(*tool);
    EXPECT_EQ(taps, 1);
    tool->gotoAndStop("normal");
    world.tap(*tool);
    EXPECT_EQ(taps, 2);

    // Opening the door tells the scene (bubbling) and plays the click.
    int opened = 0;
    scene->addEventListener("doorOpened", on(scene.get(), "door", [&](Event&) { ++opened; }));
    auto door = std::dynamic_pointer_cast<TimelineClip>(scene->getChildByName("doorMc"));
    // The door starts on frame 1, so two frames bring it to frame 3. That frame's actions send the
    // event, play the sound and stop the clip.
    door->play();
    world.frames(1);
    EXPECT_EQ(door->currentFrame(), 2);
    EXPECT_EQ(opened, 0);
    world.frames(1);
    EXPECT_EQ(door->currentFrame(), 3);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(door->isPlaying());
    EXPECT_EQ(SoundMixer::instance().playLog(), std::vector<std::string>{"demo_click"});
}

TEST_F(ModuleLoaderFixture, TheArtsActionsBelongToTheModule) {
    auto scene = loadDemo();
    ASSERT_TRUE(scene);
    world.stage().addChild(scene);
    auto door = std::dynamic_pointer_cast<TimelineClip>(scene->getChildByName("doorMc"));
    int opened = 0;
    scene->addEventListener("doorOpened", on(scene.get(), "door", [&](Event&) { ++opened; }));
    // A jump runs the actions of the frame it lands on at once, so the event has been counted
    // without running the world.
    door->gotoAndStop("open");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(SoundMixer::instance().activeChannels().size(), 1u);

    loader->unload();
    EXPECT_TRUE(SoundMixer::instance().activeChannels().empty()) << "the click stopped with the module";
    // Closing the door first makes the next jump enter the "open" frame anew, as it did when the
    // event was sent.
    door->gotoAndStop("closed");
    door->gotoAndStop("open");
    EXPECT_EQ(opened, 1) << "an unloaded module's clips run no actions";
    // The log keeps sounds that have ended, so a size of 1 means the first click is still the only
    // one.
    EXPECT_EQ(SoundMixer::instance().playLog().size(), 1u);
}

// All eight packs go through one loader in turn, so each case also shows that a failed load leaves
// the loader ready for the next.
TEST_F(ModuleLoaderFixture, BrokenPacksAreCleanLoadFailures) {
    test::TempPack tmp;
    auto demo = fileBytes(std::string(TC_BUILD_DIR) + "/testpacks/demo");
    ASSERT_FALSE(demo.empty());
    // A zip keeps its directory of entries at the end of the file, so the first half alone cannot
    // be opened although it begins like a proper pack.
    tmp.write("truncated.zip", std::string(demo.begin(), demo.begin() + demo.size() / 2));
    tmp.write("garbage.zip", std::string(4096, 'x'));
    tmp.write("empty.zip", "");
    // The last two packs are folders. They open, and fail one step later: the first on the missing
    // library file, the second on a library that names no document.
    tmp.write("nolibrary/readme.txt", "no library here");
    tmp.write("nodocument/library.json", R"({"module": "nodoc", "symbols": {"A": {}}})");

    // The expected text is only a part of the message, since the full one may also tell where the
    // pack lies.
    struct Case {
        std::string path;
        std::string expected;
    };
    for (const auto& c : std::vector<Case>{
             {"testpacks/badref", R"(symbol "Scene_C", layer 0, item 0: unknown symbol "Knob_C")"},
             {"testpacks/badclass", R"(unknown document class "NoSuchDocument")"},
             {"testpacks/missing", "art: missing: pack file not found"},
             {tmp.path("truncated.zip"), "not a readable pack"},
             {tmp.path("garbage.zip"), "not a readable pack"},
             {tmp.path("empty.zip"), "not a readable pack"},
             {tmp.path("nolibrary"), R"(missing file "library.json")"},
             {tmp.path("nodocument"), R"(no "document" class)"},
         }) {
        // Drops the failure of the case before, which would otherwise be counted with this one.
        outcome = {};
        loader->load(c.path);
        // Failures keep the same rule as successes: nothing is told inside load().
        EXPECT_TRUE(outcome.events.empty());
        world.frames(1);
        EXPECT_EQ(outcome.events, std::vector<std::string>{"failed"}) << c.path;
        EXPECT_NE(outcome.message.find(c.expected), std::string::npos) << c.path << "\n  got: " << outcome.message;
        EXPECT_EQ(loader->state(), ModuleLoader::State::Failed);
        EXPECT_EQ(loader->error(), outcome.message);
        EXPECT_EQ(loader->content(), nullptr);
        EXPECT_EQ(loader->space(), nullptr);
    }
}

TEST_F(ModuleLoaderFixture, ADocumentOfTheWrongTypeIsALoadFailure) {
    // The document's type is checked during the load. The later call with another type replaces
    // this one, so the same pack passes first and fails afterwards.
    loader->expectRoot<Sprite>();
    loader->load("testpacks/demo");
    world.frames(1);
    EXPECT_EQ(outcome.events, std::vector<std::string>{"initialised"}) << "a timeline clip is a sprite";

    class ModuleDocument : public TimelineClip {};
    outcome = {};
    loader->expectRoot<ModuleDocument>();
    loader->load("testpacks/demo");
    world.frames(1);
    EXPECT_EQ(outcome.events, std::vector<std::string>{"failed"});
    EXPECT_NE(outcome.message.find(R"(document "DemoScene_C" is not a module document)"), std::string::npos) << outcome.message;
    // The document of the first, successful load must be gone as well.
    EXPECT_EQ(loader->content(), nullptr);
}

TEST_F(ModuleLoaderFixture, ALoaderThatGoesAwayOrUnloadsBeforeTheTurnReportsNothing) {
    loader->load("testpacks/demo");
    // The hand-over is already waiting for the next turn here, and unload() has to withdraw it.
    loader->unload();
    world.frames(2);
    EXPECT_TRUE(outcome.events.empty());
    EXPECT_EQ(loader->state(), ModuleLoader::State::Idle);

    loader->load("testpacks/demo");
    // The loader dies with its hand-over still waiting. The turn that follows must not reach for
    // it.
    loader.reset();
    world.frames(2);  // no crash, nothing reported
    EXPECT_TRUE(outcome.events.empty());
}

TEST_F(ModuleLoaderFixture, AModuleUnloadedOrGoneLeavesNothingDueOnTheLoop) {
    loadDemo();
    loader->unload();
    // Infinity means that nothing at all is waiting. The outcome still holds the document here, so
    // this comes from unload() and not from the document's end.
    EXPECT_EQ(FrameLoop::instance().nextDueTime(), std::numeric_limits<double>::infinity());

    outcome = {};
    loadDemo();
    // Destroying the loader has to clear the loop just as unload() does.
    loader.reset();
    EXPECT_EQ(FrameLoop::instance().nextDueTime(), std::numeric_limits<double>::infinity());
    world.advance(5000);  // no crash
}

TEST_F(DocumentClassFixture, TheDocumentClassIsMadeInTheModulesScopeAndSpace) {
    // The cast gives null for a plain TimelineClip, so it proves that the registered class was
    // used.
    auto doc = std::dynamic_pointer_cast<DemoDocument>(loadDemo());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->door, doc->getChildByName("doorMc")) << "children are there when symbolBuilt runs";
    EXPECT_EQ(doc->space, loader->space().get());
    // The registered name is reported, not the name of the C++ class.
    EXPECT_EQ(ClassRegistry::classNameOf(*doc), "DemoScene_C");
    // The delay of 1000 began inside loadDemo(), so it has run out by the end of this step.
    world.advance(1000);
    EXPECT_EQ(DemoDocument::timerFired, 1);
}

TEST_F(DocumentClassFixture, UnloadStopsTheModulesWorkAndLetsItsLibraryGo) {
    auto doc = std::dynamic_pointer_cast<DemoDocument>(loadDemo());
    ASSERT_TRUE(doc);
    // Weak pointers, so that the test does not itself keep alive what it expects to disappear.
    std::weak_ptr<ArtLibrary> lib = loader->library();
    std::weak_ptr<ClassSpace> space = loader->space();
    std::weak_ptr<Scope> scope = loader->scope();
    world.stage().addChild(doc);

    loader->unload();
    EXPECT_EQ(loader->state(), ModuleLoader::State::Idle);
    EXPECT_EQ(loader->content(), nullptr);
    EXPECT_TRUE(lib.expired());
    EXPECT_TRUE(space.expired());
    // Something may still hold the scope, and then it must at least be cancelled. lock() is only
    // reached when the scope has not expired.
    EXPECT_TRUE(scope.expired() || scope.lock()->cancelled());
    // Twice the delay of the document's timer, so a call that survived would have been counted.
    world.advance(2000);
    EXPECT_EQ(DemoDocument::timerFired, 0) << "the module's delayed call died with its scope";
    EXPECT_EQ(doc->parent().get(), &world.stage()) << "the holder removes the document, not the loader";
}

TEST_F(DocumentClassFixture, LoadingAgainUnloadsTheFirstDocument) {
    auto first = loadDemo();
    std::weak_ptr<Scope> firstScope = loader->scope();
    outcome = {};
    auto second = loadDemo();
    // Both documents are held at this point, so different pointers really mean different objects.
    EXPECT_NE(first, second);
    EXPECT_TRUE(firstScope.expired() || firstScope.lock()->cancelled());
    world.advance(1000);
    EXPECT_EQ(DemoDocument::timerFired, 1) << "only the second document's timer";
}

TEST_F(DocumentClassFixture, ADocumentThatThrowsWhileBeingMadeIsALoadFailure) {
    DemoDocument::failInConstructor = true;
    loader->load("testpacks/demo");
    world.frames(1);
    EXPECT_EQ(outcome.events, std::vector<std::string>{"failed"});
    EXPECT_EQ(outcome.message, "the document could not start");
    // One count means the constructor ran a single time: the loader did not try again after the
    // throw.
    EXPECT_EQ(DemoDocument::made, 1);
}
