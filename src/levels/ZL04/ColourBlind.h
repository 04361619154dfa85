#pragma once
#include <array>
#include <memory>

#include "engine/display/TextField.h"
#include "engine/display/TimelineClip.h"
#include "levels/ZL04/GamePlaneBase.h"

namespace tc {

// The colour plates: three turns of finding, among four answer plates, the one that shows the
// sample's figure. A wrong plate wobbles and the answers rest for 800 ms; after the third right
// answer it says "record_7" 1500 ms later and closes.
class ColourBlind : public GamePlaneBase {
public:
    static constexpr const char* CLIP_CLASS = "ZL013_BabyList_7";
    static constexpr const char* RECORD = "record_7";
    static constexpr int TURNS = 3;
    static constexpr double WRONG_REST_MS = 800;
    static constexpr double RESULT_DELAY_MS = 1500;
    static constexpr double SLIDE_SECONDS = 0.3;
    static constexpr double BACK_DELAY_SECONDS = 0.5;

    ColourBlind();
    ~ColourBlind() override;

    int rightAnswer() const { return _right; }
    int turn() const { return _turn; }
    const std::shared_ptr<eng::TimelineClip>& plate(int i) const { return _plates[i]; }

private:
    void GetGameData();
    void onPlateClick(eng::MouseEvent& e);
    void onSureFrame(eng::Event& e);
    void nextTurn();

    std::array<std::shared_ptr<eng::TimelineClip>, 5> _plates;
    std::shared_ptr<eng::TimelineClip> _sureMc;
    std::shared_ptr<eng::TextField> _txt;
    int _right = 1;
    int _turn = 1;
};

}  // namespace tc
