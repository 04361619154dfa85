#pragma once
#include <cstdint>

namespace tc {

// A named placement record kept by LayoutUtils.
struct GameObjInfo {
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    double scale = 0;
    std::int32_t rotation = 0;
};

}  // namespace tc
