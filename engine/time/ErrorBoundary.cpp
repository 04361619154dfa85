#include "engine/time/ErrorBoundary.h"

#include <cstdio>

namespace eng {

namespace {
ScopePtr& throwScope() {
    static ScopePtr s;
    return s;
}
}  // namespace

ErrorBoundary::Handler& ErrorBoundary::handler() {
    static Handler h;
    return h;
}

void ErrorBoundary::setHandler(Handler h) { handler() = std::move(h); }

void ErrorBoundary::forgetThrowScope() { throwScope().reset(); }

void ErrorBoundary::noteUnwinding(const ScopePtr& scope) {
    if (!throwScope()) throwScope() = scope ? scope : Scope::root();
}

void ErrorBoundary::report(const char* what, const char* error) {
    ScopePtr where = throwScope() ? std::move(throwScope()) : Scope::current();
    throwScope().reset();
    // The handler may itself make scopes current; copied so it may also replace itself.
    Handler h = handler();
    try {
        h(Failure{std::move(where), what, error});
    } catch (const std::exception& e) {
        // The handler's own error must not undo the boundary either.
        std::fprintf(stderr, "error handler threw: %s (after %s threw: %s)\n", e.what(), what, error);
    }
}

}  // namespace eng
