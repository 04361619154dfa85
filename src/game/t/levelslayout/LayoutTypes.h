#pragma once
#include <cstdint>

namespace tc {

// The type numbers of the level-select layouts.
class LayoutTypes {
public:
    static constexpr std::int32_t FIX_SCREEN = 1;
    static constexpr std::int32_t CENTER = 2;
    static constexpr std::int32_t MULTIPLE_SCENE = 3;
    static constexpr std::int32_t CARD = 4;
    static constexpr std::int32_t CARD4001 = 4001;
    static constexpr std::int32_t CARD4002 = 4002;
    static constexpr std::int32_t SKYSCRAPER = 5;
};

}  // namespace tc
