#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/t/LevelItem.h"
#include "game/t/PageItem.h"

namespace tc {

// What every level-select layout does: place the pages and level buttons it is given once,
// name the page shown, and bring a level into view when asked.
class ILayout {
public:
    virtual ~ILayout() = default;
    virtual std::int32_t type() const = 0;
    // Pages in number order ("page_1" first); level buttons in level order.
    virtual void layout(const std::vector<PageItemPtr>& pages, const std::vector<LevelItemPtr>& levels) = 0;
    virtual PageItemPtr currentPage() const = 0;
    virtual void refreshUI(const LevelItemPtr& item) = 0;
};

using ILayoutPtr = std::shared_ptr<ILayout>;

}  // namespace tc
