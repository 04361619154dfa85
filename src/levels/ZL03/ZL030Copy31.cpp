/*
 * Runs the level as a chain of steps: the doctor's greeting, a first spot treated with one of
 * three alternatives, five tools shown one at a time, the lung panel, the clearing panel, and the
 * closing. enterStep notes the step and starts its work; callbacks from tweens, panels and the
 * cure module then enter the next step. Within the Tools step, nextTool is called again for each
 * change without a new step. Progress also shows on the record panel, whose clips hold the ticks
 * themselves.
 */
#include "levels/ZL03/ZL030Copy31.h"

#include "engine/core/GameError.h"
#include "engine/time/FrameLoop.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL03/LevelMusics_ZL030.h"
#include "levels/kit/AppWallButtonSize.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/ToolRows.h"
#include "manager/TipManager.h"
#include "modules/ad/AppStoreButton.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/utils/ExcludeSnapshotProperty.h"

namespace tc {

namespace {

// tool3 goes without this flag: the airway panel it opens can be closed unfinished, and the tool
// has to work again afterwards.
constexpr int LOCK = ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED;
constexpr int HIDE = ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED;
constexpr double PANEL_SLIDE_SECONDS = 0.5;
constexpr LevelPopupSpec RECORD_POPUP{.popupId = ZL030Copy31::RECORD_POPUP_ID,
                                      .scale = ZL030Copy31::RECORD_POPUP_SCALE,
                                      .popupSound = LevelMusics_ZL030::FX_Enter_Somth};

// The strip's tools after the alternatives, shown one at a time; the torch and the stethoscope
// wear the advert badge.
constexpr ToolRow TOOLS[] = {{"tool2", LOCK | HIDE}, {"tool3", HIDE, nullptr, true}, {"tool4", LOCK | HIDE},
                             {"tool5", LOCK | HIDE, nullptr, true}, {"tool6", LOCK | HIDE}};

// One showing of the level's record panel: the panel is the level's, so its ticks stay from one
// showing to the next.
class RecordPopup : public LevelPopup {
public:
    // The close button belongs to the level and outlives this showing, so each showing hangs its
    // own listener on it and has to be disposed before the next one.
    RecordPopup(const eng::ContainerPtr& panel, const eng::DisplayObjectPtr& closeBtn) : LevelPopup(RECORD_POPUP) {
        _subs.add(closeBtn, eng::MouseEvent::CLICK, eng::on(this, &RecordPopup::onClose));
        openPopup(panel);
    }

private:
    void onClose(eng::MouseEvent&) { close(); }
};

}  // namespace

ZL030Copy31::ZL030Copy31() : LevelSkeleton(MODULE_ID, BACKGROUND_MUSIC) {}

ZL030Copy31::~ZL030Copy31() = default;

void ZL030Copy31::initSoundTable() { LevelMusics_ZL030::instance().initMusics(); }

// Gives null when the strip has no such clip; callers check before use.
eng::TimelineClipPtr ZL030Copy31::tool(int n) const { return _strip->child<eng::TimelineClip>("tool" + std::to_string(n)); }

// The tick is stored nowhere else: frame 2 of the record's clip means ticked. Without the panel or
// the clip the answer is false.
bool ZL030Copy31::ticked(int record) const {
    auto clip = _recordPanel ? _recordPanel->child<eng::TimelineClip>("record_" + std::to_string(record)) : nullptr;
    return clip && clip->currentFrame() == 2;
}

// Needs the panel from buildRecords. Ticking twice does no harm, since it just sets the same frame
// again.
void ZL030Copy31::tick(int record) {
    if (auto clip = _recordPanel->child<eng::TimelineClip>("record_" + std::to_string(record))) clip->gotoAndStop(2);
}

// The order matters: the record icon takes its height from the home button, the alternatives and
// the tool changer need the strip, and the treatment needs both patient and strip. The first step
// starts last, when all of them exist.
void ZL030Copy31::buildScene() {
    const double W = LevelSkeleton::W();
    const double H = LevelSkeleton::H();

    _background = makeArt<eng::DisplayObject>(BACKGROUND_CLASS);
    _background->setInputEnabled(false);
    addChild(_background);

    _patient = makeArt(PATIENT_CLASS);
    LayoutUtils::adjustHeightTo(*_patient, H * PATIENT_HEIGHT_SHARE);
    _patient->setX(W / 2);
    // The height is read after the scaling. With art centred on its origin, a 1000 high stage and
    // an 800 high patient give y 600, so the feet touch the lower edge.
    _patient->setY(H - _patient->height() / 2);
    _patient->setInputEnabled(false);
    addChild(_patient);
    _dirty1 = artPart<eng::TimelineClip>(_patient, PATIENT_CLASS, "dirty1_1");

    buildButtonBar();
    buildRecords();

    _strip = makeArt(STRIP_CLASS);
    LayoutUtils::adjustWidthTo(*_strip, W);
    _strip->setX(0);
    // Parked at the lower edge of the stage; doctorOut raises it later.
    _strip->setY(H);
    _toolBar = _strip->getChildByName("ToolBar");
    if (_toolBar) _toolBar->setInputEnabled(false);
    addChild(_strip);
    _else = std::make_shared<zl03::ElseTools>(
        std::array{artPart<eng::TimelineClip>(_strip, STRIP_CLASS, "elseTool_1"), artPart<eng::TimelineClip>(_strip, STRIP_CLASS, "elseTool_2"),
                   artPart<eng::TimelineClip>(_strip, STRIP_CLASS, "elseTool_3")},
        1);
    // A drag reports through these three: press shows the alternative in the hand, frame looks for
    // contact with the spot, release takes it home.
    _else->onPress = [this](eng::TimelineClip& t) { onElsePress(t); };
    _else->onFrame = [this](eng::TimelineClip& t) { onElseFrame(t); };
    _else->onRelease = [this](eng::TimelineClip& t) { onElseRelease(t); };
    _changer = std::make_shared<zl03::OneToolStrip>(_strip, _toolBar, std::static_pointer_cast<eng::DisplayObject>(pin()), 0.5);

    // Added after the strip, so the doctor stands in front of it.
    _doctor = DoctorDialog::make(doctor_variants::ZL03);
    addChild(_doctor->clip());
    // The locked alternatives wait below the stage with the strip until the doctor has gone.
    _else->lock();

    _eyes = std::make_shared<PatientEyes>(_patient->child<eng::Container>("eyesMc"), "eye_left", "eye_right", 6, 6);
    _eyes->listen(stagePtr());

    buildTreatment();
    // Index 2 is elseTool_3, the last of the three alternatives.
    addAdvertBadge(_else->tools()[2]);
    enterStep(Step::Doctor);
}

void ZL030Copy31::enterStep(Step step) {
    // Written before the work starts, because that work may enter another step itself: when
    // openClearing fails, artFailed enters Over inside this call, and Over must be what remains.
    _step = step;
    switch (step) {
        case Step::Doctor: meetTheDoctor(); break;
        case Step::Forehead: doctorOut(); break;
        case Step::Tools: nextTool(); break;
        case Step::Lungs: openLungs(); break;
        case Step::Clearing: openClearing(); break;
        case Step::Closing: closeClearing(); break;
        case Step::Over: break;
    }
}

void ZL030Copy31::buildButtonBar() {
    _buttonBar = makeArt(BUTTON_BAR_CLASS);
    if (auto bar = _buttonBar->getChildByName("AssetsBtnBar")) bar->setVisible(false);
    addChild(_buttonBar);
    _homeBtn = artPart<eng::DisplayObject>(_buttonBar, BUTTON_BAR_CLASS, "HomeBtn");
    LayoutUtils::adjustSize(*_homeBtn);
    PropertyManager::addProperty(_homeBtn, std::make_shared<ButtonProperty>());
    PropertyManager::addProperty(_homeBtn, std::make_shared<ExcludeSnapshotProperty>());
    _subs.add(_homeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL030Copy31::onHomeClick));

