/*
 * Builds the eye level's single scene and turns what the child does into ticks on the record panel
 * and, at last, into the level's report. A cleaned tool reaches toolAllDirtyCleanedHandler, which
 * opens a pop-up or ticks a record at once; a pop-up answers later through onPlaneEvent. The ticks
 * live in the panel's clips, so LookIconPlane reads them back from there, and addEnd reports
 * completion once they are all set and the camera screen has been closed. buildScene keeps a fixed
 * order, since later parts are placed by, or handed, the earlier ones.
 */
#include "levels/ZL04/ZL013.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "SoundAssets.h"
#include "api/AdAPI.h"
#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassSpace.h"
#include "game/GameEvent.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL04/ColourBlind.h"
#include "levels/ZL04/Cosmetic_Da.h"
#include "levels/ZL04/Glasses_Da.h"
#include "levels/ZL04/LevelMusics.h"
#include "levels/ZL04/NewGlasses_Da.h"
#include "levels/ZL04/Optometry_013.h"
#include "levels/kit/AppWallButtonSize.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/ToolRows.h"
#include "modules/ad/AppStoreButton.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/core/PopupProperty.h"
#include "property/effect/FlashEffectProperty.h"
#include "property/utils/ExcludeSnapshotProperty.h"

namespace tc {

namespace {

// Short names for the flags in the rows below; a row joins them with |, so LOCK | HIDE asks for
// both.
constexpr int LOCK = ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED;
constexpr int BACK = ToolItemProperty::GO_BACK_WHEN_CATCHED;
constexpr int HIDE = ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED;

// A key has to keep the form "tool" plus a number, because toolAllDirtyCleanedHandler cuts off the
// first four letters to find the record.
constexpr ToolRow TOOLS[] = {
    {"tool1", LOCK | HIDE},        {"tool2", BACK, "tool1"},  {"tool3", LOCK | HIDE, "tool2"},
    {"tool4", LOCK, "tool3"},      {"tool5", LOCK | HIDE, "tool4"},
    {"tool6", LOCK | HIDE, "tool5", true},
    {"tool7", BACK, "tool6"},      {"tool8", BACK | HIDE, "tool6", true},
    {"tool9", BACK, "tool6"},      {"tool10", BACK, "tool6"}, {"tool11", BACK, "tool6"},
};

// These spots start again after each clean, so their tools can be used again and again.
constexpr const char* RESET_SPOTS[] = {"dirty2_1", "dirty7_1", "dirty8_1", "dirty9_1", "dirty10_1", "dirty11_1"};

// Every event of the level's pop-ups.
constexpr const char* PLANE_EVENTS[] = {Glasses_Da::CHOOSE,    Glasses_Da::KILL,    ColourBlind::RECORD,    Optometry_013::RECORD,
                                        Cosmetic_Da::CHOOSE,   Cosmetic_Da::KILL,   NewGlasses_Da::CHOOSE,  NewGlasses_Da::KILL};

// The tools that open a pop-up, and the share of the stage it takes.
struct PlaneRow {
    const char* key;
    // A function rather than an instance, so every opening gets a new pop-up.
    std::shared_ptr<GamePlaneBase> (*make)();
    double scale;
};

// Gives the pop-up types one common signature for the table; T needs a default constructor and
// GamePlaneBase as a base.
template <class T>
std::shared_ptr<GamePlaneBase> makePlane() {
    return std::make_shared<T>();
}

const PlaneRow PLANES[] = {
    {"tool2", &makePlane<Glasses_Da>, 1.1},   {"tool7", &makePlane<ColourBlind>, 0.9},    {"tool9", &makePlane<Optometry_013>, 0.95},
    {"tool10", &makePlane<Cosmetic_Da>, 0.9}, {"tool11", &makePlane<NewGlasses_Da>, 0.9},
};

// Null means the tool opens no pop-up, and the handler then ticks its record directly. The result
// points into a static table, so it stays valid.
const PlaneRow* planeOf(const std::string& key) {
    for (const auto& row : PLANES)
        if (key == row.key) return &row;
    return nullptr;
}

// The whole key has to match: "dirty2_1" resets, "dirty1_1" does not.
bool resets(const std::string& key) {
    for (const char* name : RESET_SPOTS)
        if (key == name) return true;
    return false;
}

}  // namespace

ZL013::ZL013() : LevelSkeleton(MODULE_ID, BACKGROUND_MUSIC) {}

ZL013::~ZL013() = default;

void ZL013::initSoundTable() { LevelMusics::instance().initMusics(); }

// The patient is sized before he is placed, because his y is worked out from his final height, and
// the strip is in place before the spots are lifted above it. The home bar has to exist before the
// vision-chart game, which takes it in its scene.
void ZL013::buildScene() {
    const double W = LevelSkeleton::W();
    const double H = LevelSkeleton::H();

    // The level plays on without its backdrop.
    _background = makeArtObject(BACKGROUND_CLASS);
    if (_background) {
        _background->setInputEnabled(false);
        addChild(_background);
    }

    _patient = makeArt(PATIENT_CLASS);
    LayoutUtils::adjustHeightTo(*_patient, H * PATIENT_SHARE);
    fitPatientAcross();
    _patient->setX(W / 2);
    _patient->setY(H - _patient->height() / 2);
    addChild(_patient);

    _strip = makeArt(STRIP_CLASS);
    // The strip is as wide as its pages together, so one page fills the stage: on a stage 1000
    // wide it is 4000.
    LayoutUtils::adjustWidthTo(*_strip, PAGES * W);
    _strip->setY(H - _strip->height());
    addChild(_strip);
    liftSpotsAboveStrip();
    _tools = artPart(_strip, STRIP_CLASS, "tools");
    _leftBtn = _strip->getChildByName("leftBtn");
    _rightBtn = _strip->getChildByName("rightBtn");
    for (const auto& arrow : {_leftBtn, _rightBtn}) {
        if (!arrow) continue;
        _subs.add(arrow, eng::MouseEvent::CLICK, eng::on(this, &ZL013::onleftRightBtn));
        PropertyManager::addProperty(arrow, std::make_shared<ButtonProperty>());
    }
    PropertyManager::addProperty(_strip, std::make_shared<ExcludeSnapshotProperty>());

    buildHomeBar();

    // Brow and mouth are looked up only when Tip_10 exists; otherwise both stay null and setFace
    // changes nothing.
    if (auto eyes = _patient->child<eng::Container>("Tip_10")) {
        _eyes = std::make_shared<PatientEyes>(eyes, "eye_left", "eye_right", 10, 5);
        auto browTo = _patient->child<eng::Container>("browMcTo");
        auto mouthTo = _patient->child<eng::Container>("mouthMcTo");
        _brow = browTo ? browTo->child<eng::TimelineClip>("browMc") : nullptr;
        _mouth = mouthTo ? mouthTo->child<eng::TimelineClip>("mouthMc") : nullptr;
        _eyes->setBrowAndMouth(_brow, _mouth);
        _eyes->listen(stagePtr());
    }

    _photoBtn = _tools->getChildByName("photoBtn");
    if (_photoBtn) {
        _subs.add(_photoBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL013::onPhotoClick));
        PropertyManager::addProperty(_photoBtn, std::make_shared<ButtonProperty>(SoundAssets::snapshotSound()));
    }
    // The strip starts on its first page, with nothing to the left; TweenToolsStop decides this
    // anew after each slide.
    if (_leftBtn) _leftBtn->setVisible(false);

