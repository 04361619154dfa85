/*
 * Runs the cat level from the first slide-in to the report. buildScene lays out the cat, the
 * shelf, the mask and the buttons, and the cat's arrival starts a chain of callbacks: doctor, then
 * shelf, then play. After that the cure module drives progress: each finished tool raises
 * _toolIntOver, and the counts 4 and 8 turn the shelf through enterStep. The bone panel and the
 * juicer report back by events that unlock tool11 and tool12. releaseListeners takes down whatever
 * is still pending.
 */
#include "levels/ZL06/ZL004.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/core/GameError.h"
#include "engine/media/SoundEffectManager.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL06/Config_004.h"
#include "levels/ZL06/ZL004Musics.h"
#include "levels/kit/AppWallButtonSize.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/RecordToolOver.h"
#include "levels/kit/RecordToolOvers.h"
#include "levels/kit/ToolRows.h"
#include "modules/ad/AppStoreButton.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/utils/ExcludeSnapshotProperty.h"

namespace tc {

namespace {

constexpr int HIDE = ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED;
// Tool10 alone goes without LOCK, which fits the reset flag on its spot: the X-ray can be used
// again until onBoneOver takes it away.
constexpr int LOCK = ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED;

// The shelf's twelve tools, four a page.
constexpr ToolRow TOOLS[] = {
    {"tool1", HIDE | LOCK, nullptr, false}, {"tool2", HIDE | LOCK, nullptr, false}, {"tool3", HIDE | LOCK, "tool1", false},
    {"tool4", LOCK, nullptr, true},         {"tool5", LOCK, nullptr, false},        {"tool6", HIDE | LOCK, nullptr, false},
    {"tool7", HIDE | LOCK, nullptr, true},  {"tool8", HIDE | LOCK, "tool7", false}, {"tool9", HIDE | LOCK, nullptr, false},
    {"tool10", HIDE, nullptr, true},        {"tool11", HIDE | LOCK, nullptr, false}, {"tool12", HIDE | LOCK, nullptr, false},
};

// The tools during whose drag the cat grows.
bool zooms(const std::string& key) {
    // The whole key is compared, so "tool1" does not let in "tool10", "tool11" or "tool12".
    return key == "tool1" || key == "tool2" || key == "tool3" || key == "tool5" || key == "tool6";
}

void playPanelSound() { eng::SoundEffectManager::instance().play(ZL004Musics::SOUND_PANEL); }

}  // namespace

ZL004::ZL004() : LevelSkeleton(MODULE_ID, BACKGROUND_MUSIC) {}

ZL004::~ZL004() = default;

void ZL004::initSoundTable() { ZL004Musics::instance().initMusics(); }

// Tells the page by the first tool of each list, trying page 3 first. The answer is 0 while the
// shelf is not built or none of those three tools shows.
int ZL004::page() const {
    for (int p = 3; p >= 1; --p) {
        const auto& arr = p == 1 ? _tools_1_Arr : p == 2 ? _tools_2_Arr : _tools_3_Arr;
        if (auto tool = _toolMc ? _toolMc->getChildByName(arr.front()) : nullptr)
            if (tool->visible()) return p;
    }
    return 0;
}

// The order counts: addDirtyAndTool reads the children of the cat and hands both cat and shelf to
// the zoom, so both must exist by then.
void ZL004::buildScene() {
    const double W = LevelSkeleton::W();
    const double H = LevelSkeleton::H();

    _levelBg = makeArt<eng::DisplayObject>(BACKGROUND_CLASS);
    _levelBg->setInputEnabled(false);
    addChild(_levelBg);

    _actorMc = makeArt(CAT_CLASS);
    addChild(_actorMc);
    // The width is read before adjustSize, so it is the unadjusted one. With a stage 1000 wide and
    // a cat 300 wide the cat starts at 1300 and slides to 0.55 * 1000 = 550.
    _actorMc->setX(W + _actorMc->width());
    _actorMc->setY(Config_004::actorMcY * H);
    LayoutUtils::adjustSize(*_actorMc);
    _actorMc->setInputEnabled(false);
    enterStep(Step::CatArrives);

    _toolMc = makeArt(TOOLS_CLASS);
    addChild(_toolMc);
    LayoutUtils::adjustSize(*_toolMc);
    _toolMc->setX(-_toolMc->width());
    _toolMc->setY(Config_004::toolMcY * H);
    _toolMc->setVisible(false);
    _game2 = _toolMc->getChildByName(LAUNCHER);

    addDirtyAndTool();
    for (const auto* arr : {&_tools_2_Arr, &_tools_3_Arr})
        for (const auto& name : *arr)
            if (auto tool = _toolMc->getChildByName(name)) tool->setVisible(false);
    if (_game2) _game2->setVisible(false);
    // The id is zeroed as the call runs, so releaseListeners cancels it only while it is pending.
    // The 1000 ms end just after the cat's 0.95-second slide.
    _addToolsCall = eng::FrameLoop::instance().callLater(ADD_TOOLS_MS, eng::guarded(this, [this] {
                                                             _addToolsCall = 0;
                                                             addNextTool();
                                                         }));

    addOxygen();
    addBtn();

    auto catMc = _actorMc->child<eng::Container>("catMc");
    _eyes = std::make_shared<PatientEyes>(catMc ? catMc->child<eng::Container>("eyes") : nullptr, "eyearea_left", "eyearea_right",
                                          EYE_RANGE, EYE_RANGE);
    _eyes->listen(stagePtr());
}

// Each case starts the work of its step and returns at once. The slide's callback leads on to
// Page1, while Page2 and Page3 are entered by count from toolAllDirtyCleanedHandler.
void ZL004::enterStep(Step step) {
    _step = step;
    switch (step) {
        case Step::CatArrives: {
            eng::TweenOptions slide;
            slide.onComplete = eng::guarded(this, [this] { catArrived(); });
            eng::TweenManager::instance().to(_actorMc, CAT_SLIDE_SECONDS, {{"x", Config_004::actorMcX * LevelSkeleton::W()}}, slide);
            playPanelSound();
            break;
        }
        case Step::Page1: addDoctor(); break;
        case Step::Page2:
        case Step::Page3: addNextPanel(); break;
        case Step::Over: break;
    }
}

void ZL004::addDirtyAndTool() {
    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL004::toolAllDirtyCleanedHandler));
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL004::addEnd));
    _subs.add(_cureModule, CureEvent::TOOL_STATUS_CHANGE, eng::on(this, &ZL004::ToolChange));
    _zoom = std::make_shared<PatientZoom>(PatientZoom::ZL06, _actorMc, _toolMc);
    _zoom->counts = [](const ToolItem& tool) { return tool.ui() && zooms(keyOf(*tool.ui())); };
    _zoom->listen(_cureModule);

    auto parts = _actorMc->children();
    for (const auto& part : parts) {
        if (!startsWithNoCase(part->name(), "dirty")) continue;
        int flags = CureItemProperty::AUTO_CLEAN_WHEN_CATCHED;
        // The prefix takes in dirty10_1 but not dirty1_1. The X-ray's spot has to reset, or a bone
        // panel closed unfinished could not be opened again.
        if (startsWithNoCase(part->name(), "dirty10")) flags |= CureItemProperty::RESET_WHEN_CLEANED;
        _cureModule->addCureItemUI(part, flags);
    }
    auto bandage = _cureModule->getCureItemByName("dirty7_1");
    auto cut = _cureModule->getCureItemByName("dirty8_1");
    // The rule below needs both spots, so art lacking either one stops the build here with the
    // part's name. The cut, dirty8_1, then waits for the bandage, dirty7_1.
    if (!bandage) throwArtError(CAT_CLASS, "dirty7_1");
    if (!cut) throwArtError(CAT_CLASS, "dirty8_1");
    cut->setAvailableAfter(bandage);
}

