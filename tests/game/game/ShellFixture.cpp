/*
 * Builds the game's shell for one test, together with the level and mini-game documents that play
 * in it. SetUp resets the shared singletons, fills a private pack folder, registers the document
 * classes under their modules and puts a main document with two levels and a mini-game on the
 * stage. From there a test enters a level and advances the harness clock. The documents turn
 * button clicks into game events dispatched on themselves and record what they do in one
 * process-wide log, which outlives them and is cleared at both ends of a test.
 */
#include "game/game/ShellFixture.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ClassSpace.h"
#include "engine/assets/Pack.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Stage.h"
#include "engine/media/SoundMixer.h"
#include "engine/time/FrameLoop.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/LoaderModule.h"
#include "game/t/GameConfigBase.h"
#include "game/t/Utils.h"
#include "layout/GameInfo.h"
#include "property/PropertyManager.h"

namespace test {

namespace fs = std::filesystem;

ShellLog& shellLog() {
    static ShellLog log;
    return log;
}

namespace {

// The timer and the loop are stopped first because the log holds the handles used here to stop
// them, and the assignment drops both. It also restores the default mini-game request and removes
// the hooks a test has set.
void clearLog() {
    auto& log = shellLog();
    if (log.leftTimer) log.leftTimer->stop();
    if (log.leftLoop) log.leftLoop->stop();
    log = ShellLog{};
}

// A null button is skipped, so a document whose symbol lacks one of the named children still
// builds.
void click(const eng::DisplayObjectPtr& button, const eng::Object* owner, const char* tag, std::function<void()> fn) {
    if (!button) return;
    button->addEventListener(eng::MouseEvent::CLICK, eng::on(owner, tag, [fn = std::move(fn)](eng::Event&) { fn(); }));
}

// Gives the shared pointer that GameInfo::init is called with, since stage() returns a raw one.
// The result is null while the object is off the stage.
std::shared_ptr<eng::Stage> stageOf(eng::DisplayObject& obj) {
    eng::Stage* s = obj.stage();
    return s ? std::static_pointer_cast<eng::Stage>(s->pin()) : nullptr;
}

}  // namespace

ShellLevelDoc::ShellLevelDoc(std::string moduleID, std::string musicId, std::string loopId)
    : LevelBase(std::move(moduleID)), _musicId(std::move(musicId)), _loopId(std::move(loopId)) {
    ++shellLog().levelsMade;
    addEventListener(eng::Event::ADDED_TO_STAGE, eng::on(this, &ShellLevelDoc::onArrival));
}

ShellLevelDoc::~ShellLevelDoc() = default;

void ShellLevelDoc::symbolBuilt() {
    doneBtn = getChildByName("doneBtn");
    homeBtn = getChildByName("homeBtn");
    gameBtn = getChildByName("gameBtn");
    click(doneBtn, this, "done", [this] {
        tc::GameEvent done(tc::GameEvent::LEVEL_COMPLETE);
        dispatchEvent(done);
    });
    click(homeBtn, this, "home", [this] {
        tc::GameEvent quit(tc::GameEvent::LEVEL_QUIT);
        dispatchEvent(quit);
    });
    // The log is read at the click and not when the document is built, so a test can change the
    // requested game, label or callback after the level has loaded.
    click(gameBtn, this, "game", [this] {
        auto& log = shellLog();
        tc::SmartGameCallback callback;
        if (log.requestWithCallback)
            callback = eng::guarded(this, [this](bool won) {
                // The result is stored before the hook runs, so code in inCallback already finds
                // it as the last entry of results.
                shellLog().results.push_back(won);
                if (shellLog().inCallback) shellLog().inCallback(*this);
            });
        enterSmartGame(log.requestGame, callback, log.requestAction);
    });
}

void ShellLevelDoc::onArrival(eng::Event&) {
    // A document can be added to the stage more than once. The flag keeps a later arrival from
    // starting a second timer and adding another frame callback and stage listener.
    if (_built) return;
    _built = true;
    tc::GameInfo::init(stageOf(*this), 375, 512, false);
    auto space = eng::ClassSpace::current();
    setBackgroundSound(space->sound(_musicId));
    auto& log = shellLog();
    log.leftTimer = std::make_shared<eng::Timer>(100);
    // This listener, like the frame callback and the stage listener below, captures nothing and
    // reaches the log through shellLog(). It can therefore still count after the document is gone,
    // which is how a test notices something left running.
    log.leftTimer->addEventListener(eng::TimerEvent::TIMER, eng::anonymous([](eng::Event&) {
        ++shellLog().timerTicks;
        if (shellLog().onTimerTick) shellLog().onTimerTick();
    }));
    log.leftTimer->start();
    eng::FrameLoop::instance().addFrameCallback([] { ++shellLog().frameCalls; });
    // Level B passes an empty loop id and so starts no loop.
    if (!_loopId.empty())
        if (auto loop = space->sound(_loopId)) log.leftLoop = loop->play(0, -1);
    if (eng::Stage* s = stage())
        s->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::anonymous([](eng::Event&) { ++shellLog().stagePresses; }));
}

