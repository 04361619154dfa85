#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/display/Container.h"
#include "game/t/levelslayout/LayoutBase.h"
#include "game/t/levelslayout/LayoutTypes.h"

namespace tc {

// Shows the pages one at a time, the first page first, with a next arrow at the right edge and a
// previous arrow at the left; an arrow slides the page out and its neighbour in.
class MultipleScenesLayout : public LayoutBase {
public:
    static constexpr const char* TOO_FEW_PAGES = "该布局类型需设置多个选关页面！";
    static constexpr double SLIDE_SECONDS = 0.3;

    std::int32_t type() const override { return LayoutTypes::MULTIPLE_SCENE; }
    void layout(const std::vector<PageItemPtr>& pages, const std::vector<LevelItemPtr>& levels) override;

    // Slides the following page in from the right (the next arrow is off on the last page).
    void nextPage();
    // Slides the preceding page in from the left (the previous arrow is off on the first page).
    void previousPage();

    const std::shared_ptr<eng::Container>& nextBtn() const { return _nextBtn; }
    const std::shared_ptr<eng::Container>& previousBtn() const { return _previousBtn; }

private:
    std::shared_ptr<eng::Container> makeArrow(bool next) const;
    void refreshButtons();
    void slide(int step);
    void slideDone(const PageItemPtr& leaving, const PageItemPtr& coming);
    int currentIndex() const;

    std::shared_ptr<eng::Container> _nextBtn;
    std::shared_ptr<eng::Container> _previousBtn;
    PageItemPtr _nextPage;
    PageItemPtr _previousPage;
    // Listeners and tween callbacks of this layout end with it.
    eng::Object _life;
};

}  // namespace tc
