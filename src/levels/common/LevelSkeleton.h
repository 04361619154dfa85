#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Stage.h"
#include "game/LevelBase.h"

namespace tc {

// How a way out of the level runs, between its claim and its report.
struct LevelLeaving {
    // The shell's scene-change advert, shown after the teardown (the home buttons ask for it).
    bool sceneChangeAd = false;
    // The level's own wrap-up right after its teardown (lists emptied, guides stopped).
    std::function<void()> afterTeardown;
    // > 0: the report goes this long after the teardown (the level's fade-out time).
    double sendDelayMs = 0;
    // Runs just before the report goes (tracking keys).
    std::function<void()> beforeSend;
};

// What every level document does around its own scenes: it builds itself once, at its first
// arrival on the stage (device facts, background music, sound table, scene); it reports at most
// one of "ge_levelQuit" and "ge_levelComplete", once; and its teardown releases the listeners
// it registered exactly once, before it reports and on any other way out (the shell's quit, or
// the document leaving the stage).
class LevelSkeleton : public LevelBase {
public:
    static constexpr int DESIGN_WIDTH = eng::Stage::DESIGN_WIDTH;
    static constexpr int DESIGN_HEIGHT = eng::Stage::DESIGN_HEIGHT;

    ~LevelSkeleton() override;

    bool built() const { return _built; }
    bool reported() const { return _report != Report::None; }
    bool tornDown() const { return _tornDown; }

    // The design size, until the device facts are known.
    static double W();
    static double H();
    // "dirty" and "tool" names are matched in any letter case.
    static bool startsWithNoCase(const std::string& name, const std::string& prefix);

protected:
    enum class Report { None, Quit, Complete };

    LevelSkeleton(std::string moduleID, std::string backgroundSoundClass);

    // The start-up order; levels that put the music elsewhere override it.
    virtual void startUp();
    virtual void initSoundTable() = 0;
    virtual void buildScene() = 0;
    // Removes the level's own listeners (stage, shared instances, its modules and buttons). A
    // level adds them through one eng::Subscriptions member, so this reads `_subs.clear();` and
    // then stops what is not a listener (tweens, guides, pop-ups, shared lists).
    virtual void releaseListeners() = 0;

    void startBackgroundSound();
    // The teardown: releaseListeners, once.
    void Dispose();

    using Leaving = LevelLeaving;
    // A way out, written once: claims the report (false, and nothing happens, when one was
    // claimed already), tears the level down, runs the level's wrap-up, shows the advert when
    // asked, and sends the report now or after the delay.
    //     void Level::onHomeClick(eng::MouseEvent&) { finishLevel(Report::Quit, {.sceneChangeAd = true}); }
    //     void Level::addEnd() { finishLevel(Report::Complete); }
    bool finishLevel(Report report, Leaving how = {});

    // Claims the level's one report; false when one was claimed already, and the caller then
    // does nothing. A claimed quit also stops the level's input.
    bool claimReport(Report report);
    // Sends the claimed report, once.
    void sendReport();
    void stopInput();
    // Art that lacks what the level asks for: the player is told, as for a module file that
    // failed to load, and the level leaves on the next frame as its home would.
    void leaveBroken();

    std::shared_ptr<eng::Stage> stagePtr() const;

private:
    void onFirstArrival(eng::Event& e);
    void onLeftStage(eng::Event& e);
    void onQuitPassing(eng::Event& e);

    std::string _backgroundSoundClass;
    bool _built = false;
    bool _tornDown = false;
    bool _sent = false;
    Report _report = Report::None;
};

}  // namespace tc
