/*
 * Plays a level as a chain of steps. buildScene() lays out the patient, strip, detector and
 * buttons, starts the treatment and enters the first step; after that, cure events and the ends of
 * slides call enterStep() for the next one. The last strip tool brings the detector, and a clean
 * patient brings the baby panel. The panel may be closed and brought in again, keeping its state,
 * until its GAME_OVER leads to the healed patient and the end of the level. Mini-games interrupt
 * the panel step and pause the countdown while they run.
 */
#include "levels/ZL01/ZL029_copy30.h"

#include "engine/anim/TweenManager.h"
#include "engine/media/SoundEffectManager.h"
#include "engine/time/FrameLoop.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL01/Config_029Copy30.h"
#include "levels/ZL01/LevelMusics_Copy030.h"
#include "levels/common/LevelCountdown.h"
#include "levels/kit/AppWallButtonSize.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/ToolRows.h"
#include "modules/ad/AppStoreButton.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/effect/BreatheProperty.h"
#include "property/utils/ExcludeSnapshotProperty.h"

namespace tc {

namespace {

constexpr int LOCK = ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED;
constexpr int HIDE = ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED;
// Unlike the strip's tools, the detector carries no LOCK flag; it has GO_BACK_WHEN_CLEANED
// instead.
constexpr int DETECTOR_FLAGS = ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED | ToolItemProperty::GO_BACK_WHEN_CLEANED;
// Detector pictures drawn right of their origin start this much further left and higher.
constexpr double DETECTOR_SHIFT = 150;

// The strip's tools, each ready when the one before is done.
constexpr ToolRow TOOLS[] = {{"tool1", LOCK | HIDE}, {"tool2", LOCK | HIDE, "tool1", true}, {"tool3", LOCK | HIDE, "tool2"}};

// The two spots that leave the patient for the level and are registered last.
constexpr const char* DETECTOR_SPOT = "dirty4_1";
constexpr const char* FIRST_SPOT = "dirty1_1";

// The holder's child that the treatment knows by `key`.
eng::DisplayObjectPtr childByKey(const eng::Container& holder, const std::string& key) {
    for (const auto& child : holder.children())
        if (keyOf(*child) == key) return child;
    // A null result is fine for the guide: showGuide() then shows no hand.
    return nullptr;
}

}  // namespace

ZL029_copy30::ZL029_copy30() : LevelSkeleton(MODULE_ID, BACKGROUND_MUSIC) {}

ZL029_copy30::~ZL029_copy30() = default;

void ZL029_copy30::initSoundTable() { LevelMusics_Copy030::instance().initMusics(); }

void ZL029_copy30::buildScene() {
    const double W = LevelSkeleton::W();
    const double H = LevelSkeleton::H();

    _background = makeArt<eng::DisplayObject>(BACKGROUND_CLASS);
    _background->setInputEnabled(false);
    addChild(_background);

    _patient = makeArt(PATIENT_CLASS);
    LayoutUtils::adjustHeightTo(*_patient, H * Config_029Copy30::actorMcRatio);
    _patient->setInputEnabled(false);
    addChild(_patient);
    eng::Rect box = _patient->getBounds(this);
    // On a screen taller than the art was drawn for, the corrected width outgrows the stage:
    // the patient is made smaller, evenly, until it fits across it.
    if (box.width > W) {
        // With W 960 and a box 1200 wide, k is 0.8 on both axes, which keeps the proportions. The
        // box is measured again because the placement below works from its new size.
        double k = W / box.width;
        _patient->setScaleX(_patient->scaleX() * k);
        _patient->setScaleY(_patient->scaleY() * k);
        box = _patient->getBounds(this);
    }
    // Moves the visible box, wherever the origin lies in the art: centred across the stage, its
    // lower edge on the stage's bottom. With H 640, a top at 40 and a height of 560, the patient
    // goes down by 40.
    _patient->setX(_patient->x() + (W - box.width) / 2 - box.x);
    _patient->setY(_patient->y() + H - (box.y + box.height));

    // Lifted once the patient has its final size and place, as both are read from the screen.
    // Being added before the strip and the detector, the spots lie above the patient but below the
    // tools.
    liftSpot(DETECTOR_SPOT);
    liftSpot(FIRST_SPOT);

    _strip = makeArt(STRIP_CLASS);
    LayoutUtils::adjustWidthTo(*_strip, W);
    addChild(_strip);
    _strip->setX(0);
    auto toolBar = _strip->getChildByName("ToolBar");
    // Places the strip so that its tool bar ends at the bottom of the stage; without a "ToolBar"
    // child the strip starts at the bottom edge itself.
    _strip->setY(H - (toolBar ? toolBar->getBounds(this).height : 0));

    _detector = makeArt(DETECTOR_CLASS);
    _detector->setX(Config_029Copy30::detectMcX);
    _detector->setY(Config_029Copy30::detectMcY);
    _detectorTarget = Config_029Copy30::TweenDetectMcX;
    // Measured in the detector's own space, a left edge at 0 or more means the picture lies right
    // of its origin. Start and target then shift together, so the slide stays 196 long: from -150
    // to 46, or from -300 to -104. The start height goes from 366 to 216.
    if (_detector->getBounds(_detector.get()).x >= 0) {
        _detector->setX(_detector->x() - DETECTOR_SHIFT);
        _detector->setY(_detector->y() - DETECTOR_SHIFT);
        _detectorTarget = Config_029Copy30::TweenDetectMcX - DETECTOR_SHIFT;
    }
    _detector->setName(DETECTOR_NAME);
    addChild(_detector);

    buildButtonBar();

    auto eyesMc = _patient->child<eng::Container>("eyesMc");
    _eyes = std::make_shared<PatientEyes>(eyesMc, "eye_left", "eye_right", 5, 5);
    auto browTo = _patient->child<eng::Container>("browMcTo");
    auto mouthTo = _patient->child<eng::Container>("mouthMcTo");
    _eyes->setBrowAndMouth(browTo ? browTo->getChildByName("browMc") : nullptr, mouthTo ? mouthTo->getChildByName("mouthMc") : nullptr);
    placeCountdown();
    _eyes->listen(stagePtr());

    // Comes after the rest of the scene because it registers the patient's spots, the strip's
    // tools, the detector and the lifted spots. The first step follows last, as its guide points
    // from the strip to a spot.
    buildTreatment();
    enterStep(Step::Patient);
}

void ZL029_copy30::enterStep(Step step) {
    // The step is recorded before its work begins, so code called from that work already sees the
    // new one. Over has no work of its own; it is set directly once finishLevel() has agreed.
    _step = step;
    switch (step) {
        case Step::Patient: showGuide(childByKey(*_strip, "tool1"), _dirty1); break;
        case Step::Detector: slideDetectorIn(); break;
        case Step::PanelIn: bringPanel(); break;
        case Step::Panel: panelArrived(); break;
        case Step::PanelAway: slidePanelAway(); break;
        case Step::Leaving: panelLeaves(); break;
        case Step::Ending: wellAgain(); break;
        case Step::Over: break;
    }
}

void ZL029_copy30::liftSpot(const std::string& name) {
    auto spot = _patient->child<eng::TimelineClip>(name);
    if (!spot) return;
    // The first frame is shown before measuring, so that the size taken below belongs to the
    // picture the player will see.
    spot->gotoAndStop(1);
    // Size and place are taken while the spot is still inside the patient, since the move to the
    // level strips it of the patient's scale. A spot drawn 80 wide in a patient scaled to 0.5
    // measures 40 here and is set to 40 afterwards, so it seems not to move.
    eng::Rect box = spot->getBounds(this);
    eng::Point at = globalToLocal(spot->localToGlobal({0, 0}));
    addChild(spot);
    spot->setWidth(box.width);
    spot->setHeight(box.height);
    spot->setX(at.x);
    spot->setY(at.y);
    spot->setInputEnabled(false);
    (name == FIRST_SPOT ? _dirty1 : _dirty4) = spot;
}

void ZL029_copy30::buildButtonBar() {
    _buttonBar = std::dynamic_pointer_cast<eng::Container>(makeArtObject(BUTTON_BAR_CLASS));
    // The bar is optional: without it the level runs with no home, app wall or egg button.
    if (!_buttonBar) return;
    if (auto bar = _buttonBar->getChildByName("AssetsBtnBar")) bar->setVisible(false);
    addChild(_buttonBar);
    _homeBtn = _buttonBar->getChildByName("HomeBtn");
    if (_homeBtn) {
        _homeBtn->setWidth(Config_029Copy30::USUALLY_BTN_WIDTH);
        _homeBtn->setHeight(Config_029Copy30::USUALLY_BTN_WIDTH);
        LayoutUtils::adjustSize(*_homeBtn);
        PropertyManager::addProperty(_homeBtn, std::make_shared<ButtonProperty>());
        PropertyManager::addProperty(_homeBtn, std::make_shared<ExcludeSnapshotProperty>());
        _subs.add(_homeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL029_copy30::onHomeClick));

        // Sized from the home button after that button's own correction and placed right below it,
        // so it is made only when there is a home button.
        _appWall = std::make_shared<AppStoreButton>(appWallButtonSize(_homeBtn->width() * APP_WALL_SHARE));
        _appWall->setX(_homeBtn->x());
        _appWall->setY(_homeBtn->y() + _homeBtn->height());
        addChild(_appWall);
    }
    _eggBtn = _buttonBar->getChildByName("eggBtn");
    if (_eggBtn) {
        LayoutUtils::adjustSize(*_eggBtn);
        PropertyManager::addProperty(_eggBtn, std::make_shared<ButtonProperty>());
        PropertyManager::addProperty(_eggBtn, std::make_shared<BreatheProperty>(1.1));
        _subs.add(_eggBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL029_copy30::onEggClick));
    }
}