    // The level owns the game, so the scene refers back to it weakly; a strong pointer would form
    // a cycle that keeps both alive.
    _vision = std::make_shared<VisionChartGame>(VisionChartGame::Scene{std::static_pointer_cast<eng::Container>(pin()), _patient, _homeBar, _strip});
    // The end of the chart ticks its record from here, so the game needs no knowledge of the
    // record panel.
    _vision->onChartEnd = eng::guarded(this, [this] {
        tick("record_9");
        setFace(2);
    });

    buildTreatment();
}

// Bounds are taken in the patient's own units, so half is the farthest reach from his origin to
// either side. On a stage 1000 wide, with half 310 and scale 2, he spans 1240 while 992 is free: k
// is 992 / 1240 = 0.8 and the scale becomes 1.6.
void ZL013::fitPatientAcross() {
    // On a screen taller than the art was drawn for, the corrected width outgrows the stage: he
    // is made smaller, evenly, until every part the child uses (spots, eyes, the chart) fits
    // across it. He stands in the middle, so the wider half decides.
    constexpr double MARGIN = 4;
    const double W = LevelSkeleton::W();
    double half = 0;
    for (const auto& part : _patient->children()) {
        // Unnamed children are left out of the measure, so they may still reach past the stage's
        // edges.
        if (part->name().empty()) continue;
        eng::Rect r = part->getBounds(_patient.get());
        half = std::max({half, -r.x, r.x + r.width});
    }
    double across = 2 * half * _patient->scaleX();
    // Without a named part half stays 0, and this return keeps the division below from being
    // reached.
    if (!(across > W - 2 * MARGIN)) return;
    double k = (W - 2 * MARGIN) / across;
    // Both axes take the same factor, which keeps his proportions.
    _patient->setScaleX(_patient->scaleX() * k);
    _patient->setScaleY(_patient->scaleY() * k);
}

