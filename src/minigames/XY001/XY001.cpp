/*
 * Builds a tower of random items, judges presses against the bottom one and ends the round on a
 * win, a wrong press or the clock. Control runs from startUp() to build(), which makes a fresh
 * screen and starts the clock, at once or when the prompt is closed. Two parallel lists hold the
 * standing items and their kinds with the bottom at index 0, so they must change together. A
 * failure reaches its popup through a delayed call, which restart() and exit() cancel. Once
 * _exiting is set, later clicks and ticks start nothing new.
 */
#include "minigames/XY001/XY001.h"

#include <string>

#include "api/AdAPI.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/media/SoundEffectManager.h"
#include "game/GameEvent.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "minigames/XY001/XY001Musics.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/core/PopupProperty.h"

namespace tc {

namespace {

// Wrapped because LeftRightBuild stores a pointer to a function returning MusicTable&, and
// instance() returns the derived type.
MusicTable& firstBuildMusics() { return XY001Musics::instance(); }

eng::DisplayObject* asDisplayObject(eng::EventDispatcher* d) { return dynamic_cast<eng::DisplayObject*>(d); }

}  // namespace

// The game keeps only a reference to this record, so it has to be a static that outlives the game.
// The sound table is held as a function and is not made until startUp() calls it.
const LeftRightBuild& XY001::FIRST_BUILD() {
    static const LeftRightBuild build{
        MODULE_ID,
        "XY001_LeftRightClick",
        "XY001_fail",
        "XY001_left_mc",
        "XY001_propmetPanel_leftRight",
        "XY001_right_mc",
        "XY001_success",
        XY001Musics::FX_PENG,
        XY001Musics::FX_BI,
        XY001Musics::FX_READY_GO,
        XY001Musics::FX_BG_SOUND,
        false,
        &firstBuildMusics,
    };
    return build;
}

XY001::XY001() : XY001(FIRST_BUILD()) {}

// The class space is taken here and kept, so clips made later, in a restart for example, come from
// the module that was current at construction.
XY001::XY001(const LeftRightBuild& build)
    : SmartGameBase(build.moduleID, build.ownPropertyRegistry), _build(build), _space(eng::ClassSpace::current()) {
    // Forty ticks of 1000 ms take timeInt from 40 to 0, so the last tick is the one that loses.
    testTime = std::make_shared<eng::Timer>(1000, timerSetUp);
}

XY001::~XY001() = default;

void XY001::startUp() {
    setBackgroundSound(_space->sound(_build.soundBg), 1);
    // The effects are registered before build(), because later play() calls name them by id alone.
    _build.musics().initMusics();
    build();
}

// Runs once at the start and again on every restart. Since the screen is new each time, listeners
// that a wrong press took off the old buttons need no restoring.
void XY001::build() {
    _screen = make<eng::TimelineClip>(_build.screenClass);
    addChild(_screen);

    _leftBtn = _screen->getChildByName("leftBtn");
    _rightBtn = _screen->getChildByName("rightBtn");
    for (const auto& button : {_leftBtn, _rightBtn}) {
        PropertyManager::addProperty(button, std::make_shared<ButtonProperty>(_space->sound(_build.soundPeng)));
        LayoutUtils::adjustSize(button);
    }

    _storageMc = _screen->child<eng::Container>("StorageMc");
    // The resting height from which answer() works out how far the tower has come down.
    StorageMcY = _storageMc->y();
    LayoutUtils::adjustSize(_storageMc);
    stackItems();

    _closeBtn = _screen->getChildByName("closeBtn");
    PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
    LayoutUtils::adjustSize(_closeBtn);
    _closeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY001::onCloseClick));

    _trayMc = _screen->getChildByName("trayMc");
    LayoutUtils::adjustSize(_trayMc);
    _trayMc->setX(_storageMc->x());
    _trayMc->setY(_storageMc->y());

    _leftBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY001::onLeftClick));
    _rightBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY001::onRightClick));

    auto countMc = _screen->child<eng::Container>("coundTxtMc");
    auto timeMc = _screen->child<eng::Container>("timeTxtMc");
    _coundTxt = countMc->child<eng::TextField>("coundTxt");
    _timeTxt = timeMc->child<eng::TextField>("timeTxt");
    showCount();
    showTime();
    LayoutUtils::adjustSize(countMc);
    LayoutUtils::adjustSize(timeMc);

    testTime->addEventListener(eng::TimerEvent::TIMER, eng::on(this, &XY001::onTick));

    // Only the first round shows the prompt, and its close button then starts the clock. After a
    // restart the flag is still set, so the clock starts here.
    if (!isAddPropmet) showPrompt();
    else testTime->start();
}

