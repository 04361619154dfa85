#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/display/Geometry.h"
#include "engine/display/MouseEvent.h"
#include "game/t/levelslayout/LayoutBase.h"
#include "game/t/levelslayout/LayoutTypes.h"

namespace tc {

// A row of level cards almost as wide as the stage on the first page, dragged left and right by
// the finger. The middle card shows at full size, its neighbours smaller and paler; a gesture
// moves by one card at most, a tap on a side card brings it to the middle, and a refresh scrolls
// to the first level not completed.
class CardLayout : public LayoutBase {
public:
    static constexpr double SIDE_MARGIN_PX = 12;
    static constexpr double HEIGHT_MARGIN_PX = 120;
    static constexpr double GAP_PX = 2;
    static constexpr double PAGE_TOP_PX = 10;
    static constexpr double PAGE_SECONDS = 0.5;
    static constexpr double CARD_SECONDS = 0.6;
    static constexpr double SIDE_SCALE = 0.9;
    static constexpr double SIDE_ALPHA = 0.7;
    static constexpr double DRAG_DISTANCE = 10;   // stage units
    static constexpr double SNAP_DISTANCE = 40;   // stage units
    static constexpr double REFRESH_DELAY_MS = 0.5;

    struct CardInfo {
        double w = 0, h = 0, x = 0, y = 0;
    };

    std::int32_t type() const override { return LayoutTypes::CARD; }
    void layout(const std::vector<PageItemPtr>& pages, const std::vector<LevelItemPtr>& levels) override;
    void refreshUI(const LevelItemPtr& item) override;

    int currentLevelIndex() const { return _currentLevelIndex; }
    bool isDragged() const { return _isDragged; }
    const std::vector<CardInfo>& cardsInfo() const { return _cardsInfo; }

private:
    void setCurrentLevelIndex(int i);
    void onPagePress(eng::MouseEvent& e);
    void onDragEnd(eng::MouseEvent& e);
    void checkDragResult();
    void levelUIClickHandler(eng::MouseEvent& e, std::size_t index);
    void listenToStage(bool on);

    bool _isDragged = false;
    eng::Point _startDragPoint;
    int _currentLevelIndex = 0;
    std::vector<CardInfo> _cardsInfo;
    eng::Object _life;
};

}  // namespace tc
