#pragma once
#include <optional>
#include <vector>

#include "game/t/levelslayout/ILayout.h"

namespace tc {

// The base of every layout: it keeps the two lists and the current page.
class LayoutBase : public ILayout {
public:
    static constexpr const char* NO_FIRST_PAGE = "关卡选择界面缺少第一页:page_1";

    std::int32_t type() const override { return 0; }
    void layout(const std::vector<PageItemPtr>& pages, const std::vector<LevelItemPtr>& levels) override;
    PageItemPtr currentPage() const override { return _currentPage; }
    void refreshUI(const LevelItemPtr& item) override { (void)item; }

protected:
    // The first page of the stored list; a scene clip without one cannot be laid out.
    PageItemPtr firstPage() const;
    // Takes every page after the first out of the display tree.
    void removeFurtherPages() const;
    // The card layouts' start: the lists kept, and the first page alone, at its top margin.
    void startOnFirstPage(const std::vector<PageItemPtr>& pages, const std::vector<LevelItemPtr>& levels, double pageTopPx);
    // The box a card of the sliding and the turning layouts is fitted into.
    struct CardBox {
        double width;
        double heightLimit;
    };
    static CardBox cardBox(double sideMarginPx, double heightMarginPx);
    // Fits a card to the box's width, cut down evenly to its height limit.
    static void fitCard(eng::DisplayObject& card, const CardBox& box);
    // Place of a level button in the stored list, -1 when it is not there.
    int indexOf(const LevelItemPtr& item) const;

    std::optional<std::vector<PageItemPtr>> pages;
    std::optional<std::vector<LevelItemPtr>> levels;
    PageItemPtr _currentPage;
};

}  // namespace tc
