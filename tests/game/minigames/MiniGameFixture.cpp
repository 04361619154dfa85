/*
 * Puts mini-games on a stage for tests, either alone through a module loader or inside a shell
 * with a gate level, and plays them by tapping, dragging and pressing what is shown. SetUp()
 * resets the process-wide managers, builds a temporary app folder of links to the built packs and
 * starts recording life-cycle events on the stage; TearDown() takes this apart again. startShell()
 * must come before openGate(), which uses the level stored there. Most player helpers find their
 * target by name through topmost(), so the stacking on the stage decides which of several equally
 * named objects gets the tap.
 */
#include "game/minigames/MiniGameFixture.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SoundAssets.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ClassSpace.h"
#include "engine/assets/Pack.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/media/SoundEffectManager.h"
#include "engine/media/SoundMixer.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/GameEvent.h"
#include "game/LevelModule.h"
#include "game/LoaderModule.h"
#include "game/t/GameConfigBase.h"
#include "minigames/MiniGameClasses.h"
#include "property/PropertyManager.h"

namespace test {

namespace fs = std::filesystem;

namespace {

// listen() subscribes to these types and TearDown() unsubscribes from the same list, so a type
// added here is both heard and released.
const char* const LIFE_CYCLE[] = {tc::GameEvent::SMART_GAME_START, tc::GameEvent::SMART_GAME_SUCCESS,
                                  tc::GameEvent::SMART_GAME_FAIL, tc::GameEvent::SMART_GAME_EXIT};

// startShell() writes this out as the library of the mgGates pack. Each gate's instance name has
// to be "gate" plus an id from ACTIONS, because symbolBuilt() looks it up and uses the result
// without a check. The gates are 80 wide at x 40, 150 and 260, which leaves 30 units between
// neighbours and ends the row at 340 of 375.
const char* const GATE_LEVEL_LIBRARY = R"({
  "module": "mgGates",
  "document": "MgGateLevel",
  "symbols": {
    "MgGateLevel": { "kind": "clip", "frames": 1, "layers": [
      { "items": [ { "shape": { "rect": [0, 0, 375, 512], "fill": "#e0f7fa" } } ] },
      { "items": [
        { "symbol": "MgGate", "name": "gateXY001", "x": 40, "y": 200 },
        { "symbol": "MgGate", "name": "gateXY002", "x": 150, "y": 200 },
        { "symbol": "MgGate", "name": "gateXY003", "x": 260, "y": 200 } ] } ] },
    "MgGate": { "kind": "container", "layers": [ { "items": [
      { "shape": { "roundRect": [0, 0, 80, 80, 12], "fill": "#26a69a" } } ] } ] }
  }
})";

// Pairs of game id and the label handed to enterSmartGame() with it; the labels read gear, book
// and piano.
const char* const ACTIONS[][2] = {{"XY001", "齿轮"}, {"XY002", "书"}, {"XY003", "钢琴"}};

// Searches depth first, trying the last child first because it is drawn on top. A hidden object
// rules out its whole subtree. Children are tried before the object itself, so a nested object
// wins over an ancestor of the same name.
eng::DisplayObjectPtr findTop(const eng::DisplayObjectPtr& obj, const std::string& name) {
    if (!obj || !obj->visible()) return nullptr;
    auto c = std::dynamic_pointer_cast<eng::Container>(obj);
    if (c)
        for (int i = c->numChildren() - 1; i >= 0; --i)
            if (auto found = findTop(c->getChildAt(i), name)) return found;
    return obj->name() == name ? obj : nullptr;
}

}  // namespace

void MiniGameGateLevel::symbolBuilt() {
    for (const auto& [id, action] : ACTIONS) {
        // The click handlers run long after this loop and a structured binding cannot be captured
        // portably, so each handler gets its own string copies.
        std::string game = id, label = action;
        getChildByName(std::string("gate") + id)
            ->addEventListener(eng::MouseEvent::CLICK, eng::on(this, "gate" + game, [this, game, label](eng::Event&) {
                // The result callback captures the game id but not the level: results is static,
                // so recording does not depend on the level still being there.
                enterSmartGame(game, [game](bool won) { results.emplace_back(game, won); }, label);
            }));
    }
}

