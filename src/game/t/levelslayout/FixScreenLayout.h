#pragma once
#include "game/t/levelslayout/LayoutBase.h"
#include "game/t/levelslayout/LayoutTypes.h"

namespace tc {

// Shows the first page as drawn; the other pages are taken away.
class FixScreenLayout : public LayoutBase {
public:
    std::int32_t type() const override { return LayoutTypes::FIX_SCREEN; }
    void layout(const std::vector<PageItemPtr>& pages, const std::vector<LevelItemPtr>& levels) override;
};

}  // namespace tc