void ZL029_copy30::placeCountdown() {
    auto countdown = dynamic_cast<LevelCountdown*>(timerPanel.get());
    // With no LevelCountdown as the timer panel, nothing is placed and no time limit is listened
    // for.
    if (!countdown || !_patient) return;
    timerPanel->setX((W() - timerPanel->width()) / 2);
    // For a patient at y 320 with a height of 576 and a timer 60 high, this gives 320 - 288 + 30 =
    // 62.
    timerPanel->setY(_patient->y() - _patient->height() / 2 + timerPanel->height() / 2);
    if (!timerPanel->parentRaw()) addChild(timerPanel);
    _subs.add(timerPanel, LevelCountdown::LEVEL_TIMER_OVER, eng::on(this, &ZL029_copy30::onLevelTimerOver));
}

void ZL029_copy30::buildTreatment() {
    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL029_copy30::onToolAllDirtyCleaned));
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL029_copy30::onModuleAllDirtyCleaned));
    _zoom = std::make_shared<PatientZoom>(PatientZoom::ZL01, _patient, _strip);
    _zoom->listen(_cureModule);

    auto parts = _patient->children();
    for (const auto& part : parts) {
        if (!startsWithNoCase(part->name(), "dirty")) continue;
        std::string key = keyOf(*part);
        // These two are registered by hand at the end, so the loop leaves them out even if one
        // could not be lifted and is still in the patient.
        if (key == DETECTOR_SPOT || key == FIRST_SPOT) continue;
        _cureModule->addCureItemUI(part);
    }
    addToolRows(*_cureModule, *_strip, TOOLS);
    _cureModule->addToolItemUI(_detector, DETECTOR_FLAGS);
    // Registered from the start, so the module knows the detector as one of its tools, but out of
    // reach until detectorArrived() turns its input on.
    _detector->setInputEnabled(false);

    if (_dirty1) _cureModule->addCureItemUI(_dirty1, CureItemProperty::RESET_WHEN_CLEANED);
    if (_dirty4) _cureModule->addCureItemUI(_dirty4, CureItemProperty::RESET_WHEN_CLEANED);
}

