#pragma once
#include <cstdint>

namespace eng {

// Running totals of the renderer's costly work, cheap to read every frame: a frame that shows
// an unchanged picture adds nothing to any of them.
struct RenderStats {
    std::uint64_t rasterizations = 0;  // vector art, pictures and text turned into pixels
    std::uint64_t textureUploads = 0;  // textures made from pixels (rasters and bitmaps)
    std::uint64_t framesDrawn = 0;     // frames drawn, whole or in part
    std::uint64_t partRedraws = 0;     // of those, frames drawn only where they changed
};

}  // namespace eng
