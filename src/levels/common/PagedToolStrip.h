#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/display/Container.h"
#include "engine/time/FrameLoop.h"
#include "modules/cure/CureEvent.h"

namespace tc {

// How a level uses it: wrap its strip clip in a PagedToolStrip with the level's layout row
// (strip_layouts::ZL02_BODY, ZL02_HEART, ZL05_TRAY), add strip() to the scene, call rise() for
// the first showing, listen with its toolStatusChangeHandler / toolAllDirtyCleanedHandler (or
// call toolHideDisplay and advance from the level's own handlers), and call release() in the
// teardown. The strip is drawn above its origin: at y = H it stands on the bottom edge.

struct StripLayout {
    // Pages side by side, each one design width wide; page k shows at x = -(k - 1) * W.
    int pages;
    // The plate behind the tools.
    const char* plateName;
    // The strip's origin is at its middle (x = W / 2) instead of its left edge.
    bool centred;
};

namespace strip_layouts {
inline constexpr StripLayout ZL02_BODY{.pages = 6, .plateName = "ToolPlate", .centred = false};
inline constexpr StripLayout ZL02_HEART{.pages = 5, .plateName = "ToolPlate", .centred = false};
inline constexpr StripLayout ZL05_TRAY{.pages = 1, .plateName = "Plate", .centred = true};
}  // namespace strip_layouts

// A strip of tool pages that waits parked below the stage, rises to show one page, and moves on
// one page after every finished tool; its plate drops out of the way while a tool is in use.
class PagedToolStrip : public eng::Object {
public:
    static constexpr double RISE_SECONDS = 0.5;
    static constexpr double PLATE_SECONDS = 0.3;
    static constexpr double WAIT_DELAY_SECONDS = 0.5;
    static constexpr double WAIT_SECONDS = 0.5;

    // Scales the strip to pages * W wide, reads toolMcH, parks it and reads the plate's y.
    PagedToolStrip(const StripLayout& layout, eng::ContainerPtr strip);
    ~PagedToolStrip() override;

    const eng::ContainerPtr& strip() const { return _strip; }
    const eng::DisplayObjectPtr& plate() const { return _plate; }
    double toolMcH() const { return _toolMcH; }
    double toolPlateY() const { return _toolPlateY; }
    double raisedY() const;
    double parkedY() const;
    double pageWidth() const;
    // The page shown (from 1), from the strip's x.
    int page() const;
    bool plateDown() const { return _plateDown; }

    // Tools whose "normal" or "unavailable" raises the plate even while they are hidden.
    std::set<std::string> raiseWhenHidden;

    // The strip goes to its parked position at once.
    void park();
    // Rises to y = H in 0.5 s; onUp when it is up.
    void rise(double delay = 0, eng::EaseFn ease = eng::Ease::defaultEase, std::function<void()> onUp = nullptr);
    // false drops the plate, true raises it; the latest call wins.
    void toolHideDisplay(bool show);
    // One page on: x decreases by one page.
    void NextToTool();
    // After a finished tool: parked at once, 1 s later one page on (when movePage) and rising
    // with a back ease out. Each advance keeps its own wait.
    void advance(bool movePage = true, std::function<void()> onUp = nullptr);
    // One page back: parked at once and rising with a back ease out.
    void back();

    // The plate follows the statuses of framework tools: "dragging" drops it; "unavailable"
    // parks the strip; "normal" and "unavailable" raise it when the tool is visible.
    void toolStatusChangeHandler(CureEvent& e);
    // Starts the page advance.
    void toolAllDirtyCleanedHandler(CureEvent& e);

    // Stops every tween of the strip and its plate.
    void release();

private:
    const StripLayout& _layout;
    eng::ContainerPtr _strip;
    eng::DisplayObjectPtr _plate;
    double _toolMcH = 0;
    double _toolPlateY = 0;
    double _originX = 0;
    bool _plateDown = false;
    eng::TweenPtr _riseTween;
    std::vector<eng::FrameLoop::CallId> _waits;
};

}  // namespace tc