    // The size comes from the home button's width, so this has to follow adjustSize. As a child of
    // the bar, the app wall leaves and returns with it.
    _appWall = std::make_shared<AppStoreButton>(appWallButtonSize(_homeBtn->width() * APP_WALL_SHARE));
    _appWall->setX(_homeBtn->x());
    _appWall->setY(_homeBtn->y() + _homeBtn->height());
    _buttonBar->addChild(_appWall);
}

// Runs after buildButtonBar, whose home button gives the icon its y. The panel itself is not added
// to the scene here; a RecordPopup shows it on demand.
void ZL030Copy31::buildRecords() {
    _recordPanel = makeArt(RECORD_PANEL_CLASS);
    _recordClose = artPart<eng::DisplayObject>(_recordPanel, RECORD_PANEL_CLASS, "closeBtn");
    _recordIcon = makeArt<eng::DisplayObject>(RECORD_ICON_CLASS);
    addChild(_recordIcon);
    LayoutUtils::adjustSize(*_recordIcon);
    // With art centred on its origin, an icon 100 wide sits at x 60 and keeps a margin of 10 from
    // the left edge.
    _recordIcon->setX(0.6 * _recordIcon->width());
    _recordIcon->setY(_homeBtn->y());
    PropertyManager::addProperty(_recordIcon, std::make_shared<ButtonProperty>());
    PropertyManager::addProperty(_recordClose, std::make_shared<ButtonProperty>());
    _subs.add(_recordIcon, eng::MouseEvent::CLICK, eng::on(this, &ZL030Copy31::onRecordClick));
}