void ZL029_copy30::showGuide(const eng::DisplayObjectPtr& from, const eng::DisplayObjectPtr& to) {
    // A missing end means no hand at all, so callers may pass whatever their lookup returned. The
    // ends sit in different holders, which is why both points are turned into stage coordinates
    // below.
    if (!from || !to) return;
    auto guide = PlayerGuide::instance();
    addChild(guide);
    guide->showGuideHand(from->localToGlobal({0, 0}), to->localToGlobal({0, 0}));
}

void ZL029_copy30::onHomeClick(eng::MouseEvent&) {
    // When finishLevel() refuses, the step stays as it was.
    if (finishLevel(Report::Quit, {.sceneChangeAd = true})) _step = Step::Over;
}

void ZL029_copy30::onEggClick(eng::MouseEvent&) { enterSmartGame("XY003"); }

void ZL029_copy30::onLevelTimerOver(eng::Event&) { Dispose(); }

void ZL029_copy30::releaseListeners() {
    _subs.clear();
    auto guide = PlayerGuide::instance();
    guide->stopTween();
    // The guide is a shared instance that may by now sit under another parent, so it is removed
    // only while it is this level's child.
    if (guide->parentRaw() == this) removeChild(guide.get());
    if (_eyes) _eyes->release();
    // The panel's listeners, guide and pop-up go with the level.
    if (_babyPanel) _babyPanel->dispose();
}

