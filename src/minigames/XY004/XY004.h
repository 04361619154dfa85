#pragma once
#include <memory>
#include <vector>

#include "engine/assets/ClassSpace.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/TimelineClip.h"
#include "engine/time/FrameLoop.h"
#include "game/SmartGameBase.h"

namespace tc {

// The song game: a song scrolls by over four keys; for each note the song clip opens a window
// ("getInto" to "getOut") in which the player presses the note's key, which sounds its tone.
// A window that closes unplayed loses; the end of the song wins. One song is drawn per opening.
class XY004 : public SmartGameBase {
public:
    static constexpr const char* MODULE_ID = "XY004";
    static constexpr const char* PROMPT_ID = "addPropmetPanel";
    static constexpr const char* END_ID = "addEndPanel";
    static constexpr double PROMPT_SCALE = 0.85;
    static constexpr double END_SCALE = 0.7;
    static constexpr double EXIT_DELAY_MS = 1000;
    static constexpr const char* WINDOW_OPEN = "getInto";
    static constexpr const char* WINDOW_CLOSE = "getOut";
    static constexpr const char* INIT_KEY = "/Init";
    static constexpr const char* FAIL_KEY = "/SMART_GAME_FAIL";
    static constexpr const char* SUCCESS_KEY = "/SMART_GAME_SUCCESS";

    // The songs: the key of each note (1 to 4) and the tone it sounds (1 to 7), in playing order.
    static const std::vector<int> songArr1, noteOrderArr1, songArr2, noteOrderArr2;

    XY004();
    ~XY004() override;

    int song() const { return songInt; }

protected:
    int songInt = 1;
    std::vector<int> songKeysArr;
    std::vector<int> noteOrderArr;
    bool isAddPrompt = false;
    bool isKeysClick = false;
    bool isClickKeys = false;
    bool isThisOver = false;

private:
    void startUp() override;
    void buildPlay();
    void showPrompt();
    void onPromptClose(eng::MouseEvent& e);
    void startCountIn();
    void onCountInFrame(eng::Event& e);
    void onSongFrame(eng::Event& e);
    void songOver(bool won);
    void onKeyPress(eng::MouseEvent& e);
    void showEnd();
    void onHomeClick(eng::MouseEvent& e);
    void onResetClick(eng::MouseEvent& e);
    void endPanelDeaf();

    eng::ClassSpacePtr _space;
    eng::TimelineClipPtr _songMc;
    std::shared_ptr<eng::Container> _keysMc;
    eng::TimelineClipPtr _rippleMc;
    eng::TimelineClipPtr _progressBar;
    eng::TimelineClipPtr _timerMc;
    std::shared_ptr<eng::Container> _endPanel;
    bool _exiting = false;
};

}  // namespace tc
