#pragma once
#include <exception>
#include <functional>
#include <string>

#include "engine/time/Scope.h"

namespace eng {

// Where the frame loop hands control to game code (input, timers and delayed calls, frame
// listeners, tweens' callbacks, frame actions) an error may escape. With no handler set, as in
// the tests, it goes on up to the caller. The program sets a handler: the error then stops at
// that boundary, the handler hears of it with the scope that was current where it was thrown,
// and the loop goes on with the next piece of work.
class ErrorBoundary {
public:
    struct Failure {
        ScopePtr where;     // the scope current at the throw (the root for the main program's code)
        const char* what;   // the kind of code that threw, e.g. "a timer or delayed call"
        std::string error;  // the error's own text
    };
    using Handler = std::function<void(const Failure&)>;

    static void setHandler(Handler handler);
    static bool active() { return static_cast<bool>(handler()); }

    template <class F>
    static void run(const char* what, F&& fn) {
        if (!active()) {
            fn();
            return;
        }
        forgetThrowScope();
        try {
            fn();
        } catch (const std::exception& e) {
            report(what, e.what());
        }
    }

    // Called by ScopeGuard as an error unwinds through it: the first scope left is where it was thrown.
    static void noteUnwinding(const ScopePtr& scope);

private:
    static Handler& handler();
    static void forgetThrowScope();
    static void report(const char* what, const char* error);
};

}  // namespace eng
