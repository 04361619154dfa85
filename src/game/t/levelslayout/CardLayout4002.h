#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/display/Container.h"
#include "engine/time/FrameLoop.h"
#include "game/t/levelslayout/LayoutBase.h"
#include "game/t/levelslayout/LayoutTypes.h"

namespace tc {

// One level card at a time in the middle of the stage; the arrows turn the shown card away in 3D
// while its neighbour turns in. A refresh turns to the first level not completed.
class CardLayout4002 : public LayoutBase {
public:
    static constexpr double SIDE_MARGIN_PX = 12;
    static constexpr double HEIGHT_MARGIN_PX = 120;
    static constexpr double PAGE_TOP_PX = 10;
    static constexpr double TURN_SECONDS = 0.5;
    static constexpr double TURN_IN_DELAY = 0.2;
    static constexpr double TURN_ANGLE = 60;
    static constexpr double TURN_DEPTH = 300;
    static constexpr double REFRESH_DELAY_MS = 0.5;

    std::int32_t type() const override { return LayoutTypes::CARD4002; }
    void layout(const std::vector<PageItemPtr>& pages, const std::vector<LevelItemPtr>& levels) override;
    void refreshUI(const LevelItemPtr& item) override;

    const std::shared_ptr<eng::Container>& nextBtn() const { return _nextBtn; }
    const std::shared_ptr<eng::Container>& previousBtn() const { return _previousBtn; }
    int currentLevelIndex() const { return _currentLevelIndex; }
    bool cardIsInEffect() const { return _cardIsInEffect; }

private:
    void setUpArrows();
    std::shared_ptr<eng::Container> makeArrow(bool next);
    void refreshButtons();
    void setCurrentLevelIndex(int i);
    int levelCount() const;

    std::shared_ptr<eng::Container> _nextBtn;
    std::shared_ptr<eng::Container> _previousBtn;
    int _currentLevelIndex = -1;
    bool _cardIsInEffect = false;
    eng::Object _life;
};

}  // namespace tc
