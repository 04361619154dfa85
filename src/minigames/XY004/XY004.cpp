/*
 * Runs one round of the song game after another. startUp draws the song and buildPlay sets up its
 * clips and keys; the count-in follows, after the prompt in the first round and at once in later
 * ones. When the count-in ends, onSongFrame watches the song clip's frame labels and opens or
 * closes the press window, while onKeyPress consumes the note lists. The two meet in isKeysClick
 * (window open) and isClickKeys (note played). songOver ends the round and shows the end panel,
 * which leads home or back to buildPlay.
 */
#include "minigames/XY004/XY004.h"

#include <string>

#include "api/AdAPI.h"
#include "api/UtilsAPI.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/media/SoundEffectManager.h"
#include "game/GameEvent.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "minigames/XY004/XY004Musics.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/core/PopupProperty.h"

namespace tc {

// Each key list runs parallel to its tone list, 30 notes for song 1 and 42 for song 2, and the two
// must keep equal lengths. A key has no fixed tone: in song 1 the fourth and fifth notes both use
// key 4 but sound tones 5 and 3.
const std::vector<int> XY004::songArr1 = {1, 1, 1, 4, 4, 3, 4, 2, 3, 4, 4, 4, 2, 3, 2,
                                          2, 4, 2, 2, 3, 2, 3, 2, 3, 4, 2, 4, 2, 2, 3};
const std::vector<int> XY004::noteOrderArr1 = {1, 1, 1, 5, 3, 3, 3, 1, 1, 3, 5, 5, 4, 3, 2,
                                               2, 3, 4, 4, 3, 2, 3, 1, 1, 3, 2, 5, 7, 2, 1};
const std::vector<int> XY004::songArr2 = {1, 1, 3, 3, 4, 4, 2, 2, 2, 3, 3, 1, 1, 2, 4, 4, 2, 2, 3, 3, 1,
                                          4, 4, 2, 2, 3, 3, 1, 2, 1, 3, 3, 4, 4, 2, 2, 2, 3, 3, 1, 1, 2};
const std::vector<int> XY004::noteOrderArr2 = {1, 1, 5, 5, 6, 6, 5, 4, 4, 3, 3, 2, 2, 1, 5, 5, 4, 4, 3, 3, 2,
                                               5, 5, 4, 4, 3, 3, 2, 1, 1, 5, 5, 6, 6, 5, 4, 4, 3, 3, 2, 2, 1};

namespace {

double designWidth() { return GameInfo::stageOriginalWidth; }
double designHeight() { return GameInfo::stageOriginalHeight; }

bool nameHas(const std::string& name, const std::string& part) { return name.find(part) != std::string::npos; }

}  // namespace

XY004::XY004() : SmartGameBase(MODULE_ID), _space(eng::ClassSpace::current()) {
}

XY004::~XY004() = default;

void XY004::startUp() {
    XY004Musics::instance().initMusics();
    UtilsAPI::track(miniGameID() + INIT_KEY);
    addChild(_space->create("XY004_bg"));
    // A draw from 0 up to, but not including, 1 gives song 1 or 2: 0.7 * 2 = 1.4 is cut to 1, plus
    // 1 is 2. It is drawn here and not in buildPlay, so a reset replays the same song.
    songInt = static_cast<int>(eng::Random::instance().next() * 2) + 1;
    buildPlay();
}

void XY004::buildPlay() {
    // Working copies, because onKeyPress removes notes from the front while the static lists must
    // stay whole for the next round.
    songKeysArr = songInt == 1 ? songArr1 : songArr2;
    noteOrderArr = songInt == 1 ? noteOrderArr1 : noteOrderArr2;
    isKeysClick = false;
    isClickKeys = false;

    _songMc = _space->create<eng::TimelineClip>("XY004_songMc_" + std::to_string(songInt));
    addChild(_songMc);
    _songMc->gotoAndStop(1);
    LayoutUtils::adjustSize(_songMc);
    _songMc->setX(designWidth() * 0.5);
    _songMc->setY(designHeight() * 0.5);
    // False in the first round, where the prompt at the end of this method delays the count-in
    // until it is closed.
    if (isAddPrompt) startCountIn();

    _keysMc = _space->create<eng::Container>("XY004_keysMc");
    addChild(_keysMc);
    LayoutUtils::adjustWidthTo(_keysMc, designWidth());
    _keysMc->setX(designWidth() * 0.5);
    _keysMc->setY(designHeight());
    const std::string thisBar = "progressBar" + std::to_string(songInt);
    for (const auto& child : _keysMc->children()) {
        const std::string& name = child->name();
        if (nameHas(name, "keys")) {
            if (auto c = std::dynamic_pointer_cast<eng::Container>(child)) c->setMouseChildren(false);
            child->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &XY004::onKeyPress));
        } else if (nameHas(name, "rippleMc")) {
            _rippleMc = std::dynamic_pointer_cast<eng::TimelineClip>(child);
            // The ripple is moved onto the pressed key, so it must not take input that is meant
            // for the key.
            child->setInputEnabled(false);
        } else if (nameHas(name, "progressBar")) {
            child->setInputEnabled(false);
            // Only the bar of the drawn song stays visible and is kept for playback: for song 2
            // that is the child whose name contains "progressBar2".
            child->setVisible(nameHas(name, thisBar));
            if (child->visible()) _progressBar = std::dynamic_pointer_cast<eng::TimelineClip>(child);
        }
    }

    if (!isAddPrompt) {
        if (_progressBar) _progressBar->gotoAndStop(1);
        showPrompt();
    }
}

