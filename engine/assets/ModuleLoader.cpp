#include "engine/assets/ModuleLoader.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

ModuleLoader::~ModuleLoader() { unload(); }

void ModuleLoader::load(const std::string& path, ClassSpacePtr parent) {
    // Also cancels a finish() that is still queued, so of two quick calls only the second path is
    // loaded.
    unload();
    _state = State::Loading;
    _path = path;
    _parent = parent ? std::move(parent) : ClassSpace::main();
    _scope = Scope::create("module " + path, Scope::current());
    _call = FrameLoop::instance().callLater(0, guarded(this, [this] {
        // The call has fired, so its id is dropped before clear() could try to cancel it.
        _call = 0;
        finish();
    }));
}

void ModuleLoader::finish() {
    std::string failure;
    try {
        PackPtr pack = Pack::open(Pack::resolve(_path));
        ArtLibraryPtr lib = ArtLibrary::load(pack, _parent.get());
        if (lib->documentClass().empty()) throw GameError("art: " + pack->name() + ": library.json: no \"document\" class");
        _space = std::make_shared<ClassSpace>(_parent, &ClassRegistry::forModule(lib->moduleId()), lib);
        _scope->setService(_space);
        DisplayObjectPtr doc;
        {
            // The document's timers, listeners and tweens belong to the module.
            ScopeGuard guard(_scope);
            doc = _space->create(lib->documentClass());
        }
        if (_check && !_check(*doc))
            throw GameError("art: " + pack->name() + ": document \"" + lib->documentClass() + "\" is not a module document");
        _content = doc;
        _documentClass = lib->documentClass();
        _state = State::Loaded;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        clear();
        _state = State::Failed;
        _error = failure;
        auto keep = pin();
        ModuleLoadEvent ev(ModuleLoadEvent::FAILED, nullptr, failure);
        dispatchEvent(ev);
        return;
    }
    auto keep = pin();
    ModuleLoadEvent ev(ModuleLoadEvent::INITIALISED, _content);
    dispatchEvent(ev);
#if defined(__GLIBC__)
    // Coming up, a module reads its pack, rasterises its art and decodes its sounds, and the
    // screen before it goes: the allocator keeps the many blocks that frees, scattered between
    // live ones (9-15 MB at 1080x1476, more or less from one play of a level to the next). Once
    // the module has settled they go back to the system.
    if (_state == State::Loaded)
        _settledCall = FrameLoop::instance().callLater(SETTLE_MS, guarded(this, [this] {
            _settledCall = 0;
            malloc_trim(0);
        }));
#endif
}

void ModuleLoader::clear() {
    if (_call) FrameLoop::instance().cancelCall(_call);
    _call = 0;
    if (_settledCall) FrameLoop::instance().cancelCall(_settledCall);
    _settledCall = 0;
    const bool hadModule = _space != nullptr;
    if (_scope) _scope->cancel();
    _scope.reset();
    _content.reset();
    _space.reset();
    _documentClass.clear();
#if defined(__GLIBC__)
    // The allocator keeps what a module freed for later use; a level's art is many megabytes, so
    // without this the process grows by a level's worth each time the player plays it again.
    if (hadModule) malloc_trim(0);
#endif
}

void ModuleLoader::unload() {
    clear();
    _error.clear();
    _state = State::Idle;
}

}  // namespace eng
