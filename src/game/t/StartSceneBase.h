#pragma once
#include "engine/display/MouseEvent.h"
#include "game/t/StartSceneUI.h"

namespace tc {

// The start scene's behaviour: the layout, a start button that stays dimmed and silent until
// the main flow is ready, the rate-me button and the corner column. Made with makeScene.
class StartSceneBase : public StartSceneUI {
public:
    static constexpr double CHARACTER_HEIGHT = 0.8;
    static constexpr double CHARACTER_MAX_WIDTH = 0.95;
    static constexpr double DIMMED_ALPHA = 0.3;
    static constexpr double BREATHE_FACTOR = 1.2;

    explicit StartSceneBase(eng::ContainerPtr clip);
    ~StartSceneBase() override;

    // Runs init once; makeScene calls it.
    void initialize();
    // The start button has been lit by the main flow's ready step.
    bool ready() const { return _ready; }

protected:
    virtual void init();
    virtual void layoutUI();
    // Sends "t_startGame" on the scene.
    virtual void startGame();

private:
    void onStartClick(eng::MouseEvent& e);
    void onRateMeClick(eng::MouseEvent& e);
    void onAllInitialized(eng::Event& e);
    bool _initialized = false;
    bool _ready = false;
};

using StartSceneBasePtr = std::shared_ptr<StartSceneBase>;

}  // namespace tc
