/*
 * Hosts a level's document and makes sure that a finished level leaves the player a way home.
 * Setting the content attaches the quit and completion listeners; completion then arms a click
 * listener on the document and a check on each frame, which adds the shell's own home button once
 * the document shows none. The left flag and the content pointer gate these late paths, so they do
 * not send a second quit. Disposal takes the listeners and the button away before the base class
 * runs. Mini-game requests pass from here to the main document.
 */
#include "game/LevelModule.h"

#include <algorithm>
#include <cctype>

#include "api/UtilsAPI.h"
#include "engine/assets/ClassSpace.h"
#include "engine/display/MouseEvent.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Scope.h"
#include "game/GameEvent.h"
#include "game/MainBase.h"
#include "game/SmartGameModule.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "utils/GameUtils.h"

namespace tc {

LevelModule::LevelModule(std::string levelID, std::string moduleFileName)
    : LoaderModule(std::move(moduleFileName)), _levelID(std::move(levelID)) {}

namespace {
// The name is a copy because it is lowercased in place, so "btnHome_mc" matches as "btnhome_mc".
// Going through unsigned char matters: tolower is undefined for negative char values.
bool holdsHome(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("home") != std::string::npos;
}

bool namedHome(const eng::DisplayObject& o) { return holdsHome(o.name()) || holdsHome(o.className()); }

// A home the player can see and reach with the pointer: shown, not faded out, taking input.
bool showsHome(const eng::DisplayObject& o) {
    // A hidden or fully faded container rules out everything inside it, since the search goes no
    // deeper.
    if (!o.visible() || o.alpha() <= 0) return false;
    if (namedHome(o) && o.mouseEnabled()) return true;
    auto c = dynamic_cast<const eng::Container*>(&o);
    // A container can itself be the home, so its own name is tested before its closed children end
    // the search.
    if (!c || !c->mouseChildren()) return false;
    for (const auto& child : c->children())
        if (showsHome(*child)) return true;
    return false;
}

// The main pack's home when it has one; a plain blue disc with a house otherwise.
eng::DisplayObjectPtr makeShellHome() {
    auto space = eng::ClassSpace::main();
    if (space->hasClass(LevelModule::SHELL_HOME_CLASS)) {
        // A clip that fails to build falls through to the drawn button, so the player still gets
        // one.
        try {
            return space->create(LevelModule::SHELL_HOME_CLASS);
        } catch (const std::exception&) {
        }
    }
    auto home = std::make_shared<eng::Sprite>();
    auto& g = home->graphics();
    g.beginFill(0x42A5F5);
    g.drawCircle(0, 0, 25);
    g.endFill();
    g.beginFill(0xFFFFFF);
    g.drawRect(-9, -4, 18, 14);
    g.endFill();
    return home;
}
}  // namespace

void LevelModule::setContent(const GameModuleBasePtr& document) {
    LoaderModule::setContent(document);
    _left = false;
    // Listening starts before LEVEL_START goes out, so a quit or completion sent in answer to it
    // is heard.
    listenToDocument(document, true);
    GameEvent start(GameEvent::LEVEL_START);
    dispatchEvent(start);
}

void LevelModule::listenToDocument(const GameModuleBasePtr& document, bool on) {
    if (!document) return;
    if (on) {
        document->addEventListener(GameEvent::LEVEL_COMPLETE, eng::on(this, &LevelModule::onLevelComplete));
        document->addEventListener(GameEvent::LEVEL_QUIT, eng::on(this, &LevelModule::onDocumentQuit));
        return;
    }
    document->removeEventListener(GameEvent::LEVEL_COMPLETE, eng::on(this, &LevelModule::onLevelComplete));
    document->removeEventListener(GameEvent::LEVEL_QUIT, eng::on(this, &LevelModule::onDocumentQuit));
    // This one is added only on completion, but taken off here so that one call undoes all three.
    document->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &LevelModule::onClickAfterCompletion));
}

void LevelModule::onDocumentQuit(eng::Event&) {
    _left = true;
    removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &LevelModule::onFrameAfterCompletion));
}

void LevelModule::leave() {
    // Set before the event goes out, so a click or frame handled during the dispatch finds the
    // level already left. The pin keeps this module alive if a listener lets go of it.
    _left = true;
    removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &LevelModule::onFrameAfterCompletion));
    auto keep = pin();
    GameEvent quitEvent(GameEvent::LEVEL_QUIT);
    dispatchEvent(quitEvent);
}

void LevelModule::onClickAfterCompletion(eng::Event& e) {
    if (_left || !_content) return;
    // Climbs from the clicked object, so a tap on an icon inside a home button counts. The
    // document itself is left out, or one with "home" in its own name would turn every click into
    // leaving.
    for (auto* o = dynamic_cast<eng::DisplayObject*>(e.target()); o && o != _content.get(); o = o->parentRaw()) {
        if (!namedHome(*o)) continue;
        leave();
        return;
    }
}