void XY001::stackItems() {
    for (int i = 0; i < ITEM_COUNT; ++i) {
        // The product is cut to 0 or 1 before 1 is added: a draw of 0.3 gives kind 1 (left), a
        // draw of 0.7 gives kind 2 (right).
        int kind = static_cast<int>(eng::Random::instance().next() * 2) + 1;
        auto item = make(kind == KIND_LEFT ? _build.leftItemClass : _build.rightItemClass);
        _storageMc->addChild(item);
        item->setX(0);
        // Items overlap by half and rise towards negative y: with a height of 20 the first stands
        // at -10, the second at -20 and the fortieth at -400.
        item->setY(-(item->height() / 2) * (i + 1));
        StorageMcArr.push_back(item);
        StorageIntArr.push_back(kind);
    }
    // Forty items at half-item spacing span forty-one half items, so this is half an item as shown.
    _step = _storageMc->height() / (ITEM_COUNT + 1);
}

void XY001::showPrompt() {
    isAddPropmet = true;
    auto prompt = make(_build.promptClass);
    auto closeBtn = std::static_pointer_cast<eng::Container>(prompt)->getChildByName("closeBtn");
    PropertyManager::addProperty(closeBtn, std::make_shared<ButtonProperty>());
    closeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY001::onPromptClose));
    PropertyManager::addProperty(prompt, std::make_shared<PopupProperty>(false, nullptr, PROMPT_SCALE), PROMPT_ID);
}

// The listener comes off first, so a second click on the closing prompt cannot start the round
// again.
void XY001::onPromptClose(eng::MouseEvent& e) {
    if (auto* button = asDisplayObject(e.currentTarget()))
        button->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY001::onPromptClose));
    if (_exiting) return;
    PropertyManager::removeProperty(PROMPT_ID);
    eng::SoundEffectManager::instance().play(_build.soundReadyGo);
    testTime->start();
}

void XY001::onLeftClick(eng::MouseEvent&) { answer(true); }

void XY001::onRightClick(eng::MouseEvent&) { answer(false); }

// Judges one press. A right one removes the bottom entry from both lists and lowers the tower; a
// wrong one stops the clock and leads to failure(). An empty tower ignores presses.
void XY001::answer(bool left) {
    if (_exiting || StorageIntArr.empty()) return;
    int kind = StorageIntArr.front();
    bool wrong = left ? kind != KIND_LEFT : kind != KIND_RIGHT;
    if (wrong) {
        testTime->stop();
        // Both buttons go dead, so a wrong press cannot be followed by another answer while the
        // failure popup is pending.
        _leftBtn->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY001::onLeftClick));
        _rightBtn->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY001::onRightClick));
        failure();
        return;
    }
    ++clickBtnYesInt;
    showCount();
    // The item is only hidden and stays a child of the tower until a restart drops the whole
    // screen.
    StorageMcArr.front()->setVisible(false);
    StorageMcArr.erase(StorageMcArr.begin());
    StorageIntArr.erase(StorageIntArr.begin());
    // The target is counted from the resting height, not from the current y, so quick presses that
    // interrupt a running tween add no drift. With a step of 10, the third right press aims at
    // StorageMcY + 30.
    eng::TweenManager::instance().to(_storageMc, 0.2, {{"y", StorageMcY + clickBtnYesInt * _step}});
    if (!StorageMcArr.empty()) return;
    // The clock already ran out: the last item comes down, but there is no success.
    if (timeInt <= 0) return;
    testTime->stop();
    // Set before the popup, because failure() checks it and exit() later reports success or
    // failure from it.
    isThisOver = true;
    _trayMc->setVisible(false);
    showSuccess();
}

void XY001::onTick(eng::Event&) {
    if (_exiting) return;
    --timeInt;
    showTime();
    if (timeInt <= 0 && !isThisOver) failure();
}

// Can run twice in one round: the buttons stay live after a time-out, so a wrong press may follow
// it within the delay. That is why the waiting calls are kept in a list.
void XY001::failure() {
    if (isThisOver) return;
    eng::SoundEffectManager::instance().play(_build.soundBi);
    AdAPI::showSceneChangeAd();
    // The id is known only after callLater() returns, yet the callback needs it to strike itself
    // off the list. Both therefore share one heap value that is filled in afterwards.
    auto id = std::make_shared<eng::FrameLoop::CallId>(0);
    *id = eng::FrameLoop::instance().callLater(FAIL_DELAY_MS, eng::guarded(this, [this, id] {
        std::erase(_waitingFails, *id);
        showFail();
    }));
    _waitingFails.push_back(*id);
}