// Tool11 and tool12 are locked after addToolRows, because setToolAvailable looks a tool up in the
// module and does nothing when it is not there yet.
void ZL004::addNextTool() {
    addToolRows(*_cureModule, *_toolMc, TOOLS);
    _subs.add(_game2, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ZL004::onGame2Down));
    setToolAvailable("tool11", false);
    setToolAvailable("tool12", false);
    _toolsAdded = true;
}

void ZL004::setToolAvailable(const char* key, bool on) {
    if (auto tool = _cureModule->getToolItemByName(key)) tool->setAvailable(on);
}

void ZL004::addOxygen() {
    const double W = LevelSkeleton::W();
    _oxygen = makeArt<eng::TimelineClip>(OXYGEN_CLASS);
    _oxygen->setScaleX(Config_004::oxygenScale);
    _oxygen->setScaleY(Config_004::oxygenScale);
    LayoutUtils::adjustSize(*_oxygen);
    // Screen pixels from the right edge, counted with the vertical ratio as the level always has.
    _oxygen->setX(W - LayoutUtils::screenHeightToFlashHeight(Config_004::oxygenX * GameInfo::dpiScaleFactor));
    _oxygen->setY(Config_004::oxygenY);
    _oxygenPoint = {_oxygen->x(), _oxygen->y()};
    addChild(_oxygen);
    _subs.add(_oxygen, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ZL004::onOxygenDown));
}

