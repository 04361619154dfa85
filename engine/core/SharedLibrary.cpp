#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace eng {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    for (const char* n : names) {
        _handle = dlopen(n, RTLD_NOW | RTLD_LOCAL);
        if (_handle) break;
    }
}

// Never closed: code of the library may still run (audio thread, download threads) while
// static objects are destroyed at exit.
SharedLibrary::~SharedLibrary() = default;

void* SharedLibrary::symbol(const char* name) const { return _handle ? dlsym(_handle, name) : nullptr; }

}  // namespace eng
