#pragma once
#include "engine/display/MouseEvent.h"
#include "game/t/WellDoneUI.h"

namespace tc {

// The well-done popup over a completed level: home, replay, next (dimmed and inert on the last
// level) and close. Each button closes the popup before it acts. Made with makeScene.
class WellDoneBase : public WellDoneUI {
public:
    static constexpr const char* PROPERTY_KEY = "t_wellDone";
    static constexpr double POPUP_SCALE = 0.7;
    static constexpr std::uint32_t EFFECT_SOUND = 5;
    static constexpr double NEXT_DIMMED_ALPHA = 0.4;

    explicit WellDoneBase(eng::ContainerPtr clip);

    // Runs init once; makeScene calls it.
    void initialize();

    void show();
    void close();
    // Between show and close.
    bool isOpen() const { return _open; }

protected:
    virtual void init();

private:
    void onButtonClick(eng::MouseEvent& e);
    // The current level's document, or null.
    static eng::DisplayObjectPtr levelDocument();
    bool _initialized = false;
    bool _open = false;
};

using WellDoneBasePtr = std::shared_ptr<WellDoneBase>;

}  // namespace tc