void ZL004::addBtn() {
    const double W = LevelSkeleton::W();
    const double H = LevelSkeleton::H();
    const double dpi = GameInfo::dpiScaleFactor;

    _homeBtn = makeArt<eng::DisplayObject>(HOME_CLASS);
    _homeBtn->setName(HOME_NAME);
    LayoutUtils::adjustSize(*_homeBtn);
    _homeBtn->setX(W - 0.6 * _homeBtn->width());
    _homeBtn->setY(_homeBtn->height() / 2 + LayoutUtils::screenHeightToFlashHeight(60 * dpi));
    PropertyManager::addProperty(_homeBtn, std::make_shared<ButtonProperty>());
    PropertyManager::addProperty(_homeBtn, std::make_shared<ExcludeSnapshotProperty>());
    _subs.add(_homeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL004::onHomeClick));
    addChild(_homeBtn);

    _recordIcon = makeArt<eng::DisplayObject>(RECORD_ICON_CLASS);
    LayoutUtils::adjustSize(*_recordIcon);
    _recordIcon->setX(_homeBtn->x());
    _recordIcon->setY(_homeBtn->y() + _recordIcon->height() + LayoutUtils::screenHeightToFlashHeight(10 * dpi));
    PropertyManager::addProperty(_recordIcon, std::make_shared<ButtonProperty>());
    _subs.add(_recordIcon, eng::MouseEvent::CLICK, eng::on(this, &ZL004::onRecordClick));
    addChild(_recordIcon);

    _appWall = std::make_shared<AppStoreButton>(appWallButtonSize(_homeBtn->width() * APP_WALL_SHARE));
    _appWall->setX(_homeBtn->x());
    _appWall->setY(H - _appWall->height() / 2 - LayoutUtils::screenHeightToFlashHeight(20 * dpi));
    addChild(_appWall);
}

void ZL004::catArrived() {
    eng::TweenManager::instance().killTweensOf(_actorMc.get(), true);
    enterStep(Step::Page1);
}

// On failure this returns before doctorComes, which uses _doctor without a null test. The dialog
// made here serves the later pages too.
void ZL004::addDoctor() {
    try {
        _doctor = DoctorDialog::make(doctor_variants::ZL06);
    } catch (const eng::GameError&) {
        leaveBroken();
        return;
    }
    addChild(_doctor->clip());
    doctorComes(DoctorDialog::IN_DELAY_SECONDS);
}

// _toolsOver picks the words: 0 keeps the Appearance defaults for the first visit, 1 gives
// sentence 2 with checkMc1, and 2 gives sentence 3 with checkMc2. The shelf is brought in by the
// callback handed to appear, not from here.
void ZL004::doctorComes(double delay) {
    DoctorDialog::Appearance a;
    a.inDelay = delay;
    if (_toolsOver == 1) {
        a.sentence = 2;
        a.tickClip = "checkMc1";
    } else if (_toolsOver == 2) {
        a.sentence = 3;
        a.tickClip = "checkMc2";
    }
    _doctor->appear(a, nullptr, eng::guarded(this, [this] { toolsIn(); }));
}

void ZL004::toolsIn() {
    _toolMc->setVisible(true);
    eng::TweenOptions o;
    o.delay = TOOLS_IN_DELAY_SECONDS;
    o.ease = eng::Ease::backInOut;
    eng::TweenManager::instance().to(_toolMc, TOOLS_IN_SECONDS, {{"x", 0}}, o);
}

// Entered at a count of exactly 4 or 8, which gives _toolsOver 1 or 2. It is set before the slide
// because swapPages and doctorComes read it in the callback. The pages swap there, once the shelf
// has slid out, so the player does not see the tools change.
void ZL004::addNextPanel() {
    _toolsOver = _toolIntOver == PAGE_2_AT ? 1 : 2;
    playPanelSound();
    eng::TweenOptions o;
    o.onComplete = eng::guarded(this, [this] {
        swapPages();
        playPanelSound();
        doctorComes(LATER_DOCTOR_DELAY_SECONDS);
    });
    eng::TweenManager::instance().to(_toolMc, TOOLS_OUT_SECONDS, {{"x", -_toolMc->width()}}, o);
}

