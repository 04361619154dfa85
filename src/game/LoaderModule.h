#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/WeakRef.h"
#include "engine/assets/ModuleLoader.h"
#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"
#include "engine/time/Timer.h"
#include "game/GameModuleBase.h"

namespace tc {

class MainBase;

// Holds one level or mini-game: when it arrives on the stage it shows the loading screen, waits
// 1000 ms, loads its module file from "swfs/" and adopts the file's document. Used by the
// shell's own classes only.
class LoaderModule : public eng::Sprite {
public:
    static constexpr double LOADING_DELAY_MS = 1000;
    static constexpr double FADE_IN_SECONDS = 0.5;
    static constexpr int MESSAGE_MS = 10000;
    static constexpr const char* LOAD_FAILED_MESSAGE = "模块加载失败：";
    static constexpr const char* MODULE_FOLDER = "swfs/";
    static constexpr const char* SPINNER_CLASS = "ModuleLoading_C";
    static constexpr const char* BACKGROUND_CLASS = "ModuleLoadingBG_C";

    explicit LoaderModule(std::string moduleFileName);
    ~LoaderModule() override;

    const std::string& moduleFileName() const { return _moduleFileName; }
    // The main document that registered the module, or null.
    MainBase* mainBase() const { return _mainBase.get(); }
    const GameModuleBasePtr& content() const { return _content; }

    // Takes the document away and loads the file again.
    void reset();
    // An error escaped the code of a running module (it stopped at the frame loop, thrown with
    // `where` current): that module is disposed and ends as a failed load does.
    // False when no module's scope holds `where` (the error is the main program's).
    static bool endModuleAfterError(const eng::ScopePtr& where);
    // Takes the document out, disposes it and unloads its file: the loader is idle again.
    virtual void dispose();

    // True while the 1000 ms wait before a load runs.
    bool waiting() const { return _delayTimer != nullptr; }
    // The shared loading pictures (made at their first need).
    static const eng::TimelineClipPtr& spinner() { return _spinner; }
    static const eng::DisplayObjectPtr& loadingBackground() { return _loadingBackground; }
    // Tests only: the loading pictures are made afresh at their next need.
    static void resetForTests();

protected:
    virtual void setContent(const GameModuleBasePtr& document);
    void init();
    // After a failed load has been reported: leave as the player would from the module's screen.
    virtual void loadFailed() {}

    int moduleStartTime = 0;
    std::string _moduleFileName;
    GameModuleBasePtr _content;

private:
    friend class MainBase;
    struct ModuleOwner;
    void onArrival(eng::Event& e);
    void fileRoad();
    void onDelayOver(eng::Event& e);
    void onLoaded(eng::Event& e);
    void onLoadFailed(eng::Event& e);
    void stopListeningToLoader();
    void stopDelay();
    void adopt(const GameModuleBasePtr& document);
    void reportFailure();

    eng::WeakRef<MainBase> _mainBase;  // not owned: the main document owns its modules
    std::shared_ptr<eng::ModuleLoader> _loader;
    std::optional<std::string> _contentClassName;
    std::shared_ptr<eng::Timer> _delayTimer;

    static inline eng::TimelineClipPtr _spinner;
    static inline eng::DisplayObjectPtr _loadingBackground;
};

}  // namespace tc
