/*
 * Boots the whole game on a headless harness and drives it as a player would, by tapping objects
 * and advancing the world's time. SetUp builds a private app folder of linked level packs and
 * clears the game's static state; start() then runs the game, and the helpers walk from scene to
 * scene, each expecting the screen that the one before it left. Test levels write what happens to
 * them in one process-wide log, while host requests, opened links and listened-for reports are
 * collected for the tests to read back.
 */
#include "game/scenes/FlowFixture.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "SoundAssets.h"
#include "StartGame.h"
#include "api/API.h"
#include "data/IO.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ClassSpace.h"
#include "engine/assets/Pack.h"
#include "engine/device/UrlOpener.h"
#include "engine/display/MouseEvent.h"
#include "engine/media/SoundMixer.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/GameEvent.h"
#include "game/LoaderModule.h"
#include "game/SoundControllerButtonProperty.h"
#include "game/game/ShellFixture.h"
#include "game/t/GameConfigBase.h"
#include "game/t/Utils.h"
#include "property/PropertyManager.h"
#include "property/core/GetFreeProperty.h"

namespace test {

namespace fs = std::filesystem;

// One log serves the whole process, so it outlives the level documents that write to it. SetUp and
// TearDown both replace it with an empty one, which keeps one test's counts out of the next.
FlowLog& flowLog() {
    static FlowLog log;
    return log;
}

FlowLevelDoc::FlowLevelDoc() : LevelBase("FLOW_LEVEL") {
    ++flowLog().made;
    for (const char* type : {tc::GameEvent::LEVEL_COMPLETE, tc::GameEvent::LEVEL_PRE_COMPLETE, tc::GameEvent::LEVEL_QUIT,
                             tc::GameEvent::LEVEL_RESET, tc::GameEvent::NEXT_LEVEL})
        addEventListener(type, eng::on(this, type, [](eng::Event& e) { flowLog().heard.push_back(e.type()); }));
}

// Both buttons send their event from the document itself, so the listeners added in the
// constructor log it as well. The children must already be in place when this runs.
void FlowLevelDoc::symbolBuilt() {
    doneBtn = getChildByName("doneBtn");
    homeBtn = getChildByName("homeBtn");
    doneBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, "done", [this](eng::Event&) {
                                  tc::GameEvent done(tc::GameEvent::LEVEL_COMPLETE);
                                  dispatchEvent(done);
                              }));
    homeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, "home", [this](eng::Event&) {
                                  tc::GameEvent quit(tc::GameEvent::LEVEL_QUIT);
                                  dispatchEvent(quit);
                              }));
}

void FlowLevelDoc::dispose() { ++flowLog().disposed; }

namespace {
// Runs at both ends of a test because this state lives in statics that a new fixture object would
// not renew. It also drops the link hook, which captures the fixture and must not outlive it.
void resetStatics() {
    tc::PropertyManager::resetForTests();
    tc::SoundAssets::resetForTests();
    tc::SoundControllerButtonProperty::resetForTests();
    tc::GameBackgroundSoundManager::resetForTests();
    tc::GetFreeProperty::resetForTests();
    tc::LoaderModule::resetForTests();
    tc::GameConfigBase::resetForTests();
    tc::GameModuleBase::resetForTests();
    tc::Utils::resetForTests();
    eng::UrlOpener::setTestHook(nullptr);
    eng::SoundMixer::instance().reset();
}
}  // namespace

void FlowFixture::SetUp() {
    harness = std::make_unique<GameHarness>(harnessOptions());
    eng::SoundMixer::instance().useNullBackend();
    resetStatics();
    // The assignment goes through the reference, so it empties the shared log rather than making a
    // second one.
    flowLog() = FlowLog{};
    if (!eng::ClassSpace::main()->library()) eng::ClassSpace::loadMainPack(std::string(TC_BUILD_DIR) + "/swfs/main");
    eng::ClassRegistry::forModule("flowLevel").registerClass<FlowLevelDoc>("FlowLevelDoc");
    // Must come after resetStatics, which clears this hook.
    eng::UrlOpener::setTestHook([this](const std::string& url) { openedUrls.push_back(url); });

    // The process id separates test programs running at once and the counter separates tests
    // within one: in process 812 the second test gets "tc_flow_812_1".
    static std::atomic<int> n{0};
    _folder = (fs::temp_directory_path() / ("tc_flow_" + std::to_string(::getpid()) + "_" + std::to_string(n++))).string();
    // A folder of the same name may be left by an earlier run whose process had this id.
    std::error_code stale;
    fs::remove_all(_folder, stale);
    fs::create_directories(fs::path(_folder) / "swfs");
    for (int i = 1; i <= 6; ++i)
        fs::create_symlink(fs::path(TC_BUILD_DIR) / "testpacks" / "flowLevel", fs::path(_folder) / "swfs" / ("ZL0" + std::to_string(i) + ".swf"));
    eng::Pack::setAppFolder(_folder);
}

void FlowFixture::TearDown() {
    // The stage is emptied while the harness that owns the world still exists. The log is cleared
    // last, so disposals counted during the teardown are dropped too.
    world().stage().removeChildren();
    resetStatics();
    eng::ClassRegistry::forModule("flowLevel").remove("FlowLevelDoc");
    eng::Pack::setAppFolder("");
    std::error_code ec;
    fs::remove_all(_folder, ec);
    harness.reset();
    flowLog() = FlowLog{};
}

// A failed ASSERT here ends only this function, not the calling test; a later main() then throws
// if the game is still absent.
void FlowFixture::start(const std::vector<std::string>& args) {
    std::string error;
    ASSERT_TRUE(tc::startGame(world().stage(), args, &error)) << error;
    ASSERT_NE(tc::GameConfigBase::gameMain, nullptr);
}

