/*
 * Carries a module through arrival, loading, showing and taking down. Arrival on the stage leads
 * to init(), which either builds a new document from a file that is still loaded or shows the
 * loading pictures and loads the file after a delay. Both ways meet in adopt(), and failed loads
 * meet in reportFailure(), which hands over to the subclass through loadFailed(). The loading
 * pictures are static, so all modules share one pair. dispose() drops the loader and the
 * remembered class name together, so the next init() has to load the file again.
 */
#include "game/LoaderModule.h"

#include <cmath>

#include "api/UtilsAPI.h"
#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassSpace.h"
#include "engine/assets/ModuleLoadEvent.h"
#include "engine/core/GameError.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Scope.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"

namespace tc {

// Tells which module a scope belongs to, so an error thrown in it can end that module.
struct LoaderModule::ModuleOwner : eng::Scope::ServiceBase {
    ModuleOwner(LoaderModule* m, std::weak_ptr<void> l, std::weak_ptr<eng::Scope> s)
        : module(m), life(std::move(l)), scope(std::move(s)) {}
    // A raw pointer, to be followed only after `life` has been found unexpired.
    LoaderModule* module;
    std::weak_ptr<void> life;
    // Weak, because this object is a service of that same scope and a strong pointer would tie the
    // two into a cycle.
    std::weak_ptr<eng::Scope> scope;
};

namespace {


// The main pack's picture when it has one; a plain drawing in its place otherwise, so that a
// build without the art still shows that it is loading.
eng::DisplayObjectPtr makeBackground() {
    auto space = eng::ClassSpace::main();
    if (space->hasClass(LoaderModule::BACKGROUND_CLASS)) {
        // A class that is present but throws while being built falls through to the drawing too.
        try {
            return space->create(LoaderModule::BACKGROUND_CLASS);
        } catch (const std::exception&) {
        }
    }
    auto bg = std::make_shared<eng::Sprite>();
    bg->graphics().beginFill(0xF2F8FF);
    bg->graphics().drawRect(0, 0, GameInfo::designWidth(), GameInfo::designHeight());
    bg->graphics().endFill();
    return bg;
}

eng::TimelineClipPtr makeSpinner() {
    auto space = eng::ClassSpace::main();
    if (space->hasClass(LoaderModule::SPINNER_CLASS)) {
        try {
            return space->create<eng::TimelineClip>(LoaderModule::SPINNER_CLASS);
        } catch (const std::exception&) {
        }
    }
    auto clip = std::make_shared<eng::TimelineClip>();
    clip->graphics().beginFill(0x3C8DDE);
    clip->graphics().drawCircle(0, 0, 30);
    clip->graphics().endFill();
    clip->graphics().beginFill(0xF2F8FF);
    clip->graphics().drawCircle(0, 0, 20);
    clip->graphics().endFill();
    return clip;
}

}  // namespace

LoaderModule::LoaderModule(std::string moduleFileName) : _moduleFileName(std::move(moduleFileName)) {
    addEventListener(eng::Event::ADDED_TO_STAGE, eng::on(this, &LoaderModule::onArrival));
}

LoaderModule::~LoaderModule() {
    // Only cuts the callbacks bound to this object. The document's own clean-up is called from
    // dispose(), not from here.
    stopDelay();
    stopListeningToLoader();
}

void LoaderModule::resetForTests() {
    _spinner.reset();
    _loadingBackground.reset();
}

void LoaderModule::onArrival(eng::Event& e) {
    // An arrival whose target is another object, such as a child, must not start a second load.
    if (e.target() != this) return;
    init();
}

void LoaderModule::init() {
    // What the shell starts here is the shell's, whichever module's handler brought it here.
    eng::ScopeGuard app(eng::Scope::root());
    // True when the module was shown before and came back without a dispose() in between. The new
    // document then appears with no loading screen and no delay.
    if (_contentClassName && _loader && _loader->space()) {
        GameModuleBasePtr doc;
        try {
            // The document's constructor runs in the module's scope, inside the shell's guard
            // above, so what it starts ends with the module.
            eng::ScopeGuard inModule(_loader->scope());
            doc = std::dynamic_pointer_cast<GameModuleBase>(_loader->space()->create(*_contentClassName));
        } catch (const std::exception&) {
        }
        // A constructor that threw and a class that is no GameModuleBase both arrive here as null.
        if (!doc) {
            reportFailure();
            return;
        }
        if (_content) {
            // Never two documents in one module.
            GameModuleBasePtr old = std::move(_content);
            _content.reset();
            removeChild(old.get());
            old->dispose();
        }
        adopt(doc);
        return;
    }
    fileRoad();
}

void LoaderModule::fileRoad() {
    if (!_loadingBackground) {
        _loadingBackground = makeBackground();
        _loadingBackground->setWidth(GameInfo::designWidth());
        _loadingBackground->setHeight(GameInfo::designHeight());
    }
    addChild(_loadingBackground);
    if (!_spinner) {
        _spinner = makeSpinner();
        // With a dpiScaleFactor of 2 on a pad this gives 60 * 2 * 1.3 = 156 in screen measure,
        // which the next line turns into design units.
        double size = 60 * GameInfo::dpiScaleFactor * (GameInfo::isPad ? 1.3 : 1);
        LayoutUtils::adjustWidthTo(*_spinner, LayoutUtils::screenWidthToFlashWidth(size));
        _spinner->setX(GameInfo::designWidth() / 2);
        _spinner->setY(GameInfo::designHeight() / 2);
    }
    addChild(_spinner);
    // An arrival during a running wait starts the wait afresh, so two timers never lead to two
    // loads.
    stopDelay();
    _delayTimer = std::make_shared<eng::Timer>(LOADING_DELAY_MS, 1);
    _delayTimer->addEventListener(eng::TimerEvent::TIMER, eng::on(this, &LoaderModule::onDelayOver));
    _delayTimer->start();
}

void LoaderModule::stopDelay() {
    if (!_delayTimer) return;
    _delayTimer->removeEventListener(eng::TimerEvent::TIMER, eng::on(this, &LoaderModule::onDelayOver));
    _delayTimer->stop();
    // waiting() reads this pointer, so clearing it is what marks the wait as over.
    _delayTimer.reset();
}

void LoaderModule::onDelayOver(eng::Event&) {
    stopDelay();
    eng::ScopeGuard app(eng::Scope::root());
    if (_loader) {
        // The old loader is silenced before it is unloaded, so none of its events can be taken for
        // the new load's.
        stopListeningToLoader();
        _loader->unload();
    }
    _loader = std::make_shared<eng::ModuleLoader>();
    _loader->expectRoot<GameModuleBase>();
    // Both listeners are in place before load(), so a result sent from within that call is not
    // missed.
    _loader->addEventListener(eng::ModuleLoadEvent::INITIALISED, eng::on(this, &LoaderModule::onLoaded));
    _loader->addEventListener(eng::ModuleLoadEvent::FAILED, eng::on(this, &LoaderModule::onLoadFailed));
    // Every module's classes ask the main program's first, so the shell and the framework
    // classes are the main program's on every system.
    _loader->load(std::string(MODULE_FOLDER) + _moduleFileName, eng::ClassSpace::main());
    if (auto scope = _loader->scope()) scope->setService(std::make_shared<ModuleOwner>(this, lifeToken(), scope));
}

// Finds the module through the ModuleOwner service that onDelayOver() put on its scope. The result
// says whether the error belonged to a module, not whether anything had to be taken down.
bool LoaderModule::endModuleAfterError(const eng::ScopePtr& where) {
    auto owner = where ? where->findService<ModuleOwner>() : nullptr;
    if (!owner || owner->life.expired()) return false;
    LoaderModule* module = owner->module;
    auto keep = module->pin();
    // A loader that is gone or has another scope means the error came from an earlier load, and
    // the present one must not suffer for it.
    if (!module->_loader || module->_loader->scope() != owner->scope.lock()) return true;  // already over
    // Taken down as the player's leaving would (its document's own clean-up runs, then its
    // scope ends with every timer, tween and listener), then reported as a failed load.
    module->dispose();
    module->reportFailure();
    return true;
}

void LoaderModule::stopListeningToLoader() {
    if (!_loader) return;
    _loader->removeEventListener(eng::ModuleLoadEvent::INITIALISED, eng::on(this, &LoaderModule::onLoaded));
    _loader->removeEventListener(eng::ModuleLoadEvent::FAILED, eng::on(this, &LoaderModule::onLoadFailed));
}

void LoaderModule::onLoaded(eng::Event& e) {
    stopListeningToLoader();
    auto doc = std::dynamic_pointer_cast<GameModuleBase>(static_cast<eng::ModuleLoadEvent&>(e).content());
    if (!doc) {
        reportFailure();
        return;
    }
    adopt(doc);
}

void LoaderModule::adopt(const GameModuleBasePtr& document) {
    // Adding the document runs its arrival handlers, which may drop the last reference to this
    // module. The pin keeps it alive until the end of this method.
    auto keep = pin();
    setContent(document);
    if (_content != document) return;  // a handler of the start took the module down meanwhile
    // Remembered for the short way in init().
    if (_loader) _contentClassName = _loader->documentClassName();
    // The pictures are shared, so another module may have taken them since. Only their present
    // parent may remove them.
    if (_spinner && _spinner->parentRaw() == this) removeChild(_spinner.get());
    if (_loadingBackground && _loadingBackground->parentRaw() == this) removeChild(_loadingBackground.get());
    document->setAlpha(0);
    // The fade belongs to the shell's scope, even when a module's handler led here.
    eng::ScopeGuard app(eng::Scope::root());
    eng::TweenManager::instance().to(document, FADE_IN_SECONDS, {{"alpha", 1}});
}

void LoaderModule::onLoadFailed(eng::Event&) {
    stopListeningToLoader();
    reportFailure();
}

void LoaderModule::reportFailure() {
    UtilsAPI::showInfo(LOAD_FAILED_MESSAGE + _moduleFileName, MESSAGE_MS);
    // The player must not be left on the loading screen.
    auto keep = pin();
    loadFailed();
}

void LoaderModule::setContent(const GameModuleBasePtr& document) {
    moduleStartTime = static_cast<int>(eng::FrameLoop::instance().now());
    // Set before addChild(), whose handlers may dispose this module. adopt() notices that by
    // comparing _content with the document it passed in.
    _content = document;
    addChild(document);
}

// The order matters: the document's clean-up is code from the loaded file, so it has to run before
// unload(). A GameError from removing the document does not keep its dispose() from running, and
// one from either step does not keep the file loaded. A second call finds nothing left to do.
void LoaderModule::dispose() {
    stopDelay();
    if (_content) {
        GameModuleBasePtr doc = std::move(_content);
        _content.reset();
        try {
            removeChild(doc.get());
        } catch (const eng::GameError&) {
        }
        try {
            doc->dispose();
        } catch (const eng::GameError&) {
        }
    }
    if (_loader) {
        stopListeningToLoader();
        _loader->unload();
        _loader.reset();
    }
    _contentClassName.reset();
}

void LoaderModule::reset() {
    // A virtual call, so a subclass's own clean-up runs too. init() then goes through the loading
    // screen and the full wait again.
    dispose();
    init();
}

}  // namespace tc