// The launcher belongs to page 3 and stays hidden until _toolsOver is 2.
void ZL004::swapPages() {
    auto show = [this](const std::vector<std::string>& arr, bool on) {
        for (const auto& name : arr)
            if (auto tool = _toolMc->getChildByName(name)) tool->setVisible(on);
    };
    show(_tools_1_Arr, false);
    show(_tools_2_Arr, _toolsOver == 1);
    show(_tools_3_Arr, _toolsOver == 2);
    if (_toolsOver == 2 && _game2) _game2->setVisible(true);
}

// showTip is written anew at each tool's status change, so it comes back with the next tool that
// is not tool8. An event without a tool leaves it as it was.
void ZL004::ToolChange(CureEvent& e) {
    const auto& tool = e.toolItem();
    if (!tool || !tool->ui()) return;
    // The plaster goes on without the circle tip over its cut.
    _cureModule->showTip = keyOf(*tool->ui()) != "tool8";
}

// A finish counts even when the event carries no tool; it is then just not recorded. The tests are
// for equality on a count that only rises, so each page turns once, and a repeated X-ray, which
// counts again, turns nothing.
void ZL004::toolAllDirtyCleanedHandler(CureEvent& e) {
    ZL004Musics::soundVoicePlay();
    ++_toolIntOver;
    if (_toolIntOver == PAGE_2_AT) enterStep(Step::Page2);
    if (_toolIntOver == PAGE_3_AT) enterStep(Step::Page3);
    std::string key = e.toolItem() && e.toolItem()->ui() ? keyOf(*e.toolItem()->ui()) : std::string();
    if (key == "tool10") openBonePanel();
    if (!key.empty()) RecordToolOver::pushName(ZL004RecordToolOver::toolOverArr, key, _recordIcon);
}

// An X-ray repeated after an early close finds the earlier panel still held, so that one is
// disposed and taken off before the new one replaces it.
void ZL004::openBonePanel() {
    if (_bonePanel) {
        _bonePanel->dispose();
        _bonePanel->removeFromParent();
    }
    try {
        _bonePanel = ZL004BonePanel::create();
    } catch (const eng::GameError&) {
        _bonePanel.reset();
        leaveBroken();
        return;
    }
    _subs.add(_bonePanel, ZL004BonePanel::BONE_OVER, eng::on(this, &ZL004::onBoneOver));
    _subs.add(_bonePanel, ZL004BonePanel::REMOVE_BONE_PANEL, eng::on(this, &ZL004::onRemoveBonePanel));
    addChild(_bonePanel);
}

// Arrives while the panel is still showing. The crack's spot is flagged to reset when cleaned, so
// it is hidden here by hand, and tool10 is locked so that the panel cannot be called up again.
void ZL004::onBoneOver(eng::Event&) {
    setToolAvailable("tool10", false);
    if (auto crack = _actorMc->getChildByName("dirty10_1")) crack->setVisible(false);
    setToolAvailable("tool11", true);
}

// Runs inside the panel's own dispatch in left(). _bonePanel is not cleared here, so the panel
// stays alive until that call has returned.
void ZL004::onRemoveBonePanel(eng::Event&) {
    if (!_bonePanel) return;
    _bonePanel->dispose();
    _subs.remove(_bonePanel, ZL004BonePanel::BONE_OVER, eng::on(this, &ZL004::onBoneOver));
    _subs.remove(_bonePanel, ZL004BonePanel::REMOVE_BONE_PANEL, eng::on(this, &ZL004::onRemoveBonePanel));
    _bonePanel->removeFromParent();
}

// One juicer at a time: a press while one is open is ignored, and a press after it has closed
// builds a new one.
void ZL004::onGame2Down(eng::MouseEvent&) {
    if (_juicer && _juicer->open()) return;
    try {
        _juicer = ZL004JuicerPanel::create();
    } catch (const eng::GameError&) {
        _juicer.reset();
        leaveBroken();
        return;
    }
    _subs.add(_juicer, ZL004JuicerPanel::JUICER_OVER, eng::on(this, &ZL004::onJuicerOver));
    addChild(_juicer);
}

void ZL004::onJuicerOver(eng::Event&) {
    if (_game2) _game2->setVisible(false);
    setToolAvailable("tool12", true);
}

