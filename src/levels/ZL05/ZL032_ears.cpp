/*
 * Runs the ear level as a chain of steps: the doctor speaks, the towel cleans the body's spots,
 * the ear scene slides in and is played, and the applause leads to the report. enterStep starts
 * the work of each step, and the callback or event that ends this work enters the next one. The
 * handlers check _step or the result of finishLevel before moving on, so a repeated event or a
 * quit during a wait does not advance the level twice. Leaving by a home button goes straight to
 * the last step.
 */
#include "levels/ZL05/ZL032_ears.h"

#include "engine/anim/TweenManager.h"
#include "engine/display/Stage.h"
#include "engine/media/SoundEffectManager.h"
#include "engine/time/FrameLoop.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL05/ZL032_ears_Config.h"
#include "levels/ZL05/ZL032_ears_Musics.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/RecordToolOvers.h"
#include "levels/kit/ToolRows.h"
#include "modules/ad/AppStoreButton.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

namespace {

constexpr double BODY_SLIDE_SECONDS = 0.6;
constexpr double TRAY_RISE_DELAY_SECONDS = 0.8;
// Used for both range arguments of the eyes.
constexpr double EYE_RANGE = 3;

constexpr const char* BACKGROUND_CLASS = "ZL032_ears_mc_bg1";
constexpr const char* BODY_CLASS = "ZL032_ears_mc_body";
constexpr const char* TRAY_CLASS = "ZL032_ears_mc_toolMc1";

// The body's one tool, the towel.
constexpr ToolRow TOOLS[] = {{"tool1", ToolItemProperty::GO_BACK_WHEN_CLEANED}};

// The list of finished tools outlives the play; the home and the end leave it empty.
void emptyRecordList() { ZL032_ears_RecordToolOver::ToolOverFalse(); }

}  // namespace

ZL032_ears::ZL032_ears() : LevelSkeleton(MODULE_ID, BACKGROUND_MUSIC) {}

ZL032_ears::~ZL032_ears() = default;

void ZL032_ears::initSoundTable() { ZL032_ears_Musics::instance().initMusics(); }

// The intro comes last because its callbacks reach for the home button, the record icon and the
// tray, and the towel step needs the cure module's spots and tools.
void ZL032_ears::buildScene() {
    _background = makeArt<eng::DisplayObject>(BACKGROUND_CLASS);
    _background->setInputEnabled(false);
    addChild(_background);
    buildBody();
    buildTray();
    buildHomeButton();
    buildDoctor();
    buildTreatment();
    enterStep(Step::Intro);
}

void ZL032_ears::enterStep(Step step) {
    // Set before the step's work begins, so whatever that work sets off already sees the new step.
    _step = step;
    switch (step) {
        case Step::Intro:
            // The first callback answers the OK press, the second the doctor's leaving; only the
            // second leads on to the towel.
            _doctor->appear({}, eng::guarded(this, [this] { okPressed(); }), eng::guarded(this, [this] { doctorLeft(); }));
            break;
        case Step::Towel: trayUp(); break;
        case Step::EarScene: openEarScene(); break;
        case Step::Applause: earsOut(); break;
        case Step::Over: break;
    }
}

// The body is added before it is measured, since its bounds are taken in the level's coordinates.
// If its top should lie at 80 and is at -20, y grows by 100. If its lower edge then ends at 760 on
// a stage 800 high, it moves down 40 more, so no gap shows below it.
void ZL032_ears::buildBody() {
    const double W = LevelSkeleton::W(), H = LevelSkeleton::H();
    _body = makeArt<eng::TimelineClip>(BODY_CLASS);
    LayoutUtils::adjustWidthTo(*_body, ZL032_ears_Config::BODY_WIDTH * W);
    addChild(_body);
    eng::Rect box = _body->getBounds(this);
    _body->setY(_body->y() + ZL032_ears_Config::BODY_TOP * H - box.y);
    box = _body->getBounds(this);
    if (box.y + box.height < H) _body->setY(_body->y() + H - (box.y + box.height));
    // He waits beyond the left edge until the slide brings him to the middle.
    _body->setX(-_body->width());
    _body->setInputEnabled(false);
    eng::TweenOptions o;
    o.delay = BODY_SLIDE_SECONDS;
    o.ease = eng::Ease::backOut;
    eng::TweenManager::instance().to(_body, BODY_SLIDE_SECONDS, {{"x", W / 2}}, o);

    _eyes = std::make_shared<PatientEyes>(_body->child<eng::Container>("eyes"), "eyearea_left", "eyearea_right", EYE_RANGE, EYE_RANGE);
    _eyes->listen(stagePtr());
}

