#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "engine/display/Container.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/Subscriptions.h"

namespace tc {

// The vision-chart game, played in place on the patient's "HL_Baby": the child tries the four
// trial lenses on the first eye, then on the second, until each eye has its right one; the chart
// then plays its end and the scene slides away. While it runs the home bar is hidden and the tool
// strip is off screen.
class VisionChartGame : public eng::Object {
public:
    static constexpr int LENSES = 4;
    static constexpr double STRIP_SECONDS = 0.5;
    static constexpr double RIGHT_BACK_SECONDS = 0.3;
    static constexpr double WRONG_BACK_SECONDS = 0.2;
    static constexpr double WRONG_REST_MS = 500;
    static constexpr double SCENE_OUT_SECONDS = 0.5;
    static constexpr const char* TIP_NAME = "uiTip";

    // The game's road, in order; enterStep is the one place that moves along it.
    enum class Step {
        Idle,         // not started, played to its end, or released
        FirstEye,     // the lenses are tried on the first eye
        ToSecondEye,  // the right lens goes home; no lens is taken meanwhile
        SecondEye,    // the lenses are tried on the second eye
        Chart,        // the chart plays its end
    };

    struct Scene {
        // Weak: the document owns the game.
        std::weak_ptr<eng::Container> document;
        eng::ContainerPtr patient;
        eng::DisplayObjectPtr homeBar;
        eng::DisplayObjectPtr strip;
    };

    // Throws GameError when the patient lacks "HL_Baby".
    explicit VisionChartGame(Scene scene);
    ~VisionChartGame() override;

    // Runs when the chart has played its end (the level ticks its record).
    std::function<void()> onChartEnd;

    // The game from its start (toolGame); a game running already starts again.
    void toolGame();
    // Takes every listener of the game off (the level's teardown).
    void release();

    bool running() const { return _step != Step::Idle; }
    Step step() const { return _step; }
    const std::shared_ptr<eng::TimelineClip>& baby() const { return _baby; }
    eng::DisplayObjectPtr lens(int k) const;

    int ToolRightNum = 0;
    bool rightEyes = false;
    std::shared_ptr<eng::Sprite> ToolBaby;
    bool ToolBool = false;
    eng::Point ToolPoint;

private:
    void enterStep(Step step);
    void firstEye();
    void toSecondEye();
    void secondEye();
    void chartEnd();
    void played();

    void bind();
    void rebuild();
    void showGuide();
    void onLensPress(eng::MouseEvent& e);
    void onLensRelease(eng::MouseEvent& e);
    void onTargetTest(eng::MouseEvent& e);
    void startTargetTest();
    void stopTargetTest();
    void letGo();
    void onChartFrame(eng::Event& e);
    void listenToLenses(bool on);
    std::shared_ptr<eng::TimelineClip> baby(const std::string& name) const;

    Scene _scene;
    std::shared_ptr<eng::TimelineClip> _baby;
    std::array<std::shared_ptr<eng::Sprite>, LENSES> _lenses;
    std::array<eng::Point, LENSES> _lensHomes;
    eng::DisplayObjectPtr _hit1, _hit2;
    eng::Point _hit1Home;
    Step _step = Step::Idle;
    // The lenses' presses and releases, while lenses are tried.
    eng::Subscriptions _lensSubs;
    // The pointer's test against the eye, while a lens is held.
    eng::Subscriptions _testSubs;
    // The chart's frames, while it plays its end.
    eng::Subscriptions _chartSubs;
};

}  // namespace tc