void ZL029_copy30::onToolAllDirtyCleaned(CureEvent& e) {
    eng::SoundEffectManager::instance().play(LevelMusics_Copy030::FX_NICE);
    // "tool3" ends the strip's chain, so its finish calls for the detector. Other tools, the
    // detector included, get just the sound.
    if (e.toolItem() && keyOf(*e.toolItem()->ui()) == "tool3") enterStep(Step::Detector);
}

void ZL029_copy30::slideDetectorIn() {
    eng::TweenOptions o;
    o.onComplete = eng::guarded(this, [this] { detectorArrived(); });
    eng::TweenManager::instance().to(_detector, DETECTOR_SLIDE_SECONDS, {{"x", _detectorTarget}}, o);
}

void ZL029_copy30::detectorArrived() {
    eng::TweenManager::instance().killTweensOf(_detector.get(), true);
    // Input comes on before the guide is tried, so the detector can be used even when the art has
    // no "hit_mc" to point from.
    _detector->setInputEnabled(true);
    showGuide(_detector->getChildByName("hit_mc"), _dirty4);
}

void ZL029_copy30::onModuleAllDirtyCleaned(CureEvent&) { enterStep(Step::PanelIn); }

void ZL029_copy30::bringPanel() {
    // Made once and kept: a later entry finds the same panel with its progress, and its events are
    // not subscribed to a second time.
    if (!_babyPanel) {
        _babyPanel = std::make_shared<ZL029BabyMc_Copy030>();
        // Set before the panel is added below, because its first arrival on the stage builds it
        // and may report missing art at that moment.
        _babyPanel->onArtFailed = eng::guarded(this, [this] { leaveBroken(); });
        _subs.add(_babyPanel, ZL029BabyMc_Copy030::GAME_OVER, eng::on(this, &ZL029_copy30::onGameOver));
        _subs.add(_babyPanel, ZL029BabyMc_Copy030::CLOSE_PANEL, eng::on(this, &ZL029_copy30::onClosePanel));
        _subs.add(_babyPanel, ZL029BabyMc_Copy030::XY001_GAME, eng::on(this, &ZL029_copy30::onXY001Game));
        _subs.add(_babyPanel, ZL029BabyMc_Copy030::XY002_GAME, eng::on(this, &ZL029_copy30::onXY002Game));
    }
    // On top of everything of the scene, the home bar included, at every entry.
    addChild(_babyPanel);
    // Starts just past the right edge at every entry, whether the panel is new or was slid away
    // before.
    _babyPanel->setX(W());
    eng::TweenOptions o;
    o.ease = eng::Ease::strongOut;
    o.onComplete = eng::guarded(this, [this] { enterStep(Step::Panel); });
    eng::TweenManager::instance().to(_babyPanel, PANEL_SLIDE_SECONDS, {{"x", 0}}, o);
    eng::SoundEffectManager::instance().play(LevelMusics_Copy030::FX_Enter_Somth);
}

void ZL029_copy30::panelArrived() {
    // The first lifted spot leaves at the first arrival (it stays registered).
    if (_dirty1 && _dirty1->parentRaw() == this) removeChild(_dirty1.get());
    // The scene is hidden only now, when the panel covers it; hiding it earlier would leave a bare
    // background beside the incoming panel.
    _strip->setVisible(false);
    _detector->setVisible(false);
    _patient->setVisible(false);
    eng::TweenManager::instance().killTweensOf(_babyPanel.get(), true);
    _babyPanel->setInputEnabled(true);
}