void XY001::showFail() {
    if (_exiting) return;
    auto fail = std::static_pointer_cast<eng::Container>(make(_build.failClass));
    auto doneBtn = fail->getChildByName("doneBtn");
    PropertyManager::addProperty(doneBtn, std::make_shared<ButtonProperty>());
    // On this popup doneBtn starts a new round; on the success popup the button of that name
    // leaves the game.
    doneBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY001::onRestartClick));
    PropertyManager::addProperty(fail, std::make_shared<PopupProperty>(false, nullptr, RESULT_SCALE), FAIL_ID);
}

void XY001::showSuccess() {
    auto success = std::static_pointer_cast<eng::Container>(make(_build.successClass));
    auto doneBtn = success->getChildByName("doneBtn");
    auto resetBtn = success->getChildByName("resetBtn");
    PropertyManager::addProperty(doneBtn, std::make_shared<ButtonProperty>());
    PropertyManager::addProperty(resetBtn, std::make_shared<ButtonProperty>());
    doneBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY001::onExitClick));
    resetBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY001::onRestartClick));
    PropertyManager::addProperty(success, std::make_shared<PopupProperty>(false, nullptr, RESULT_SCALE), SUCCESS_ID);
}

void XY001::onRestartClick(eng::MouseEvent& e) { restart(asDisplayObject(e.currentTarget())); }

void XY001::onExitClick(eng::MouseEvent& e) { exit(asDisplayObject(e.currentTarget())); }

void XY001::onCloseClick(eng::MouseEvent& e) { exit(asDisplayObject(e.currentTarget())); }

// Clears the finished round and builds a new one. The counters must be reset before build(), which
// prints them and may start the clock straight away.
void XY001::restart(eng::DisplayObject* pressed) {
    if (_exiting) return;
    if (pressed) pressed->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY001::onRestartClick));
    // Either popup may have led here, so both ids are removed.
    PropertyManager::removeProperty(FAIL_ID);
    PropertyManager::removeProperty(SUCCESS_ID);
    // A second failure after a time-out may still be waiting: it belongs to the game just left.
    cancelWaitingFail();
    StorageMcArr.clear();
    StorageIntArr.clear();
    clickBtnYesInt = 0;
    testTime->reset();
    // build() adds this listener again, so it is taken off first to keep one tick from being
    // handled twice.
    testTime->removeEventListener(eng::TimerEvent::TIMER, eng::on(this, &XY001::onTick));
    timeInt = timerSetUp;
    isThisOver = false;
    // A tween may still be lowering the old tower, which is about to be dropped with its screen.
    eng::TweenManager::instance().killTweensOf(_storageMc.get());
    removeChild(_screen);
    build();
}

// Shuts the game down once. Input and clock stop immediately, while the result follows
// EXIT_DELAY_MS later.
void XY001::exit(eng::DisplayObject* pressed) {
    if (_exiting) return;
    _exiting = true;
    setMouseChildren(false);
    testTime->reset();
    testTime->removeEventListener(eng::TimerEvent::TIMER, eng::on(this, &XY001::onTick));
    if (pressed) {
        // The press came from either the success popup or the close button, so both possible
        // handlers are removed.
        pressed->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY001::onExitClick));
        pressed->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY001::onCloseClick));
    }
    PropertyManager::removeProperty(SUCCESS_ID);
    cancelWaitingFail();
    AdAPI::showSceneChangeAd();
    eng::FrameLoop::instance().callLater(EXIT_DELAY_MS, eng::guarded(this, [this] {
        // The result goes out before the exit event. Closing in mid-round reports a failure,
        // closing after a win a success.
        GameEvent result(isThisOver ? GameEvent::SMART_GAME_SUCCESS : GameEvent::SMART_GAME_FAIL);
        dispatchEvent(result);
        GameEvent exitEvent(GameEvent::SMART_GAME_EXIT);
        dispatchEvent(exitEvent);
        eng::SoundEffectManager::instance().stopAll();
    }));
}

void XY001::cancelWaitingFail() {
    for (auto id : _waitingFails) eng::FrameLoop::instance().cancelCall(id);
    _waitingFails.clear();
}

// Pads to two digits: 7 right presses show as "07/40".
void XY001::showCount() {
    std::string n = std::to_string(clickBtnYesInt);
    _coundTxt->setText((clickBtnYesInt < 10 ? "0" + n : n) + "/" + std::to_string(ITEM_COUNT));
}

// Assumes less than a minute: 40 shows as "00:40", 9 as "00:09".
void XY001::showTime() {
    std::string t = std::to_string(timeInt);
    _timeTxt->setText(timeInt > 9 ? "00:" + t : "00:0" + t);
}

}  // namespace tc
