#pragma once
#include <functional>
#include <optional>
#include <string>

namespace tc {

using SmartGameCallback = std::function<void(bool)>;

// What a level document looks for on its holder to open a mini-game; the level's code knows
// its holder only by this one operation.
class SmartGameEntrance {
public:
    virtual ~SmartGameEntrance() = default;
    virtual void __enterSmartGame__(const std::string& gameID, SmartGameCallback callback = nullptr,
                                    std::optional<std::string> actionID = std::nullopt) = 0;
};

}  // namespace tc