// The harness is made first because host() and world() go through it. The resets that follow clear
// state shared by the whole process, so sounds, properties or results of one test are not counted
// in the next.
void MiniGameFixture::SetUp() {
    _harness = std::make_unique<GameHarness>();
    eng::SoundMixer::instance().reset();
    eng::SoundEffectManager::instance().clear();
    tc::SoundAssets::resetForTests();
    tc::GameBackgroundSoundManager::resetForTests();
    tc::LoaderModule::resetForTests();
    tc::PropertyManager::resetForTests();
    tc::GameConfigBase::resetForTests();
    tc::GameModuleBase::resetForTests();
    MiniGameGateLevel::results.clear();
    // Loaded only while the main class space has no library, so later tests in the same process
    // can reuse it.
    if (!eng::ClassSpace::main()->library()) eng::ClassSpace::loadMainPack(std::string(TC_BUILD_DIR) + "/swfs/main");
    host().install();

    // The process id keeps test processes running side by side apart, and the counter does the
    // same for tests within one process: the first test of process 812 gets tc_minigames_812_0.
    static std::atomic<int> n{0};
    _folder = (fs::temp_directory_path() / ("tc_minigames_" + std::to_string(::getpid()) + "_" + std::to_string(n++))).string();
    // A folder of the same name may be left by an earlier run whose process had this id.
    std::error_code stale;
    // A leftover has to go because create_symlink() below throws when the link already exists. The
    // error_code overload only keeps the removal itself from throwing.
    fs::remove_all(_folder, stale);
    fs::create_directories(fs::path(_folder) / "swfs");
    // Links rather than the build folder itself, so that secondBuildPack() and startShell() can
    // add packs without touching the build.
    for (const char* pack : {"XY001.swf", "XY002.swf", "XY003.swf"})
        fs::create_symlink(fs::path(TC_BUILD_DIR) / "swfs" / pack, fs::path(_folder) / "swfs" / pack);
    eng::Pack::setAppFolder(_folder);
    tc::registerMiniGameClasses();

    // Kept in a member because TearDown() must hand the same listener back to remove it. Types are
    // stored in order of arrival with repeats, so a test can compare the full sequence.
    _hearing = eng::anonymous([this](eng::Event& e) { _heard.push_back(e.type()); });
    listen(world().stage());
}

// Everything on the stage is released while the harness, which owns the world, still exists;
// _harness therefore goes last.
void MiniGameFixture::TearDown() {
    for (const char* type : LIFE_CYCLE) world().stage().removeEventListener(type, _hearing);
    if (_main) {
        _main->removeFromParent();
        _main.reset();
    }
    _level.reset();
    if (_loader) {
        // The document leaves the stage before its module is unloaded.
        if (auto doc = _loader->content())
            doc->removeFromParent();
        _loader->unload();
        _loader.reset();
    }
    eng::SoundEffectManager::instance().clear();
    eng::ClassRegistry::forModule(MiniGameGateLevel::MODULE).remove("MgGateLevel");
    eng::Pack::setAppFolder("");
    std::error_code ec;
    // remove_all() deletes symbolic links without following them, so the built packs and the
    // linked asset folders stay. An error here is ignored rather than thrown out of the clean-up.
    fs::remove_all(_folder, ec);
    tc::GameBackgroundSoundManager::resetForTests();
    tc::LoaderModule::resetForTests();
    tc::GameConfigBase::resetForTests();
    tc::PropertyManager::resetForTests();
    _harness.reset();
}

void MiniGameFixture::listen(eng::EventDispatcher& target) {
    for (const char* type : LIFE_CYCLE) target.addEventListener(type, _hearing);
}