void ZL032_ears::buildTray() {
    _tray = makeArt(TRAY_CLASS);
    _trayStrip = std::make_shared<PagedToolStrip>(strip_layouts::ZL05_TRAY, _tray);
    addChild(_tray);

    _recordIcon = makeArt<eng::DisplayObject>("ZL032_ears_mc_record_icon");
    ZL032_ears_Config::placeRecordIcon(*_recordIcon);
    _subs.add(_recordIcon, eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears::onRecordClick));
    addChild(_recordIcon);

    // The button hangs below the record icon. The gap is reckoned in screen units and then
    // converted to stage units: off the iPad with a scale factor of 2 it is 30 * 2 = 60 on the
    // screen.
    _appWall = std::make_shared<AppStoreButton>(GameInfo::isPad ? 75 : 45);
    _appWall->setX(_recordIcon->x());
    double gap = (GameInfo::isPad ? 70 : 30) * GameInfo::dpiScaleFactor;
    _appWall->setY(_recordIcon->y() + _recordIcon->height() / 2 + LayoutUtils::screenHeightToFlashHeight(gap));
    addChild(_appWall);
}

void ZL032_ears::buildHomeButton() {
    _homeBtn = makeArt<eng::DisplayObject>("ZL032_ears_mc_homeBtn");
    _homeBtn->setWidth(ZL032_ears_Config::USUALLY_BTN_WIDTH());
    _homeBtn->setHeight(ZL032_ears_Config::USUALLY_BTN_HEIGHT());
    // With its origin in the middle, a button 100 wide stands 60 from the right edge and leaves a
    // margin of 10.
    _homeBtn->setX(LevelSkeleton::W() - 0.6 * _homeBtn->width());
    _homeBtn->setY(ZL032_ears_Config::buttonY(_homeBtn->height()));
    PropertyManager::addProperty(_homeBtn, std::make_shared<ButtonProperty>());
    // Only a sprite has a button mode; other art keeps working through its click listener.
    if (auto sprite = std::dynamic_pointer_cast<eng::Sprite>(_homeBtn)) sprite->setButtonMode(true);
    _subs.add(_homeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears::onHomeClick));
    addChild(_homeBtn);
}

const eng::ContainerPtr& ZL032_ears::doctor() const {
    // The method returns a reference, so the static empty pointer gives it something lasting to
    // refer to before the doctor is made.
    static const eng::ContainerPtr none;
    return _doctor ? _doctor->clip() : none;
}

void ZL032_ears::buildDoctor() {
    _doctor = DoctorDialog::make(doctor_variants::ZL05);
    addChild(_doctor->clip());
}

// Home and record stay off from the OK press until trayUp, so neither can be used while the doctor
// leaves and the tray rises.
void ZL032_ears::okPressed() {
    _homeBtn->setInputEnabled(false);
    _recordIcon->setInputEnabled(false);
}

// The tray shows at once but takes no input while it rises; the towel step begins when the rise is
// over.
void ZL032_ears::doctorLeft() {
    _tray->setVisible(true);
    _tray->setInputEnabled(false);
    _trayStrip->rise(TRAY_RISE_DELAY_SECONDS, eng::Ease::backOut, eng::guarded(this, [this] { enterStep(Step::Towel); }));
}

// Removes the doctor and hands control to the child. The guide needs both the towel and the first
// spot, but input comes back even when one is missing.
void ZL032_ears::trayUp() {
    _doctor->clip()->removeFromParent();
    auto tool1 = _tray->getChildByName("tool1");
    auto spot = _body->getChildByName("dirty1_1");
    if (tool1 && spot) {
        auto guide = ZL032_ears_PlayerGuide::instance();
        addChild(guide);
        // The two points go over in global coordinates because the tool and the spot have
        // different parents.
        guide->showGuideHand(tool1->localToGlobal({0, 0}), spot->localToGlobal({0, 0}));
    }
    _homeBtn->setInputEnabled(true);
    _recordIcon->setInputEnabled(true);
    _tray->setInputEnabled(true);
}

void ZL032_ears::buildTreatment() {
    _cureModule = std::make_shared<CureModule>();
    // A copy of the list, so adding spots to the module cannot disturb the loop.
    auto spots = _body->children();
    for (const auto& spot : spots)
        if (startsWithNoCase(spot->name(), "dirty")) _cureModule->addCureItemUI(spot, CureItemProperty::AUTO_CLEAN_WHEN_CATCHED);
    addToolRows(*_cureModule, *_tray, TOOLS);
    // The level plays its own sounds for taking and letting go of a tool, in onToolStatusChange.
    _cureModule->toolItemClickSound = nullptr;
    _subs.add(_cureModule, CureEvent::TOOL_STATUS_CHANGE, eng::on(this, &ZL032_ears::onToolStatusChange));
    _subs.add(_cureModule, CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL032_ears::onToolAllDirtyCleaned));
}

// Gets false when a tool starts to be dragged and true when it is back to normal.
void ZL032_ears::movePlate(bool up) { _trayStrip->toolHideDisplay(up); }

