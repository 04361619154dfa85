#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/ClassSpace.h"
#include "engine/assets/ModuleLoadEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Scope.h"

namespace eng {

// Loads one module pack: on a later loop turn it reads the pack, builds its library in a child
// class space, makes the document class inside the module's own scope and dispatches
// ModuleLoadEvent::INITIALISED with it, or ModuleLoadEvent::FAILED (a missing or corrupt pack,
// bad art, an unknown class, a document of the wrong type, or a document constructor that threw).
class ModuleLoader : public EventDispatcher {
public:
    enum class State { Idle, Loading, Loaded, Failed };

    ModuleLoader() = default;
    ~ModuleLoader() override;

    // The document must pass this check to be handed over (e.g. be the shell's module base).
    void setRootCheck(std::function<bool(const DisplayObject&)> check) { _check = std::move(check); }
    template <class T>
    void expectRoot() {
        setRootCheck([](const DisplayObject& o) { return dynamic_cast<const T*>(&o) != nullptr; });
    }

    // A path relative to the app folder ("swfs/ZL01.swf") or absolute. A load already under way
    // or done is unloaded first.
    void load(const std::string& path, ClassSpacePtr parent = ClassSpace::main());
    // Cancels the module's scope (its timers, tweens, sounds, listeners) and drops its document,
    // library and class space. Nothing is dispatched.
    void unload();

    State state() const { return _state; }
    const DisplayObjectPtr& content() const { return _content; }
    const ClassSpacePtr& space() const { return _space; }
    const ScopePtr& scope() const { return _scope; }
    ArtLibraryPtr library() const { return _space ? _space->library() : nullptr; }
    // The document's class name once loaded.
    const std::string& documentClassName() const { return _documentClass; }
    const std::string& error() const { return _error; }
    const std::string& path() const { return _path; }

private:
    void finish();
    void clear();
    std::function<bool(const DisplayObject&)> _check;
    State _state = State::Idle;
    std::string _path;
    ClassSpacePtr _parent;
    ClassSpacePtr _space;
    ScopePtr _scope;
    DisplayObjectPtr _content;
    std::string _documentClass;
    std::string _error;
    FrameLoop::CallId _call = 0;
    FrameLoop::CallId _settledCall = 0;
    // How long after a module is up the memory its coming up freed goes back to the system.
    static constexpr double SETTLE_MS = 2000;
};

}  // namespace eng