void ZL030Copy31::buildTreatment() {
    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL030Copy31::onToolAllDirtyCleaned));
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL030Copy31::onModuleAllDirtyCleaned));
    _subs.add(_cureModule, CureEvent::DIRTY_CATCHED, eng::on(this, &ZL030Copy31::onDirtyCatched));
    _zoom = std::make_shared<PatientZoom>(PatientZoom::ZL03, _patient, _strip);
    _zoom->onZoomIn = [this] {
        zl03::play(LevelMusics_ZL030::SOUND_PANEL_ENTER);
        if (_toolBar) _toolBar->setVisible(false);
        // Assumes the tool will be dropped without effect. onDirtyCatched clears the flag when a
        // spot is caught, so the put-back sound plays only when nothing was.
        _releaseSound = true;
    };
    _zoom->onZoomBack = [this] {
        if (_toolBar) _toolBar->setVisible(true);
        if (_releaseSound) zl03::play(LevelMusics_ZL030::SOUND_PANEL_UP);
    };
    _zoom->listen(_cureModule);

    // Every child named "dirty..." becomes a cure item. dirty3_1 alone resets when cleaned, which
    // suits an airway panel that can be left unfinished and opened again.
    for (const auto& part : _patient->children())
        if (startsWithNoCase(part->name(), "dirty"))
            _cureModule->addCureItemUI(part, keyOf(*part) == "dirty3_1" ? CureItemProperty::RESET_WHEN_CLEANED : 0);
    // Hides just the tools listed in TOOLS; the bar and the three alternatives stay visible for
    // the first step.
    for (const auto& child : _strip->children())
        if (toolRowOf(TOOLS, keyOf(*child))) child->setVisible(false);
    addToolRows(*_cureModule, *_strip, TOOLS);
    // No tool may act before its turn; nextTool makes them available one by one.
    for (const auto& item : _cureModule->toolItems()) item->setAvailable(false);
}

// ---------------------------------------------------------------- the doctor and the first step

void ZL030Copy31::meetTheDoctor() {
    _doctor->appear({}, nullptr, eng::guarded(this, [this] { enterStep(Step::Forehead); }));
}

void ZL030Copy31::doctorOut() {
    _strip->setVisible(true);
    // Raises the strip until just its bar's height shows, measured in the scene's own units: with
    // a stage 640 high and a bar of 100, y ends at 540.
    zl03::tween(_strip, 0.6, {{"y", H() - zl03::heightIn(_toolBar, this)}}, 0.8, eng::guarded(this, [this] { stripUp(); }));
}

// Ends the wait begun by lock() in buildScene: the guide points from the first alternative to the
// spot, and the alternatives are offered.
void ZL030Copy31::stripUp() {
    eng::TweenManager::instance().killTweensOf(_strip.get());
    zl03::showGuide(*this, _else->tools()[0], _dirty1);
    _else->offer();
}

void ZL030Copy31::onElsePress(eng::TimelineClip& tool) {
    zl03::play(LevelMusics_ZL030::SOUND_PANEL_ENTER);
    zl03::circleTipOn(_dirty1);
    // Frames of an alternative as used here: 1 back on the strip, 3 in the hand, 4 at work on the
    // spot, 2 finished.
    tool.gotoAndStop(3);
    if (_toolBar) _toolBar->setVisible(false);
}