void XY004::showPrompt() {
    auto prompt = _space->create<eng::Container>("XY004_propmetPanel");
    auto closeBtn = prompt->getChildByName("closeBtn");
    PropertyManager::addProperty(closeBtn, std::make_shared<ButtonProperty>());
    closeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY004::onPromptClose));
    PropertyManager::addProperty(prompt, std::make_shared<PopupProperty>(false, nullptr, PROMPT_SCALE), PROMPT_ID);
}

void XY004::onPromptClose(eng::MouseEvent& e) {
    // The listener goes first, so that a second click cannot start a second count-in.
    if (auto* button = dynamic_cast<eng::DisplayObject*>(e.currentTarget()))
        button->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY004::onPromptClose));
    PropertyManager::removeProperty(PROMPT_ID);
    startCountIn();
    isAddPrompt = true;
}

void XY004::startCountIn() {
    _timerMc = _space->create<eng::TimelineClip>("XY004_timer");
    addChild(_timerMc);
    LayoutUtils::adjustSize(_timerMc);
    _timerMc->setX(designWidth() * 0.5);
    _timerMc->setY(designHeight() * 0.4);
    _timerMc->addEventListener(eng::Event::ENTER_FRAME, eng::on(this, &XY004::onCountInFrame));
}

void XY004::onCountInFrame(eng::Event&) {
    auto timer = _timerMc;
    // Checked on every frame until the count-in clip stands on its last one; the local pointer
    // keeps the clip usable after the member is reset below.
    if (!timer || timer->currentFrame() != timer->totalFrames()) return;
    timer->removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &XY004::onCountInFrame));
    removeChild(timer);
    _timerMc.reset();
    eng::SoundEffectManager::instance().play(XY004Musics::FX_READY_GO);
    // The song and its progress bar leave their resting frame 1 in the same call, so they start
    // together.
    _songMc->gotoAndPlay(2);
    if (_progressBar) _progressBar->gotoAndPlay(2);
    _songMc->addEventListener(eng::Event::ENTER_FRAME, eng::on(this, &XY004::onSongFrame));
}

void XY004::onSongFrame(eng::Event&) {
    const std::string label = _songMc->currentFrameLabel();
    if (label == WINDOW_OPEN) {
        isKeysClick = true;
        // A new window starts unplayed, whatever happened in the one before.
        isClickKeys = false;
    }
    if (label == WINDOW_CLOSE) {
        isKeysClick = false;
        if (!isClickKeys) {
            songOver(false);
            // Leaves before the last-frame test, which could otherwise end the same round a second
            // time as a win.
            return;
        }
    }
    // Reaching the last frame is enough to win, since a missed note would have ended the round
    // earlier.
    if (_songMc->currentFrame() == _songMc->totalFrames()) songOver(true);
}

