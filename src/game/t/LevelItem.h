#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/display/Geometry.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/EventDispatcher.h"

namespace tc {

// One level button of the level select: its frame shows the level's progress (1 open, 2 locked,
// 3 completed), and a tap that is not a drag of the page sends "t_levelSelected".
class LevelItem : public eng::EventDispatcher {
public:
    static constexpr double TAP_DISTANCE = 20;
    static constexpr const char* BADGE_NAME = "getFree_mc";
    static constexpr int OPEN_FRAME = 1;
    static constexpr int LOCKED_FRAME = 2;
    static constexpr int COMPLETED_FRAME = 3;

    explicit LevelItem(eng::TimelineClipPtr ui);
    ~LevelItem() override;

    const eng::TimelineClipPtr& ui() const { return _ui; }
    std::int32_t levelIndex() const { return _levelIndex; }
    // The button carries a visible advert badge.
    bool lockedByVideoAd() const;
    bool completed() const;

    // Sets the frame from the saved progress and the level table; for the scene classes.
    void refreshUI();

    // Whether level n is marked completed in the saved data.
    static bool levelCompleted(std::int32_t n);

private:
    void onPress(eng::MouseEvent& e);
    void onClick(eng::MouseEvent& e);
    bool locked() const;

    eng::TimelineClipPtr _ui;
    eng::DisplayObjectPtr getFreeMC;
    std::int32_t _levelIndex = 0;
    std::optional<eng::Point> mouseDownPoint;
};

using LevelItemPtr = std::shared_ptr<LevelItem>;

}  // namespace tc