void ZL030Copy31::onElseFrame(eng::TimelineClip& tool) {
    if (!tool.hitTestObject(*_dirty1)) return;
    // Retired at the first contact, since running the steps below again would restart the spot's
    // clip and its watch.
    _else->retire();
    tool.gotoAndStop(4);
    TipManager::removeAllTip();
    // The tool moves in the strip's coordinates, so the spot's origin goes through global ones.
    // With an unscaled strip at y 540 and the spot at y 300, rest.y is -240.
    eng::Point rest = _strip->globalToLocal(_dirty1->localToGlobal({0, 0}));
    zl03::tween(_else->held(), zl03::ElseTools::GLIDE_SECONDS, {{"x", rest.x}, {"y", rest.y}});
    // The spot's own clip times the treatment; when the watch reports its end, firstSpotDone goes
    // on.
    _dirty1->gotoAndPlay(2);
    _firstSpot->watch(_dirty1, eng::guarded(this, [this] { firstSpotDone(); }));
}

// The drop without contact: everything onElsePress changed is put back, and the player may try
// again.
void ZL030Copy31::onElseRelease(eng::TimelineClip& tool) {
    tool.gotoAndStop(1);
    _else->showAll(true);
    zl03::play(LevelMusics_ZL030::SOUND_PANEL_UP);
    if (_toolBar) _toolBar->setVisible(true);
    TipManager::removeAllTip();
    // Keeps another alternative from being picked up while this one is still gliding home.
    _strip->setInputEnabled(false);
    _else->glideBack(eng::guarded(this, [this] { _strip->setInputEnabled(true); }));
}

void ZL030Copy31::firstSpotDone() {
    auto held = _else->held();
    if (held) held->gotoAndStop(2);
    if (_toolBar) _toolBar->setVisible(true);
    _else->retire();
    // All three are marked finished, not just the one used, because the spot needs a single
    // treatment.
    for (const auto& alternative : _else->tools()) alternative->gotoAndStop(2);
    // The record, the praise and the next step wait until the tool is home, so the strip does not
    // change under a moving tool.
    _else->glideBack(eng::guarded(this, [this] {
        tick(1);
        zl03::praise();
        enterStep(Step::Tools);
    }));
}

// _toolLink is the tool on show, with 0 standing for the alternatives, and _toolNum counts on to
// the next. With both at 2, tool2 is switched off and hidden, _toolNum becomes 3, tool3 appears,
// and _toolLink follows to 3. The swap runs in the changer's callback, not at the call.
void ZL030Copy31::nextTool() {
    _changer->change(eng::guarded(this, [this] {
        if (_toolLink == 0) {
            _else->showAll(false);
        } else if (auto shown = tool(_toolLink)) {
            if (auto item = _cureModule->getToolItemByName("tool" + std::to_string(_toolLink))) item->setAvailable(false);
            shown->setVisible(false);
        }
        ++_toolNum;
        if (auto next = tool(_toolNum)) next->setVisible(true);
        if (auto item = _cureModule->getToolItemByName("tool" + std::to_string(_toolNum))) item->setAvailable(true);
        _toolLink = _toolNum;
    }));
}

// ---------------------------------------------------------------- buttons

void ZL030Copy31::onHomeClick(eng::MouseEvent&) {
    // The step becomes Over only if finishLevel accepts; a refused tap leaves the level where it
    // was.
    if (finishLevel(Report::Quit, {.sceneChangeAd = true})) enterStep(Step::Over);
}

// The common way out when a panel's art cannot be made, whether make or create throws or a panel
// calls onArtFailed.
void ZL030Copy31::artFailed() {
    leaveBroken();
    enterStep(Step::Over);
}

void ZL030Copy31::onRecordClick(eng::MouseEvent&) {
    // Every showing uses the same panel and close button, so the old one lets go of them before
    // the new one takes them.
    if (_records) _records->dispose();
    _records = std::make_shared<RecordPopup>(_recordPanel, _recordClose);
}

// ---------------------------------------------------------------- the patient's treatment

void ZL030Copy31::onDirtyCatched(CureEvent&) { _releaseSound = false; }

void ZL030Copy31::onToolAllDirtyCleaned(CureEvent& e) {
    if (!e.toolItem()) return;
    const std::string key = keyOf(*e.toolItem()->ui());
    // Cleaning with tool3 merely opens the airway panel; record 3 is ticked when that panel's game
    // is won.
    if (key == "tool3") {
        openAirway();
        return;
    }
    // The last character of the name gives the record: "tool4" yields '4' - '0', which is 4. This
    // holds for single-digit tool numbers only.
    tick(key.back() - '0');
    // tool6 is the last in the row, so there is no next tool; onModuleAllDirtyCleaned moves on to
    // the lungs.
    if (key == "tool6") return;
    zl03::praise();
    nextTool();
}