// Statuses other than DRAGGING and NORMAL pass without sound or movement.
void ZL032_ears::onToolStatusChange(CureEvent& e) {
    if (!e.toolItem()) return;
    const std::string& status = e.toolItem()->status();
    if (status == ToolItemStatus::DRAGGING) {
        eng::SoundEffectManager::instance().play(ZL032_ears_Musics::SOUND_DOWN_TOOL);
        movePlate(false);
    } else if (status == ToolItemStatus::NORMAL) {
        eng::SoundEffectManager::instance().play(ZL032_ears_Musics::SOUND_LET_GO_TOOL);
        movePlate(true);
    }
}

void ZL032_ears::onToolAllDirtyCleaned(CureEvent& e) {
    if (!e.toolItem()) return;
    const std::string name = keyOf(*e.toolItem()->ui());
    // The step test lets the towel open the ear scene just once, however often it reports its
    // spots clean.
    if (name == "tool1" && _step == Step::Towel) enterStep(Step::EarScene);
    ZL032_ears_RecordToolOver::recordPushName(name, _recordIcon);
}

// The scene is built and listened to before it is shown, and starts just beyond the right edge.
// The delay equals the slide's length, so it arrives after twice EARS_IN_SECONDS.
void ZL032_ears::openEarScene() {
    _ears = std::make_shared<ZL032_ears_EarsModular>();
    _ears->build();
    _ears->setX(LevelSkeleton::W());
    _subs.add(_ears, ZL032_ears_EarsModular::EARS_MODULAR_OVER, eng::on(this, &ZL032_ears::onEarsModularOver));
    _subs.add(_ears, ZL032_ears_EarsModular::EARS_MODULAR_HOME, eng::on(this, &ZL032_ears::onEarsModularHome));
    addChild(_ears);
    eng::TweenOptions o;
    o.delay = EARS_IN_SECONDS;
    o.onComplete = eng::guarded(this, [this] { earsArrived(); });
    eng::TweenManager::instance().to(_ears, EARS_IN_SECONDS, {{"x", 0}}, o);
}

// Runs only when the ear scene is in place, so the child does not see the parts vanish. The body
// is merely hidden, as earsOut shows it again, while the tray is not needed any more. Home now
// goes through the ear scene's own event.
void ZL032_ears::earsArrived() {
    _body->setVisible(false);
    _homeBtn->setVisible(false);
    _tray->removeFromParent();
    if (_eyes) _eyes->release();
}

void ZL032_ears::onEarsModularOver(eng::Event&) {
    // A second over event finds another step and is dropped.
    if (_step == Step::EarScene) enterStep(Step::Applause);
}

// The body changes to frame 2 and is shown before the slide, so it is there as the ear scene
// uncovers it. The scene takes no input on its way out.
void ZL032_ears::earsOut() {
    _body->gotoAndStop(2);
    _body->setVisible(true);
    _ears->setInputEnabled(false);
    eng::TweenOptions o;
    o.delay = EARS_OUT_SECONDS;
    o.onComplete = eng::guarded(this, [this] { earsLeft(); });
    eng::TweenManager::instance().to(_ears, EARS_OUT_SECONDS, {{"x", LevelSkeleton::W()}}, o);
}

// _ears is kept after this, so releaseListeners disposes of it a second time and dispose has to
// allow that.
void ZL032_ears::earsLeft() {
    if (_ears) {
        _ears->dispose();
        _ears->removeFromParent();
    }
    eng::SoundEffectManager::instance().play(ZL032_ears_Musics::SOUND_APPLAUSE);
    // The wait leaves time for the applause before the level reports.
    eng::FrameLoop::instance().callLater(COMPLETE_DELAY_MS, eng::guarded(this, [this] { complete(); }));
}

void ZL032_ears::complete() {
    // A quit during the wait has ended the level already, and then nothing happens.
    if (finishLevel(Report::Complete)) enterStep(Step::Over);
}

// Over is entered only if this click really ended the level.
void ZL032_ears::onHomeClick(eng::MouseEvent&) {
    if (finishLevel(Report::Quit)) enterStep(Step::Over);
}

// Unlike the level's own home button, this way out asks for the scene-change ad and sends its
// report after a delay.
void ZL032_ears::onEarsModularHome(eng::Event&) {
    if (finishLevel(Report::Quit, {.sceneChangeAd = true, .sendDelayMs = ZL032_ears_EarsModular::QUIT_DELAY_MS}))
        enterStep(Step::Over);
}

void ZL032_ears::onRecordClick(eng::MouseEvent&) { ZL032_ears_RecordToolOver::GetToolData(); }

// The null tests cover a quit before the ear scene was opened, when _ears is still empty.
void ZL032_ears::releaseListeners() {
    _subs.clear();
    ZL032_ears_PlayerGuide::instance()->stopTween();
    if (_eyes) _eyes->release();
    if (_doctor) _doctor->release();
    if (_trayStrip) _trayStrip->release();
    if (_ears) _ears->dispose();
    // The finished tools leave the record on every way out, so a replay starts with none.
    emptyRecordList();
    // Takes off the record panel if it is still open.
    PropertyManager::removeProperty(RecordToolOver::PANEL_KEY);
}

}  // namespace tc