void LevelModule::onFrameAfterCompletion(eng::Event&) {
    if (_left || !_content || _shellHome) {
        removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &LevelModule::onFrameAfterCompletion));
        return;
    }
    // The check stays armed while the document shows a home, because that home may be hidden in a
    // later frame.
    if (documentShowsHome()) return;
    removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &LevelModule::onFrameAfterCompletion));
    addShellHome();
}

bool LevelModule::documentShowsHome() const { return _content && _content->parentRaw() == this && showsHome(*_content); }

void LevelModule::addShellHome() {
    // The button is the shell's, whichever module's code is running now.
    eng::ScopeGuard asShell(eng::Scope::root());
    _shellHome = makeShellHome();
    _shellHome->setName("shellHome");
    double pixels = SHELL_HOME_PIXELS * GameInfo::dpiScaleFactor * (GameInfo::isPad ? SHELL_HOME_PAD_SHARE : 1);
    double size = LayoutUtils::screenWidthToFlashWidth(pixels);
    _shellHome->setWidth(size);
    _shellHome->setHeight(size);
    LayoutUtils::adjustSize(*_shellHome);
    // The size is read back after adjustSize. With a design width of 1000 and a button 100 wide, x
    // is 940; the drawn disc is centred on its origin, so its right edge stands at 990.
    _shellHome->setX(GameInfo::designWidth() - 0.6 * _shellHome->width());
    _shellHome->setY(_shellHome->height() / 2 + LayoutUtils::screenHeightToFlashHeight(SHELL_HOME_TOP_PIXELS * GameInfo::dpiScaleFactor));
    PropertyManager::addProperty(_shellHome, std::make_shared<ButtonProperty>());
    if (auto sprite = std::dynamic_pointer_cast<eng::Sprite>(_shellHome)) sprite->setButtonMode(true);
    _shellHome->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &LevelModule::onShellHomeClick));
    addChild(_shellHome);
}

void LevelModule::onShellHomeClick(eng::MouseEvent&) {
    if (_left || !_content) return;
    leave();
}

void LevelModule::removeShellHome() {
    if (!_shellHome) return;
    _shellHome->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &LevelModule::onShellHomeClick));
    {
        eng::ScopeGuard asShell(eng::Scope::root());
        // Behaviour registries can belong to a scope, so the removal runs under the same root
        // scope in which addShellHome added the property.
        PropertyManager::removeProperty(_shellHome);
    }
    _shellHome->removeFromParent();
    _shellHome.reset();
}

void LevelModule::onLevelComplete(eng::Event&) {
    if (!_content) return;
    _content->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &LevelModule::onClickAfterCompletion));
    {
        eng::ScopeGuard asShell(eng::Scope::root());
        addEventListener(eng::Event::ENTER_FRAME, eng::on(this, &LevelModule::onFrameAfterCompletion));
    }
    // A start of 12000 and a present time of 95000 give 83000 as the time played.
    int played = static_cast<int>(eng::FrameLoop::instance().now()) - moduleStartTime;
    UtilsAPI::track(TRACK_KEY,
                    eng::Value::record({{"id", _content->moduleID()}, {"value", GameUtils::formatTrackTime(played)}}),
                    true);
}

void LevelModule::quit() {
    if (!_content) return;
    // The event goes out on the document, so its own listeners and onDocumentQuit both hear it.
    // The local copy keeps the document alive if a listener clears the content.
    auto doc = _content;
    GameEvent quitEvent(GameEvent::LEVEL_QUIT);
    doc->dispatchEvent(quitEvent);
}

void LevelModule::loadFailed() {
    // No document can say it: the module says it for it, as the level's home button would.
    GameEvent quitEvent(GameEvent::LEVEL_QUIT);
    dispatchEvent(quitEvent);
}

void LevelModule::dispose() {
    removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &LevelModule::onFrameAfterCompletion));
    removeShellHome();
    // Needs the content pointer, so it comes before the base class's disposal.
    listenToDocument(_content, false);
    LoaderModule::dispose();
}

void LevelModule::__enterSmartGame__(const std::string& gameID, SmartGameCallback callback,
                                     std::optional<std::string> actionID) {
    if (GameInfo::debug()) {
        if (callback) callback(true);
        return;
    }
    MainBase* main = mainBase();
    // Without a main document the request ends like one for an unknown game: a message is shown
    // and the callback is not called.
    auto game = main ? main->getSmartGame(gameID) : nullptr;
    if (!game) {
        UtilsAPI::showInfo(NO_SMART_GAME_MESSAGE + gameID, MESSAGE_MS);
        return;
    }
    game->actionID = std::move(actionID);
    if (callback) {
        // The answer runs as the level's own code, and never after the level has been unloaded.
        eng::ScopePtr levelScope = eng::Scope::current();
        game->resultCallBack = [levelScope, callback = std::move(callback)](bool won) {
            if (levelScope->cancelled()) return;
            eng::ScopeGuard asLevel(levelScope);
            callback(won);
        };
    } else {
        // Clears what an earlier request may have left, so an old callback does not receive this
        // game's result.
        game->resultCallBack = nullptr;
    }
    main->enterSmartGame(gameID);
}

}  // namespace tc