// Only counts the call. The timer and the loop are deliberately not stopped here, so that a test
// sees whether the unloading does it.
void ShellLevelDoc::dispose() { ++shellLog().disposed; }

ShellGameDoc::ShellGameDoc() : SmartGameBase("SG_1") {
    ++shellLog().gamesMade;
    addEventListener(eng::Event::ADDED_TO_STAGE, eng::on(this, &ShellGameDoc::onArrival));
    // The list belongs to the instance, unlike the log, so each newly made mini-game starts with
    // an empty one. A win adds the success event and then the exit event.
    for (const char* type : {tc::GameEvent::SMART_GAME_START, tc::GameEvent::SMART_GAME_SUCCESS, tc::GameEvent::SMART_GAME_FAIL,
                             tc::GameEvent::SMART_GAME_EXIT})
        addEventListener(type, eng::on(this, type, [this](eng::Event& e) { heard.push_back(e.type()); }));
}

ShellGameDoc::~ShellGameDoc() = default;

void ShellGameDoc::symbolBuilt() {
    winBtn = getChildByName("winBtn");
    loseBtn = getChildByName("loseBtn");
    quitBtn = getChildByName("quitBtn");
    click(winBtn, this, "win", [this] { finish(tc::GameEvent::SMART_GAME_SUCCESS); });
    click(loseBtn, this, "lose", [this] { finish(tc::GameEvent::SMART_GAME_FAIL); });
    click(quitBtn, this, "quit", [this] {
        tc::GameEvent exit(tc::GameEvent::SMART_GAME_EXIT);
        dispatchEvent(exit);
    });
}

void ShellGameDoc::onArrival(eng::Event&) {
    if (_built) return;
    _built = true;
    tc::GameInfo::init(stageOf(*this), 375, 512, false);
    setBackgroundSound(eng::ClassSpace::current()->sound("shellGame_music"));
}

// The result type is kept as a bare pointer until the delay has passed, so it must point to text
// that lives that long, as the GameEvent constants passed here do.
void ShellGameDoc::finish(const char* resultType) {
    eng::FrameLoop::instance().callLater(1000, eng::guarded(this, [this, resultType] {
        // The hook runs before both events, so if it throws, neither the result nor the exit is
        // dispatched.
        if (shellLog().onGameResult) shellLog().onGameResult();
        tc::GameEvent result(resultType);
        dispatchEvent(result);
        tc::GameEvent exit(tc::GameEvent::SMART_GAME_EXIT);
        dispatchEvent(exit);
    }));
}