void ZL030Copy31::openAirway() {
    // Made before anything in the scene changes; if it throws, the level is left at once.
    try {
        _airway = ZL030Copy31AirwayPanel::make();
    } catch (const eng::GameError&) {
        artFailed();
        return;
    }
    // Starts just off the right edge and slides to x 0. Both panel and strip ignore input until
    // the slide ends.
    _airway->setX(W());
    _airway->setInputEnabled(false);
    _strip->setInputEnabled(false);
    addChild(_airway);
    _subs.add(_airway, ZL030Copy31AirwayPanel::CLOSE, eng::on(this, &ZL030Copy31::onAirwayClose));
    _subs.add(_airway, ZL030Copy31AirwayPanel::GAME_OVER, eng::on(this, &ZL030Copy31::onAirwayGameOver));
    auto panel = _airway;
    zl03::tween(_airway, PANEL_SLIDE_SECONDS, {{"x", 0}}, 1, eng::guarded(this, [this, panel] {
                    _strip->setVisible(false);
                    panel->setInputEnabled(true);
                }));
}

// The win is ticked at once, while the panel is still sliding out.
void ZL030Copy31::onAirwayGameOver(eng::Event&) {
    tick(3);
    airwayOut(false);
    zl03::praise();
    nextTool();
}

void ZL030Copy31::onAirwayClose(eng::Event&) {
    airwayOut(true);
}

void ZL030Copy31::airwayOut(bool closed) {
    // The callback holds its own pointer, so the panel lives until its slide is over whatever
    // happens to _airway.
    auto panel = _airway;
    zl03::tween(panel, PANEL_SLIDE_SECONDS, {{"x", W()}}, 0, eng::guarded(this, [this, panel, closed] {
                    panel->removeFromParent();
                    // Cleared only if it still names this panel; one opened in the meantime must
                    // not be dropped.
                    if (_airway == panel) _airway.reset();
                    _strip->setVisible(true);
                    // Input returns here only when the player closed the panel and tool3 must work
                    // again. After a win, nextTool has already been called.
                    if (closed) _strip->setInputEnabled(true);
                }));
}

void ZL030Copy31::onModuleAllDirtyCleaned(CureEvent&) {
    // onToolAllDirtyCleaned ticks the same record for tool6; the repeat changes nothing.
    tick(6);
    enterStep(Step::Lungs);
}

void ZL030Copy31::openLungs() {
    zl03::tween(_strip, 0.4, {{"y", H()}});
    _lung = std::make_shared<ZL030Copy31LungPanel>();
    // Unlike the airway panel, this one reports missing art through a callback, not just at its
    // making.
    _lung->onArtFailed = eng::guarded(this, [this] { artFailed(); });
    _lung->setInputEnabled(false);
    _lung->setX(W());
    addChild(_lung);
    _subs.add(_lung, ZL030Copy31LungPanel::LUNG_CLOSE, eng::on(this, &ZL030Copy31::onLungClose));
    zl03::tween(_lung, PANEL_SLIDE_SECONDS, {{"x", 0}}, 0, eng::guarded(this, [this] { lungArrived(); }));
    zl03::play(LevelMusics_ZL030::FX_Enter_Somth);
}

void ZL030Copy31::lungArrived() {
    eng::TweenManager::instance().killTweensOf(_lung.get());
    // The patient is only hidden, as closeClearing shows it again, while the strip is taken off
    // for good.
    _patient->setVisible(false);
    _strip->setVisible(false);
    _strip->removeFromParent();
    _buttonBar->removeFromParent();
    // No way home from here on: the bar has gone and a tap where it stood does nothing.
    _subs.remove(_homeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL030Copy31::onHomeClick));
    _lung->setInputEnabled(true);
}

void ZL030Copy31::onLungClose(eng::Event&) { enterStep(Step::Clearing); }