// The loader's state is read only after the clock has moved by 1 ms. Anything but Loaded throws
// with the loader's own message. Each call replaces _loader, so property() looks into the module
// loaded last.
eng::DisplayObjectPtr MiniGameFixture::loadAlone(const std::string& moduleFile, bool addToStage) {
    _loader = std::make_shared<eng::ModuleLoader>();
    _loader->load("swfs/" + moduleFile);
    advance(1);
    if (_loader->state() != eng::ModuleLoader::State::Loaded)
        throw std::runtime_error("could not load " + moduleFile + ": " + _loader->error());
    auto doc = _loader->content();
    if (addToStage) world().stage().addChild(doc);
    return doc;
}

// Only library.json is rewritten; pictures and sounds are linked to the source assets. The
// returned name is that of the pack folder, without the "swfs/" that loadAlone() puts in front.
std::string MiniGameFixture::secondBuildPack() {
    const fs::path source = fs::path(TC_SOURCE_DIR) / "assets" / "XY001";
    const fs::path target = fs::path(_folder) / "swfs" / "XY001__quib_79";
    fs::create_directories(target);
    fs::create_directory_symlink(source / "pictures", target / "pictures");
    fs::create_directory_symlink(source / "sounds", target / "sounds");
    std::ifstream in(source / "library.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    // Matches the name together with its quotes, so renaming "XY001" leaves "XY001_fail__quib_74"
    // alone. The search resumes behind the inserted text, whose length is the new name plus two
    // quotes.
    auto rename = [&json](const std::string& from, const std::string& to) {
        const std::string quoted = "\"" + from + "\"";
        for (std::size_t at = json.find(quoted); at != std::string::npos; at = json.find(quoted, at + to.size() + 2))
            json.replace(at, quoted.size(), "\"" + to + "\"");
    };
    for (const char* name : {"XY001_sound_ao", "XY001_sound_bi", "XY001_sound_leftRight_bg", "XY001_sound_peng",
                             "XY001_sound_readygo"}) {
        std::string n = name;
        static const std::map<std::string, std::string> suffix = {
            {"XY001_sound_ao", "68"}, {"XY001_sound_bi", "69"}, {"XY001_sound_leftRight_bg", "70"},
            {"XY001_sound_peng", "71"}, {"XY001_sound_readygo", "72"}};
        // XY001_sound_ao becomes XY001_sound_ao__quib_68, for example. A name in the loop without
        // an entry in the map makes at() throw.
        rename(n, n + "__quib_" + suffix.at(n));
    }
    rename("XY001_LeftRightClick", "XY001_LeftRightClick__quib_73");
    rename("XY001_fail", "XY001_fail__quib_74");
    rename("XY001_left_mc", "XY001_left_mc__quib_75");
    rename("XY001_propmetPanel_leftRight", "XY001_propmetPanel_leftRight__quib_76");
    rename("XY001_right_mc", "XY001_right_mc__quib_77");
    rename("XY001_success", "XY001_success__quib_78");
    rename("XY001", "XY001__quib_79");  // the module and the document
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the caller loads the pack.
    std::ofstream(target / "library.json") << json;
    return "XY001__quib_79";
}

void MiniGameFixture::startShell(const std::string& levelFile) {
    const fs::path gates = fs::path(_folder) / "swfs" / "mgGates";
    fs::create_directories(gates);
    std::ofstream(gates / "library.json") << GATE_LEVEL_LIBRARY;
    // Registered before enterLevel() so that the level's document is built as a MiniGameGateLevel,
    // which the cast at the end relies on.
    eng::ClassRegistry::forModule(MiniGameGateLevel::MODULE).registerClass<MiniGameGateLevel>("MgGateLevel");

    _harness->initGameInfo();
    _main = std::make_shared<MiniGameMain>();
    world().stage().addChild(_main);
    auto home = std::make_shared<eng::Sprite>();
    home->graphics().beginFill(0xCCE0FF);
    home->graphics().drawRect(0, 0, 375, 512);
    _main->push(home);
    // The gate level was written as a folder above; any other level is a built pack that still has
    // to be linked in.
    if (levelFile != "mgGates")
        fs::create_symlink(fs::path(TC_BUILD_DIR) / "swfs" / levelFile, fs::path(_folder) / "swfs" / levelFile);
    _main->addLevel(std::make_shared<tc::LevelModule>("level1", levelFile));
    _main->addSmartGame(std::make_shared<tc::SmartGameModule>("XY001", "XY001.swf"));
    _main->addSmartGame(std::make_shared<tc::SmartGameModule>("XY002", "XY002.swf"));
    // The document in XY003.swf is a tc::XY004, yet the shell and the gate know the game by the id
    // XY003.
    _main->addSmartGame(std::make_shared<tc::SmartGameModule>("XY003", "XY003.swf"));
    advance(500);
    _main->enterLevel("level1");
    advance(1500);
    if (!shellLevelDocument()) throw std::runtime_error("the level " + levelFile + " did not load");
    // Null when a real level was loaded, so openGate() may be used only after starting with the
    // gate level.
    _level = std::dynamic_pointer_cast<MiniGameGateLevel>(shellLevelDocument());
}

eng::DisplayObjectPtr MiniGameFixture::shellLevelDocument() const {
    auto level = _main ? _main->currentLevel() : nullptr;
    return level ? level->content() : nullptr;
}

void MiniGameFixture::openGate(const std::string& gameID) {
    tap(_level->getChildByName("gate" + gameID));
    advance(1500);
    if (!shellGameDocument()) throw std::runtime_error("mini-game " + gameID + " did not load");
}

eng::DisplayObjectPtr MiniGameFixture::shellGameDocument() const {
    auto game = _main ? _main->currentSmartGame() : nullptr;
    return game ? game->content() : nullptr;
}

// Waits at most 40 steps of 100 ms, 4 seconds in all, and then returns even if the mini-game is
// still there. A test that depends on the exit has to check for it.
void MiniGameFixture::waitForShellExit() {
    for (int i = 0; i < 40 && _main->currentSmartGame(); ++i) advance(100);
}

std::string MiniGameFixture::playTheGameThatSlidIn(bool win) {
    advance(1500);
    auto doc = shellGameDocument();
    if (!doc) {
        ADD_FAILURE() << "no mini-game came in";
        return {};
    }
    std::string id;
    settle();
    tap("closeBtn");  // the prompt's
    // The prompt and the game both name their button "closeBtn". The prompt has to be gone before
    // the losing branches tap that name again, or the tap could land on the prompt's.
    settle();
    if (auto lr = std::dynamic_pointer_cast<tc::XY001>(doc)) {
        id = lr->moduleID();
        if (win) {
            // pressForBottomItem() reads the tower afresh on each press, so the loop follows it as
            // items leave.
            for (int i = 0; i < tc::XY001::ITEM_COUNT; ++i) pressForBottomItem(*lr);
            settle();
            tap("doneBtn");
        } else {
            tap("closeBtn");  // the game's own: given up
        }
    } else if (auto books = std::dynamic_pointer_cast<tc::XY002>(doc)) {
        id = books->moduleID();
        if (win) {
            sortBooks(*books);
            settle();
            tap("doneBtn");
        } else {
            tap("closeBtn");
        }
    } else if (auto song = std::dynamic_pointer_cast<tc::XY004>(doc)) {
        id = song->moduleID();
        if (win) playEveryNote(*song);
        else advance(60000);  // the song plays by with no key pressed
        // Won or lost, the song game finishes with a pop-up whose "homeBtn" leads out.
        settle();
        tap("homeBtn");
    }
    waitForShellExit();
    advance(500);
    return id;
}

tc::PropertyPtr MiniGameFixture::property(const std::string& id) const {
    // The guard needs a name so that it lives through the lookup. Without a module from
    // loadAlone(), as under the shell, the lookup runs in the root scope.
    eng::ScopeGuard asModule(_loader ? _loader->scope() : eng::Scope::root());
    return tc::PropertyManager::getProperty(id);
}

eng::DisplayObjectPtr MiniGameFixture::topmost(const std::string& name) const {
    return findTop(std::static_pointer_cast<eng::DisplayObject>(_harness->world().stagePtr()), name);
}

void MiniGameFixture::tap(const std::string& name) {
    auto obj = topmost(name);
    if (!obj) throw std::runtime_error("nothing named " + name + " is shown");
    tap(obj);
}

void MiniGameFixture::tap(const eng::DisplayObjectPtr& obj) { world().tap(*obj); }

void MiniGameFixture::pressForBottomItem(const tc::XY001& game, bool right) {
    // The front of storageKinds() is the bottom item. The parameter right means correct, not the
    // side: a left item with right true gives leftBtn, and so does a right item with right false.
    const bool left = game.storageKinds().front() == tc::XY001::KIND_LEFT;
    tap(left == right ? "leftBtn" : "rightBtn");
}

bool MiniGameFixture::bookHome(const tc::XY002& game, std::size_t k) {
    // Compares coordinates exactly, so a book even slightly off its slot counts as not home.
    const auto& book = game.homeBooks()[k];
    return book->x() == game.bookPoints()[k].x && book->y() == game.bookPoints()[k].y;
}

void MiniGameFixture::dragBook(const tc::XY002& game, std::size_t k, std::size_t s) {
    auto shelf = game.homeBooks()[k]->parent();
    // Slot points are in the coordinates of the book's parent, while the drag target is a stage
    // point, hence the conversion.
    world().drag(*game.homeBooks()[k], shelf->localToGlobal(game.bookPoints()[s]));
    advance(300);
}

void MiniGameFixture::sortBooks(const tc::XY002& game) {
    // Asked anew for each book, so one that an earlier drag has already brought home is not
    // dragged.
    for (std::size_t k = 0; k < game.homeBooks().size(); ++k)
        if (!bookHome(game, k)) dragBook(game, k, k);
}

// No time passes between press and release or afterwards, so several keys can be pressed within
// one window.
void MiniGameFixture::pressKey(int key) {
    auto k = topmost("keys" + std::to_string(key));
    if (!k) throw std::runtime_error("no key " + std::to_string(key) + " is shown");
    world().press(*k);
    world().release();
}

void MiniGameFixture::playSong(const tc::XY004& game, const std::function<void(int, int)>& inWindow) {
    const auto& keys = game.song() == 1 ? tc::XY004::songArr1 : tc::XY004::songArr2;
    auto clip = std::static_pointer_cast<eng::TimelineClip>(topmost("shan1")->parent());
    int note = 0;
    for (int i = 0; i < 3000 && !topmost("homeBtn"); ++i) {
        // Steps one frame at a time because a longer step could run past the frame that carries
        // the opening label. The note index counts windows opened, not notes hit, so it stays
        // right when inWindow presses nothing.
        frames(1);
        if (clip->currentFrameLabel() == tc::XY004::WINDOW_OPEN && note < static_cast<int>(keys.size())) {
            inWindow(note, keys[note]);
            ++note;
        }
    }
}

int MiniGameFixture::heardCount(const std::string& type) const {
    return static_cast<int>(std::count(_heard.begin(), _heard.end(), type));
}

// Counts every start since the mixer was last reset, which SetUp() does, so a replay within one
// test adds to the earlier round.
int MiniGameFixture::played(const std::string& id) const {
    const auto& log = eng::SoundMixer::instance().playLog();
    return static_cast<int>(std::count(log.begin(), log.end(), id));
}

std::vector<std::string> MiniGameFixture::playing() const {
    std::vector<std::string> names;
    auto music = tc::GameBackgroundSoundManager::getCurrentBackgroundSound();
    // The background music is left out by comparing channels, not names; rfind() at position 0 is
    // a prefix test.
    for (const auto& ch : eng::SoundMixer::instance().activeChannels())
        if (ch->playing() && ch != music && ch->soundName().rfind("XY00", 0) == 0) names.push_back(ch->soundName());
    return names;
}

std::vector<std::string> MiniGameFixture::trackedKeys() const {
    std::vector<std::string> keys;
    for (const auto& r : _harness->host().requestsNamed("PLOVANTI_GOOGLE_ANALYTICS")) keys.push_back(r.data["key"].asText());
    return keys;
}

}  // namespace test