// The patient and the strip must already be on the level, because both are compared in its
// coordinates. With the strip at 600 and the lowest spot ending at 620, over is 620 - 596 = 24,
// and he moves up by 24.
void ZL013::liftSpotsAboveStrip() {
    // On a wide screen the strip stands taller than drawn and would cover the row of badges on
    // his shoulders; he is lifted just enough to keep every spot above it.
    constexpr double GAP = 4;
    // Starting at minus infinity makes over negative when he has no spot, so he stays put.
    double lowest = -std::numeric_limits<double>::infinity();
    for (const auto& part : _patient->children())
        if (part->name().rfind("dirty", 0) == 0) {
            eng::Rect r = part->getBounds(this);
            lowest = std::max(lowest, r.y + r.height);
        }
    double over = lowest - (_strip->y() - GAP);
    if (over > 0) _patient->setY(_patient->y() - over);
}

void ZL013::buildHomeBar() {
    _homeBar = makeArt(HOME_BAR_CLASS);
    addChild(_homeBar);
    if (auto plate = _homeBar->getChildByName("RessBai")) plate->setVisible(false);
    PropertyManager::addProperty(_homeBar, std::make_shared<ExcludeSnapshotProperty>());
    _homeBtn = _homeBar->getChildByName("HomeBtn");
    if (_homeBtn) {
        LayoutUtils::adjustSize(*_homeBtn);
        PropertyManager::addProperty(_homeBtn, std::make_shared<ButtonProperty>());
        _subs.add(_homeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL013::onHomeClick));
    }
    _recordIcon = _homeBar->getChildByName("record_icon");
    if (_recordIcon) {
        LayoutUtils::adjustSize(*_recordIcon);
        _subs.add(_recordIcon, eng::MouseEvent::CLICK, eng::on(this, &ZL013::onRecordIconClick));
    }

    // The panel is made here but not added to the scene: its clips can take ticks from the start,
    // and onRecordIconClick shows it as a pop-up.
    _recordPanel = makeArt(RECORD_PANEL_CLASS);
    _recordClose = _recordPanel->getChildByName("closeBtn");
    if (_recordClose) {
        PropertyManager::addProperty(_recordClose, std::make_shared<ButtonProperty>());
        _subs.add(_recordClose, eng::MouseEvent::CLICK, eng::on(this, &ZL013::onRecordCloseClick));
    }

    // The button takes its size and place from the icon after adjustSize has set it. Without an
    // icon it is not made, and _appWall stays null.
    if (_recordIcon) {
        _appWall = std::make_shared<AppStoreButton>(appWallButtonSize(_recordIcon->width()));
        _homeBar->addChild(_appWall);
        _appWall->setX(_recordIcon->x());
        _appWall->setY(_recordIcon->y() + _recordIcon->height() + _appWall->height());
    }
}

// The listeners go on before any spot or tool is added, so an event from one of them finds its
// handler ready.
void ZL013::buildTreatment() {
    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL013::toolAllDirtyCleanedHandler));
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL013::onModuleAllDirtyCleaned));
    _zoom = std::make_shared<PatientZoom>(PatientZoom::ZL04, _patient, _strip);
    _zoom->onZoomIn = eng::guarded(this, [this] { setFace(1); });
    _zoom->listen(_cureModule);

    // The loop runs over a copy, so it holds even if registering a spot were to alter the
    // patient's children.
    auto parts = _patient->children();
    for (const auto& part : parts) {
        if (!startsWithNoCase(part->name(), "dirty")) continue;
        _cureModule->addCureItemUI(part, resets(keyOf(*part)) ? CureItemProperty::RESET_WHEN_CLEANED : 0);
    }
    addToolRows(*_cureModule, *_tools, TOOLS);
}

// A record counts as ticked when its clip stands on its last frame, where tick sends it. A missing
// panel or clip counts as not ticked, which holds back completion.
bool ZL013::ticked(int record) const {
    auto clip = _recordPanel ? _recordPanel->child<eng::TimelineClip>("record_" + std::to_string(record)) : nullptr;
    return clip && clip->currentFrame() == clip->totalFrames();
}

