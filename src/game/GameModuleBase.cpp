#include "game/GameModuleBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "api/UtilsAPI.h"
#include "data/IO.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/core/GameError.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Scope.h"
#include "game/GameBackgroundSoundManager.h"
#include "layout/GameInfo.h"
#include "property/PropertyManager.h"

namespace tc {

GameModuleBase::GameModuleBase(std::string moduleID, bool ownPropertyRegistry) : _moduleID(std::move(moduleID)) {
    eng::ScopePtr scope = eng::Scope::current();
    if (ownPropertyRegistry && scope != eng::Scope::root()) PropertyManager::installFor(scope);
    // A C++ object is never on the stage while it is being made, so arrivals are always heard.
    addEventListener(eng::Event::ADDED_TO_STAGE, eng::on(this, &GameModuleBase::onArrival));
    addEventListener(eng::Event::REMOVED_FROM_STAGE, eng::on(this, &GameModuleBase::onRemoval));
}

GameModuleBase::~GameModuleBase() = default;

std::string GameModuleBase::qualifiedClassName(const eng::DisplayObject& obj) {
    std::string registered = eng::ClassRegistry::classNameOf(obj);
    if (!registered.empty()) return registered;
    const char* raw = typeid(obj).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(raw);
}

const std::string& GameModuleBase::moduleID() const {
    // The own class is known only once construction is over, so the fallback is worked out late.
    if (_moduleID.empty()) _moduleID = qualifiedClassName(*this);
    return _moduleID;
}

void GameModuleBase::setBackgroundSound(const eng::SoundPtr& sound, double volume) {
    if (_backgroundSound) throw eng::GameError("Has set the background sound!");
    _backgroundSound = sound;
    if (_backgroundSound && stage()) GameBackgroundSoundManager::pushSound(_backgroundSound, volume);
}

void GameModuleBase::onArrival(eng::Event& e) {
    if (e.target() != this) return;
    if (_backgroundSound) GameBackgroundSoundManager::pushSound(_backgroundSound, 1);
}

void GameModuleBase::onRemoval(eng::Event& e) {
    if (e.target() != this) return;
    // Taken out wherever it stands: a document that leaves while another module's music covers
    // its own must not leave its music behind to play again later.
    if (_backgroundSound) GameBackgroundSoundManager::removeSound(_backgroundSound);
}

void GameModuleBase::setLocalNotification(const std::string& title, const std::string& message) {
    std::string key = std::string(LOCAL_NOTIFICATION_KEY) + moduleID();
    eng::Value saved = IO::readData(key);
    if (saved.isBool() && saved.asBool()) return;
    ++localNotificationIndex;
    IO::writeData(key, true);
    // The request belongs to the app: the flag is already saved, so it must go out even when the
    // module has been unloaded meanwhile.
    eng::ScopeGuard app(eng::Scope::root());
    eng::FrameLoop::instance().callLater(5000, [title, message] {
        int n = localNotificationIndex;
        std::int32_t id = 100 + n;
        double seconds = GameInfo::debug() ? n * 60.0 : n * 86400.0;
        UtilsAPI::cancelLocalNotification(id);
        UtilsAPI::setLocalNotification(id, seconds, title, message);
    });
}

}  // namespace tc