tc::GameMainBase& FlowFixture::main() const {
    if (!tc::GameConfigBase::gameMain) throw std::runtime_error("the game has not started");
    return *tc::GameConfigBase::gameMain;
}

// Level numbers start at 1, so button 1 is element 0.
eng::TimelineClip& FlowFixture::levelButton(int n) const { return *levelsScene().levels().at(n - 1)->ui(); }

namespace {
// Throws with the missing name, so a misspelt child fails the test instead of giving a null
// reference.
eng::DisplayObject& childOf(const eng::Container& clip, const std::string& name) {
    auto child = clip.getChildByName(name);
    if (!child) throw std::runtime_error("no child " + name);
    return *child;
}
}  // namespace

eng::DisplayObject& FlowFixture::levelsChild(const std::string& name) const { return childOf(*levelsScene().clip(), name); }
eng::DisplayObject& FlowFixture::startChild(const std::string& name) const { return childOf(*startScene().clip(), name); }
eng::DisplayObject& FlowFixture::popupChild(const std::string& name) const { return childOf(*wellDone().clip(), name); }

// Null when no level is open, and also when the open level's document is of another class.
std::shared_ptr<FlowLevelDoc> FlowFixture::levelDoc() const {
    auto level = main().currentLevel();
    return level ? std::dynamic_pointer_cast<FlowLevelDoc>(level->content()) : nullptr;
}

void FlowFixture::toLevelSelect() {
    tapAndSlide(*startScene().startButton());
    ASSERT_TRUE(levelsScene().stage());
}

// The three waits add up to 1550 ms. The closing check wants a FlowLevelDoc, so a level whose
// document has another class fails here even if it loaded.
void FlowFixture::playLevel(int n) {
    tap(levelButton(n));
    advance(450);
    advance(1000);
    advance(100);
    ASSERT_TRUE(levelDoc()) << "level " << n << " did not load";
}

void FlowFixture::completeLevel() {
    auto doc = levelDoc();
    ASSERT_TRUE(doc);
    tap(*doc->doneBtn);
    advance(700);
}

void FlowFixture::useRealLevelPack(const std::string& file) {
    namespace fs = std::filesystem;
    fs::path swfs = fs::path(appFolder()) / "swfs";
    // The old link goes first, since a symlink cannot be created over an existing name. Removing
    // it leaves the pack it points to untouched.
    fs::remove(swfs / file);
    fs::create_symlink(fs::path(TC_BUILD_DIR) / "swfs" / file, swfs / file);
}

void FlowFixture::listenForReports(eng::EventDispatcher& doc) {
    for (const char* type : {tc::GameEvent::LEVEL_COMPLETE, tc::GameEvent::LEVEL_QUIT})
        doc.addEventListener(type, eng::anonymous([this](eng::Event& e) { reports.push_back(e.type()); }));
}

int FlowFixture::heard(const std::string& type) const {
    return static_cast<int>(std::count(reports.begin(), reports.end(), type));
}

// Waits 1650 ms for the game to come in and as long again for it to leave. The content must be a
// ShellGameDoc.
void FlowFixture::winTheShellGame() {
    advance(450 + 1000 + 200);
    auto game = main().currentSmartGame();
    ASSERT_TRUE(game) << "no mini-game came in";
    auto gameDoc = std::dynamic_pointer_cast<ShellGameDoc>(game->content());
    ASSERT_TRUE(gameDoc);
    tap(*gameDoc->winBtn);
    advance(1000 + 450 + 200);
    ASSERT_FALSE(main().currentSmartGame()) << "the mini-game did not leave";
}

// Requests that are not for adverts are skipped. With withBanner false, a shown banner followed by
// a scene change gives just "scene-change advert".
std::vector<std::string> FlowFixture::advertRequests(bool withBanner) const {
    std::vector<std::string> out;
    for (const auto& r : host().requests()) {
        if (r.name == "PLOVANTI_SET_BANNER_AD_VISIBLE" && withBanner) out.push_back(r.data["visible"].asBool() ? "banner shown" : "banner hidden");
        else if (r.name == "PLOVANTI_SHOW_SCENE_CHANGE_AD") out.push_back("scene-change advert");
        else if (r.name == "PLOVANTI_SHOW_EMBED_UI_AD") out.push_back("embedded advert");
    }
    return out;
}

std::vector<std::string> FlowFixture::trackedKeys() const {
    std::vector<std::string> out;
    for (const auto& r : host().requestsNamed("PLOVANTI_GOOGLE_ANALYTICS")) out.push_back(r.data["key"].asText());
    return out;
}

std::size_t FlowFixture::plays(const std::string& soundName) const {
    std::size_t n = 0;
    for (const auto& s : eng::SoundMixer::instance().playLog()) n += s == soundName;
    return n;
}

// Only a stored boolean true counts; a value of any other type reads as not saved.
bool FlowFixture::saved(const std::string& key) const {
    eng::Value v = tc::IO::readData(key);
    return v.isBool() && v.asBool();
}

void FlowFixture::markCompleted(std::initializer_list<int> levels) const {
    for (int n : levels) tc::IO::writeData("level" + std::to_string(n) + "_completed", true);
}

// Waits one search interval only if the bridge is not ready yet, so no game time passes otherwise.
void FlowFixture::connectHost() {
    host().install();
    if (!tc::API::isReady()) advance(tc::API::SEARCH_INTERVAL_MS);
    ASSERT_TRUE(tc::API::isReady());
}

}  // namespace test