// Moves brow and mouth together, skipping one that is missing. Zooming in and leaving the camera
// use frame 1; results and the photo use frame 2.
void ZL013::setFace(int frame) {
    for (const auto& part : {_brow, _mouth})
        if (part) part->gotoAndStop(frame);
}

// Sending a clip to its last frame again changes nothing, so a tool used repeatedly may tick the
// same record each time.
void ZL013::tick(const std::string& recordName) {
    if (auto record = _recordPanel->child<eng::TimelineClip>(recordName)) record->gotoAndStop(record->totalFrames());
}

void ZL013::sparkle(const std::string& patientPart) {
    if (auto part = _patient->getChildByName(patientPart)) PropertyManager::addProperty(part, std::make_shared<FlashEffectProperty>(1));
}

// Slides the tools by one page. The arrows stay off until TweenToolsStop, because a second click
// would reckon its target from a half-way x and leave the strip between pages. With tools 4000
// wide a page is 1000, and the right arrow takes x from 0 to -1000.
void ZL013::onleftRightBtn(eng::MouseEvent& e) {
    const double page = _tools->width() / PAGES;
    for (const auto& arrow : {_leftBtn, _rightBtn})
        if (arrow) arrow->setInputEnabled(false);
    const bool toRight = e.currentTarget() == _rightBtn.get();
    eng::TweenOptions o;
    o.ease = eng::Ease::backInOut;
    o.onComplete = eng::guarded(this, [this] { TweenToolsStop(); });
    eng::TweenManager::instance().to(_tools, PAGE_SECONDS, {{"x", _tools->x() + (toRight ? -page : page)}}, o);
}

// At rest x runs from 0 on the first page to -3000 on the fourth, for pages of 1000. The left
// arrow hides at 0 and the right one at -3000; the margin of 0.5 absorbs rounding in the slide.
void ZL013::TweenToolsStop() {
    const double page = _tools->width() / PAGES;
    const double x = _tools->x();
    if (_rightBtn) _rightBtn->setVisible(std::abs(x + (PAGES - 1) * page) > 0.5);
    if (_leftBtn) _leftBtn->setVisible(std::abs(x) > 0.5);
    for (const auto& arrow : {_leftBtn, _rightBtn})
        if (arrow) arrow->setInputEnabled(true);
}

void ZL013::onHomeClick(eng::MouseEvent&) { finishLevel(Report::Quit, {.sceneChangeAd = true}); }

void ZL013::onRecordIconClick(eng::MouseEvent&) {
    auto sound = eng::ClassSpace::current()->sound(POPUP_SOUND_CLASS);
    // The fixed id lets the close button and releaseListeners take the panel off without holding
    // the property.
    PropertyManager::addProperty(_recordPanel, std::make_shared<PopupProperty>(false, sound, RECORD_POPUP_SCALE), RECORD_POPUP_ID);
}

void ZL013::onRecordCloseClick(eng::MouseEvent&) { PropertyManager::removeProperty(RECORD_POPUP_ID); }

// A tool with a pop-up ticks nothing here, as its result is still to come. The others tick their
// record at once, and for tool8 the chart game is started as well.
void ZL013::toolAllDirtyCleanedHandler(CureEvent& e) {
    if (!e.toolItem() || !e.toolItem()->ui()) return;
    const std::string key = keyOf(*e.toolItem()->ui());
    const PlaneRow* plane = planeOf(key);
    if (plane) {
        // Making or opening a pop-up may throw. The level is then left through leaveBroken, and
        // the return skips the completion check.
        try {
            openPlane(plane->make(), plane->scale);
        } catch (const eng::GameError&) {
            leaveBroken();
            return;
        }
    } else {
        if (key == "tool8") {
            _vision->rightEyes = false;
            _vision->toolGame();
        }
        LevelMusics::soundVoicePlay();
        // Everything after the four letters is kept, so "tool6" gives "record_6".
        tick("record_" + key.substr(4));
        setFace(2);
    }
    addEnd();
}

void ZL013::onModuleAllDirtyCleaned(CureEvent&) {}

void ZL013::openPlane(const std::shared_ptr<GamePlaneBase>& plane, double scale) {
    // The pop-up in use makes way for the new one: it is closed without a report, and the new one
    // then takes the id.
    if (_gamePlane) {
        // The listeners go first, so a close event sent during dispose cannot reach onPlaneEvent.
        // The old pop-up may have given its result long before, so dispose has to bear one that is
        // already done.
        _planeSubs.clear();
        _gamePlane->dispose();
    }
    _gamePlane = plane;
    // Every type is listened for whichever pop-up opens, and before it opens; onPlaneEvent then
    // tells them apart by type.
    for (const char* type : PLANE_EVENTS) _planeSubs.add(plane, type, eng::on(this, &ZL013::onPlaneEvent));
    plane->open(scale);
}