void ShellFixture::SetUp() {
    harness = std::make_unique<GameHarness>();
    eng::SoundMixer::instance().reset();
    tc::GameBackgroundSoundManager::resetForTests();
    tc::LoaderModule::resetForTests();
    tc::PropertyManager::resetForTests();
    tc::GameConfigBase::resetForTests();
    tc::GameModuleBase::resetForTests();
    tc::Utils::resetForTests();
    clearLog();
    if (!eng::ClassSpace::main()->library()) eng::ClassSpace::loadMainPack(std::string(TC_BUILD_DIR) + "/swfs/main");
    host().install();
    harness->initGameInfo();

    static std::atomic<int> n{0};
    // The process id separates test runs going on at the same time, and the counter separates
    // tests within one process: process 4242 uses tc_shell_4242_0, then tc_shell_4242_1.
    _folder = (fs::temp_directory_path() / ("tc_shell_" + std::to_string(::getpid()) + "_" + std::to_string(n++))).string();
    // A folder of the same name may be left by an earlier run whose process had this id.
    std::error_code stale;
    fs::remove_all(_folder, stale);
    fs::create_directories(fs::path(_folder) / "swfs");
    // Links spare copying the packs. create_symlink throws if the name already exists, which is
    // why a stale folder is removed first.
    for (const char* pack : {"shellLevelA", "shellLevelB", "shellGame", "shellPlain", "shellUnknown"})
        fs::create_symlink(fs::path(TC_BUILD_DIR) / "testpacks" / pack, fs::path(_folder) / "swfs" / pack);
    // The file opens with the zip signature, so its first bytes look right and only reading
    // further shows that it is no archive. The temporary stream closes at the end of the
    // statement, so the contents are on disk before a load.
    std::ofstream(fs::path(_folder) / "swfs" / "corrupt", std::ios::binary) << "PK\x03\x04 this is not a zip archive";
    eng::Pack::setAppFolder(_folder);

    eng::ClassRegistry::forModule("shellLevelA").registerClass<ShellLevelDocA>("ShellLevelDoc_A");
    eng::ClassRegistry::forModule("shellLevelB").registerClass<ShellLevelDocB>("ShellLevelDoc_B");
    eng::ClassRegistry::forModule("shellGame").registerClass<ShellGameDoc>("ShellGameDoc");

    main = std::make_shared<TestMain>();
    world().stage().addChild(main);
    home = std::make_shared<eng::Sprite>();
    home->setName("home");
    home->graphics().beginFill(0xCCE0FF);
    home->graphics().drawRect(0, 0, 375, 512);
    home->graphics().endFill();
    main->push(home);
    addLevel("level1", "shellLevelA");
    addLevel("level2", "shellLevelB");
    main->addSmartGame(std::make_shared<tc::SmartGameModule>("XY002", "shellGame"));
}

void ShellFixture::TearDown() {
    // GoogleTest runs TearDown even when SetUp has failed, so main may still be null here. It is
    // released before the document classes are unregistered and the harness is destroyed.
    if (main) {
        main->removeFromParent();
        main.reset();
    }
    home.reset();
    clearLog();
    eng::ClassRegistry::forModule("shellLevelA").remove("ShellLevelDoc_A");
    eng::ClassRegistry::forModule("shellLevelB").remove("ShellLevelDoc_B");
    eng::ClassRegistry::forModule("shellGame").remove("ShellGameDoc");
    eng::Pack::setAppFolder("");
    std::error_code ec;
    // remove_all deletes the links themselves and does not follow them, so the packs in the build
    // folder stay.
    fs::remove_all(_folder, ec);
    tc::GameBackgroundSoundManager::resetForTests();
    tc::LoaderModule::resetForTests();
    tc::GameConfigBase::resetForTests();
    harness.reset();
}

tc::LevelModulePtr ShellFixture::addLevel(const std::string& id, const std::string& file) {
    auto level = std::make_shared<tc::LevelModule>(id, file);
    main->addLevel(level);
    return level;
}

// Advances 1100 ms in two steps. The result is null if the level's content is not a ShellLevelDoc
// by then, so callers check it before use.
std::shared_ptr<ShellLevelDoc> ShellFixture::enterAndLoad(const std::string& levelId) {
    main->enterLevel(levelId);
    advance(1000);
    advance(100);
    return levelDoc();
}

std::shared_ptr<ShellLevelDoc> ShellFixture::levelDoc() const {
    auto level = main->currentLevel();
    return level ? std::dynamic_pointer_cast<ShellLevelDoc>(level->content()) : nullptr;
}

std::shared_ptr<ShellGameDoc> ShellFixture::gameDoc() const {
    auto game = main->currentSmartGame();
    return game ? std::dynamic_pointer_cast<ShellGameDoc>(game->content()) : nullptr;
}

std::vector<std::string> ShellFixture::infos() const {
    std::vector<std::string> out;
    for (const auto& r : harness->host().requestsNamed("PLOVANTI_SHOW_INFO")) out.push_back(r.data["info"].asText());
    return out;
}

std::vector<eng::Value> ShellFixture::levelTimes() const {
    std::vector<eng::Value> out;
    for (const auto& r : harness->host().requestsNamed("PLOVANTI_GOOGLE_ANALYTICS"))
        if (r.data["key"].asText() == "ulevelcomp_time") out.push_back(r.data["data"]);
    return out;
}

// Empty both when there is no background channel and when the current one has stopped.
std::string ShellFixture::musicPlaying() {
    auto ch = tc::GameBackgroundSoundManager::getCurrentBackgroundSound();
    return ch && ch->playing() ? ch->soundName() : std::string();
}

}  // namespace test
