#pragma once
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/display/Sprite.h"
#include "engine/events/Listener.h"
#include "engine/time/Scope.h"

namespace tc {

// Calls run on the next frame. callLater keeps one pending call per function (a method of an
// object, or an owner and a tag), the last arguments winning; pushCallLater queues calls that
// run one per frame in the order pushed. The instance listens to the frame only while it has
// work. Each call runs with the scope that was current when it was registered and is dropped
// when that scope is cancelled or its object is gone.
class CallLater : public eng::Object {
public:
    explicit CallLater(bool pushIsExecute = false);
    ~CallLater() override;

    static CallLater& instance();

    bool pushIsExecute;

    template <class T, class... P, class... A>
    void callLater(T* self, void (T::*method)(P...), A&&... args) {
        addLater(self, eng::detail::methodKey(method), bind(self, method, std::forward<A>(args)...), lifeOf(self));
    }
    void callLater(const eng::Object* owner, const std::string& tag, std::function<void()> fn) {
        addLater(owner, "t:" + tag, std::move(fn), owner ? owner->lifeToken() : std::weak_ptr<void>());
    }

    template <class T, class... P, class... A>
    void pushCallLater(T* self, void (T::*method)(P...), A&&... args) {
        push(bind(self, method, std::forward<A>(args)...), lifeOf(self));
    }
    void pushCallLater(std::function<void()> fn) { push(std::move(fn), {}); }

    // Drops every pending one-per-function call; none of them runs.
    void clearCallLater();
    // Drops every queued call; none of them runs.
    void clearCallLaterStack();

    bool isListening() const;
    std::size_t pendingCount() const { return _laterFunMap.size(); }
    std::size_t queuedCount() const { return _callLaterStack.size(); }

private:
    struct Call {
        const void* owner = nullptr;
        std::string key;
        std::function<void()> fn;
        std::weak_ptr<void> life;
        bool hasLife = false;
        std::weak_ptr<eng::Scope> scope;
    };

    template <class T, class M, class... A>
    static std::function<void()> bind(T* self, M method, A&&... args) {
        return [self, method, tup = std::make_tuple(std::decay_t<A>(std::forward<A>(args))...)]() mutable {
            std::apply([&](auto&... a) { (self->*method)(a...); }, tup);
        };
    }
    template <class T>
    static std::weak_ptr<void> lifeOf(T* self) {
        if constexpr (std::is_base_of_v<eng::Object, T>) return self->lifeToken();
        else return {};
    }

    void addLater(const void* owner, std::string key, std::function<void()> fn, std::weak_ptr<void> life);
    void push(std::function<void()> fn, std::weak_ptr<void> life);
    void listen();
    void stopListening();
    void onFrame(eng::Event& e);
    static void run(Call& call);
    static Call makeCall(std::function<void()> fn, std::weak_ptr<void> life);

    // A hidden object, never on the display, whose frame event drives the passes.
    std::shared_ptr<eng::Sprite> _frameSource;
    // In the order first registered, so passes repeat in tests.
    std::vector<Call> _laterFunMap;
    std::vector<Call> _callLaterStack;
};

}  // namespace tc