void ZL013::onPlaneEvent(eng::Event& e) {
    // A pop-up says one thing: its result or its close.
    _planeSubs.clear();
    const std::string type = e.type();
    if (type == Glasses_Da::CHOOSE) {
        if (auto spot = _patient->child<eng::TimelineClip>("dirty1_1")) spot->gotoAndStop(1);
        tick("record_2");
        setFace(2);
    } else if (type == ColourBlind::RECORD) {
        setFace(2);
        tick("record_7");
    } else if (type == Optometry_013::RECORD) {
        setFace(2);
        tick("record_8");
    } else if (type == Cosmetic_Da::CHOOSE) {
        LevelMusics::soundVoicePlay();
        // XuanNum has to be set before the pop-up sends its event. Both pupils go to the choice
        // plus 2, so choice 0 shows frame 2 and choice 3 shows frame 5.
        if (auto eyes = _patient->child<eng::Container>("Tip_10"))
            for (const char* area : {"eye_left", "eye_right"})
                if (auto eye = eyes->child<eng::Container>(area))
                    if (auto pupil = eye->child<eng::TimelineClip>(PatientEyes::PUPIL)) pupil->gotoAndStop(XuanNum + 2);
        tick("record_10");
        setFace(2);
        sparkle("Tip_10");
    } else if (type == NewGlasses_Da::CHOOSE) {
        LevelMusics::soundVoicePlay();
        if (auto frame = _patient->child<eng::TimelineClip>("Tip_11")) frame->gotoAndStop(XuanNum + 2);
        tick("record_11");
        setFace(2);
        sparkle("Tip_11");
    } else {
        return;  // closed without a result
    }
    // A record ticked from a pop-up may be the last one.
    addEnd();
}

void ZL013::onPhotoClick(eng::MouseEvent&) {
    // _camera is set only while the screen is open, so a second click cannot put another over it.
    if (_camera) return;
    setFace(2);
    // Both stay off until onCameraClose turns them on again.
    _strip->setInputEnabled(false);
    _homeBar->setInputEnabled(false);
    _camera = std::make_shared<CameraScreen>();
    _subs.addOnce(_camera, CameraScreen::CLICK_CLOSE_BTN, eng::on(this, &ZL013::onCameraClose));
    addChild(_camera);
}

void ZL013::onCameraClose(eng::Event&) {
    _strip->setInputEnabled(true);
    _homeBar->setInputEnabled(true);
    if (_camera) {
        _camera->removeFromParent();
        _camera.reset();
    }
    // Closing the camera screen is what sets the photo half of the completion test. The last
    // record may have been ticked before this, so addEnd is tried here too.
    _levelTwo = true;
    setFace(1);
    addEnd();
}

// The first record without its tick ends the check. The flag is only ever raised here, not
// lowered.
void ZL013::LookIconPlane() {
    for (int k = 1; k <= RECORDS; ++k)
        if (!ticked(k)) return;
    _levelfrst = true;
}

// The two halves may come in either order. If finishLevel returns false, this call ended nothing
// and the extra home listener is not added.
void ZL013::addEnd() {
    LookIconPlane();
    if (!_levelfrst || !_levelTwo) return;
    if (!finishLevel(Report::Complete)) return;
    // The well-done popup may be closed by its X: home then still leaves the level, once.
    if (stage()) _subs.addOnce(_homeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL013::onHomeAfterCompletion));
}

// The completion report has been given by now, so the quit event is sent straight from here.
void ZL013::onHomeAfterCompletion(eng::MouseEvent&) {
    AdAPI::showSceneChangeAd();
    GameEvent quit(GameEvent::LEVEL_QUIT);
    dispatchEvent(quit);
}

void ZL013::releaseListeners() {
    _subs.clear();
    _planeSubs.clear();
    auto guide = PlayerGuide__quib_94::instance();
    guide->stopTween();
    // The guide is a shared instance, so it is taken off only if it is this level's child.
    if (guide->parentRaw() == this) removeChild(guide.get());
    // The null tests let this run even when the scene was only partly built.
    if (_eyes) _eyes->release();
    if (_zoom) _zoom->release();
    if (_vision) _vision->release();
    // Nothing of the level may answer once it has reported: the pop-up in use closes.
    if (_gamePlane) _gamePlane->dispose();
    PropertyManager::removeProperty(RECORD_POPUP_ID);
}

}  // namespace tc