// The nose point is measured anew at each press, since the cat may have moved or grown in between.
// The release is heard on the stage, so letting go away from the mask also ends the drag.
void ZL004::onOxygenDown(eng::MouseEvent&) {
    auto stage = stagePtr();
    if (!stage) return;
    // A press during the stay on the nose takes the mask off again: the pending glide home goes.
    eng::TweenManager::instance().killTweensOf(_oxygen.get());
    auto pz = _actorMc->getChildByName("pzMc");
    if (!pz) {
        // Art without the nose point: told to the player, and the level leaves as its home would.
        leaveBroken();
        return;
    }
    _oxygenTarget = pz->localToGlobal({0, 0});
    _oxygen->startDrag();
    _oxygenDragged = true;
    _oxygenDrag.add(stage, eng::MouseEvent::MOUSE_UP, eng::on(this, &ZL004::onOxygenUp));
    _oxygenDrag.add(_oxygen, eng::MouseEvent::MOUSE_MOVE, eng::on(this, &ZL004::onOxygenMove));
}

void ZL004::onOxygenMove(eng::MouseEvent&) {
    auto contact = _oxygen->getChildByName("pzMc");
    auto stage = stagePtr();
    if (!contact || !stage || !contact->getBounds(stage.get()).contains(_oxygenTarget.x, _oxygenTarget.y)) return;
    // The drag ends first, so the mouse-up still to come no longer reaches onOxygenUp and cannot
    // send the mask home early.
    stopOxygenDrag();
    _oxygen->play();
    auto& tweens = eng::TweenManager::instance();
    tweens.to(_oxygen, OXYGEN_GLIDE_SECONDS, {{"x", _oxygenTarget.x}, {"y", _oxygenTarget.y}});
    eng::TweenOptions home;
    // The delay counts from now, not from the end of the first glide: the mask reaches the nose at
    // 0.3 s, leaves it at 6 s and is home at 6.3 s.
    home.delay = OXYGEN_STAY_SECONDS;
    tweens.to(_oxygen, OXYGEN_GLIDE_SECONDS, {{"x", _oxygenPoint.x}, {"y", _oxygenPoint.y}}, home);
}

void ZL004::onOxygenUp(eng::MouseEvent&) {
    stopOxygenDrag();
    eng::TweenManager::instance().to(_oxygen, OXYGEN_GLIDE_SECONDS, {{"x", _oxygenPoint.x}, {"y", _oxygenPoint.y}});
}

// May be called with no drag under way, as releaseListeners does: the flag then skips stopDrag.
void ZL004::stopOxygenDrag() {
    if (_oxygenDragged) _oxygen->stopDrag();
    _oxygenDragged = false;
    _oxygenDrag.clear();
}

void ZL004::onRecordClick(eng::MouseEvent&) { ZL004RecordToolOver::GetToolData(); }

void ZL004::closeRecordPanel() {
    if (PropertyManager::getProperty(RecordToolOver::PANEL_KEY)) PropertyManager::removeProperty(RecordToolOver::PANEL_KEY);
}

// _step moves to Over only when finishLevel returns true; otherwise the level stays in its current
// step. addEnd keeps the same rule.
void ZL004::onHomeClick(eng::MouseEvent&) {
    if (finishLevel(Report::Quit, {.sceneChangeAd = true})) _step = Step::Over;
}

void ZL004::addEnd(CureEvent&) {
    if (finishLevel(Report::Complete)) _step = Step::Over;
}

// The subscriptions go before the panels are disposed, so nothing a panel sends while closing
// comes back into the level. The null tests matter because a build can stop partway: a missing
// dirty7_1 throws before the mask exists, and the doctor and the panels are made later still.
void ZL004::releaseListeners() {
    auto& tweens = eng::TweenManager::instance();
    if (_addToolsCall) eng::FrameLoop::instance().cancelCall(_addToolsCall);
    _addToolsCall = 0;
    _subs.clear();
    if (_zoom) _zoom->release();
    if (_eyes) _eyes->release();
    if (_oxygen) {
        stopOxygenDrag();
        tweens.killTweensOf(_oxygen.get());
    }
    for (const auto& obj : {_actorMc, _toolMc})
        if (obj) tweens.killTweensOf(obj.get());
    if (_doctor) _doctor->release();
    if (_bonePanel) _bonePanel->dispose();
    if (_juicer) _juicer->dispose();
    closeRecordPanel();
    // The list outlives the play; every way out leaves it empty for the next one.
    ZL004RecordToolOver::ToolOverFalse();
}

}  // namespace tc
