#pragma once

namespace tc {

// Marks a mini-game document; it declares nothing and nothing tests for it.
class ISmartGame {
public:
    virtual ~ISmartGame() = default;
};

}  // namespace tc