void ZL029_copy30::onClosePanel(eng::Event&) { enterStep(Step::PanelAway); }

void ZL029_copy30::slidePanelAway() {
    // Shown again before the slide starts, since the leaving panel uncovers the scene bit by bit.
    _strip->setVisible(true);
    _detector->setVisible(true);
    _patient->setVisible(true);
    _babyPanel->setInputEnabled(false);
    eng::TweenOptions o;
    o.ease = eng::Ease::strongOut;
    // No step follows this slide. The panel stays a child of the level, parked at x = W with its
    // input off, until bringPanel() fetches it back.
    eng::TweenManager::instance().to(_babyPanel, PANEL_SLIDE_SECONDS, {{"x", W()}}, o);
}

void ZL029_copy30::onXY001Game(eng::Event&) {
    // Time spent in the mini-game does not count; onMiniGameResult() starts the countdown again.
    if (auto countdown = dynamic_cast<LevelCountdown*>(timerPanel.get())) countdown->pause();
    enterSmartGame("XY001", eng::guarded(this, [this](bool won) { onMiniGameResult(won, true); }), "齿轮");
}

void ZL029_copy30::onXY002Game(eng::Event&) {
    if (auto countdown = dynamic_cast<LevelCountdown*>(timerPanel.get())) countdown->pause();
    enterSmartGame("XY002", eng::guarded(this, [this](bool won) { onMiniGameResult(won, false); }), "书");
}

void ZL029_copy30::onMiniGameResult(bool won, bool firstGate) {
    // Only a win opens the gate. After a loss it stays shut, but the countdown goes on in both
    // cases.
    if (won && _babyPanel) {
        if (firstGate) _babyPanel->disposeGameXY001();
        else _babyPanel->disposeGameXY002();
    }
    if (auto countdown = dynamic_cast<LevelCountdown*>(timerPanel.get())) countdown->start();
}

void ZL029_copy30::onGameOver(eng::Event&) {
    // Heard once: a second GAME_OVER must not start the leaving slide again.
    _subs.remove(_babyPanel, ZL029BabyMc_Copy030::GAME_OVER, eng::on(this, &ZL029_copy30::onGameOver));
    enterStep(Step::Leaving);
}

void ZL029_copy30::panelLeaves() {
    // The detector is left hidden, unlike in slidePanelAway(), because the treatment is over and
    // the patient is shown without it.
    _strip->setVisible(true);
    _patient->setVisible(true);
    eng::SoundEffectManager::instance().play(LevelMusics_Copy030::FX_Enter_Somth);
    eng::TweenOptions o;
    o.ease = eng::Ease::strongOut;
    o.onComplete = eng::guarded(this, [this] { enterStep(Step::Ending); });
    eng::TweenManager::instance().to(_babyPanel, PANEL_SLIDE_SECONDS, {{"x", W()}}, o);
}

void ZL029_copy30::wellAgain() {
    eng::TweenManager::instance().killTweensOf(_babyPanel.get());
    if (_babyPanel->parentRaw() == this) removeChild(_babyPanel.get());
    // The brow and the mouth go to their second frame and the two spots below to their first; a
    // part the art lacks is skipped.
    for (auto [holder, part] : {std::pair{"browMcTo", "browMc"}, std::pair{"mouthMcTo", "mouthMc"}})
        if (auto to = _patient->child<eng::Container>(holder))
            if (auto face = to->child<eng::TimelineClip>(part)) face->gotoAndStop(2);
    for (const char* spot : {"dirty3_1", "dirty2_1"})
        if (auto clip = _patient->child<eng::TimelineClip>(spot)) clip->gotoAndStop(1);
    // The level ends after a short wait, so that the changed patient can be seen first.
    eng::FrameLoop::instance().callLater(COMPLETE_DELAY_MS, eng::guarded(this, [this] { complete(); }));
}

void ZL029_copy30::complete() {
    // A press on home during the wait has already ended the level.
    if (finishLevel(Report::Complete)) _step = Step::Over;
}

}  // namespace tc