void ZL030Copy31::openClearing() {
    // The lung panel stays in view under the incoming one but must not send LUNG_CLOSE a second
    // time.
    _lung->setInputEnabled(false);
    try {
        _with = ZL030Copy31WithPanel::create();
    } catch (const eng::GameError&) {
        artFailed();
        return;
    }
    _with->onArtFailed = eng::guarded(this, [this] { artFailed(); });
    _with->setInputEnabled(false);
    _with->setX(W());
    addChild(_with);
    _subs.add(_with, ZL030Copy31WithPanel::WITH_CLOSE, eng::on(this, &ZL030Copy31::onWithClose));
    _subs.add(_with, ZL030Copy31WithPanel::XY001_GAME, eng::on(this, &ZL030Copy31::onXY001Game));
    _subs.add(_with, ZL030Copy31WithPanel::XY002_GAME, eng::on(this, &ZL030Copy31::onXY002Game));
    // Records 7 to 12 are ticked together as soon as the clearing panel opens.
    for (int record = 7; record <= 12; ++record) tick(record);
    zl03::tween(_with, PANEL_SLIDE_SECONDS, {{"x", 0}}, 0.3, eng::guarded(this, [this] { withArrived(); }));
}

void ZL030Copy31::withArrived() {
    eng::TweenManager::instance().killTweensOf(_with.get());
    // The lung panel is detached only now that the new panel covers it; sooner would bare the
    // scene during the slide.
    if (_lung) {
        _lung->setInputEnabled(false);
        _lung->removeFromParent();
    }
    _with->setInputEnabled(true);
}

// The numbers are one apart: XY001_GAME starts smart game "XY002", and a win ends XY001 in the
// panel. A loss leaves the panel as it is.
void ZL030Copy31::onXY001Game(eng::Event&) {
    enterSmartGame("XY002", eng::guarded(this, [this](bool won) {
                       if (won && _with) _with->disposeGameXY001();
                   }),
                   "书");
}

// Same shift as above: XY002_GAME starts "XY003", and a win ends XY002.
void ZL030Copy31::onXY002Game(eng::Event&) {
    enterSmartGame("XY003", eng::guarded(this, [this](bool won) {
                       if (won && _with) _with->disposeGameXY002();
                   }),
                   "钢琴");
}

void ZL030Copy31::onWithClose(eng::Event&) { enterStep(Step::Closing); }

void ZL030Copy31::closeClearing() {
    _with->setInputEnabled(false);
    // These two spots go back to their first frame before the patient is seen again.
    for (const char* name : {"dirty5_1", "dirty6_1"})
        if (auto spot = _patient->child<eng::TimelineClip>(name)) spot->gotoAndStop(1);
    // Shown before the panel slides away, so that the patient appears from behind it.
    _patient->setVisible(true);
    zl03::tween(_with, PANEL_SLIDE_SECONDS, {{"x", W()}}, 0.5, eng::guarded(this, [this] { withLeft(); }));
}

void ZL030Copy31::withLeft() {
    eng::TweenManager::instance().killTweensOf(_with.get());
    _with->setInputEnabled(false);
    _with->removeFromParent();
    _doctor->comeBack(2, eng::guarded(this, [this] {
        // The level is completed after a further pause, counted from the end of the doctor's
        // return.
        eng::FrameLoop::instance().callLater(COMPLETE_DELAY_MS, eng::guarded(this, [this] { complete(); }));
    }));
}

void ZL030Copy31::complete() {
    LevelLeaving done;
    // The home bar left with the lung panel; it is back for the way home once the well-done
    // popup is closed.
    done.afterTeardown = [this] {
        // Added only when the bar has no parent, so a bar still in its place is left alone.
        if (_buttonBar && !_buttonBar->parentRaw()) addChild(_buttonBar);
    };
    if (finishLevel(Report::Complete, std::move(done))) enterStep(Step::Over);
}

// ---------------------------------------------------------------- teardown

void ZL030Copy31::releaseListeners() {
    // Subscriptions go first, so an event sent by a panel during its disposal reaches no handler
    // here.
    _subs.clear();
    zl03::stopGuide(this);
    if (_doctor) _doctor->release();
    _firstSpot->stop();
    if (_eyes) _eyes->release();
    // Nothing of the level is left holding the pointer or standing over the game.
    if (_else) _else->retire();
    // These exist only once their popup or panel has been opened, and teardown can come at any
    // step, hence the checks.
    if (_records) _records->dispose();
    if (_airway) _airway->dispose();
    if (_lung) _lung->dispose();
    if (_with) _with->dispose();
}

}  // namespace tc
