#pragma once
#include <memory>
#include <utility>

namespace tc {

// Makes a scene (or the main flow) and runs its overridable set-up once it is shared-owned: a
// constructor cannot reach the subclass's overrides, and the set-up hands out links to itself.
template <class T, class... Args>
std::shared_ptr<T> makeScene(Args&&... args) {
    auto scene = std::make_shared<T>(std::forward<Args>(args)...);
    scene->initialize();
    return scene;
}

}  // namespace tc