void XY004::songOver(bool won) {
    if (won) _songMc->gotoAndStop(1);
    else _songMc->stop();
    _keysMc->setInputEnabled(false);
    // After a loss the clip stays stopped on the "getOut" frame with the note unplayed, so a
    // listener left in place would end the round again on every frame.
    _songMc->removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &XY004::onSongFrame));
    isKeysClick = false;
    // Kept for onHomeClick, which reports success or failure from it.
    isThisOver = won;
    eng::SoundEffectManager::instance().play(won ? XY004Musics::FX_YES : XY004Musics::FX_BI);
    showEnd();
    UtilsAPI::track(miniGameID() + (won ? SUCCESS_KEY : FAIL_KEY));
}

void XY004::onKeyPress(eng::MouseEvent& e) {
    auto* key = dynamic_cast<eng::DisplayObject*>(e.currentTarget());
    if (!key) return;
    // The ripple answers a press even when no window is open or the key is wrong.
    if (_rippleMc) {
        _rippleMc->setX(key->x());
        _rippleMc->setY(key->y());
        _rippleMc->gotoAndPlay(2);
    }
    // One note per window: once its note is played, further presses in it only ripple.
    if (!isKeysClick || isClickKeys) return;
    const std::string& name = key->name();
    // The key's number is the last character of its name: a name ending in '3' gives 3.
    const int number = name.empty() ? 0 : name.back() - '0';
    // A wrong key costs nothing; the window stays open and the player can try again until it
    // closes.
    if (songKeysArr.empty() || number != songKeysArr.front()) return;
    // The front entry is the note of the current or next window. Key and tone are removed
    // together, which keeps both lists in step.
    songKeysArr.erase(songKeysArr.begin());
    if (auto shan = _songMc->child<eng::TimelineClip>("shan" + std::to_string(number))) shan->gotoAndPlay(2);
    isClickKeys = true;
    if (noteOrderArr.empty()) return;
    const int tone = noteOrderArr.front();
    noteOrderArr.erase(noteOrderArr.begin());
    XY004Musics::playNote(tone);
}

void XY004::showEnd() {
    if (_progressBar) _progressBar->stop();
    _endPanel = _space->create<eng::Container>("XY004_endPanel");
    auto homeBtn = _endPanel->getChildByName("homeBtn");
    auto resetBtn = _endPanel->getChildByName("resetBtn");
    PropertyManager::addProperty(homeBtn, std::make_shared<ButtonProperty>());
    PropertyManager::addProperty(resetBtn, std::make_shared<ButtonProperty>());
    homeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY004::onHomeClick));
    resetBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY004::onResetClick));
    PropertyManager::addProperty(_endPanel, std::make_shared<PopupProperty>(false, nullptr, END_SCALE), END_ID);
}

void XY004::onHomeClick(eng::MouseEvent&) {
    if (_exiting) return;
    // Nothing here sets this back, so further clicks on either button do nothing during the delay
    // before the exit.
    _exiting = true;
    endPanelDeaf();
    AdAPI::showSceneChangeAd();
    PropertyManager::removeProperty(END_ID);
    eng::FrameLoop::instance().callLater(EXIT_DELAY_MS, eng::guarded(this, [this] {
        // The result goes out before the exit event, so listeners learn the outcome first.
        GameEvent result(isThisOver ? GameEvent::SMART_GAME_SUCCESS : GameEvent::SMART_GAME_FAIL);
        dispatchEvent(result);
        GameEvent exitEvent(GameEvent::SMART_GAME_EXIT);
        dispatchEvent(exitEvent);
        eng::SoundEffectManager::instance().stopAll();
    }));
}

void XY004::onResetClick(eng::MouseEvent&) {
    if (_exiting) return;
    // Input is cut before the panel goes, so a second click cannot rebuild the round twice.
    endPanelDeaf();
    PropertyManager::removeProperty(END_ID);
    // buildPlay creates new clips and adds them, so the old ones must leave first or they would
    // pile up.
    removeChild(_keysMc);
    removeChild(_songMc);
    songKeysArr.clear();
    noteOrderArr.clear();
    buildPlay();
}

void XY004::endPanelDeaf() {
    if (!_endPanel) return;
    // Needs no undoing, because showEnd creates a new panel for each round.
    _endPanel->setInputEnabled(false);
}

}  // namespace tc
