/*
 * Moves the level along through callbacks: when one piece of work ends, its callback calls
 * enterStep, which starts the next. Building the scene enters Doctor, the strip's rise enters
 * Body, the cure module's all-cleaned event enters Heart, and the close-up's over event enters
 * Closing, whose dialog ends in addEnd. Tools reach the strip by two paths: the cure module
 * reports its own by events, while the manual first tool and the connection pop-up use their own
 * callbacks and events. Quitting and completing both go through finishLevel, and releaseListeners
 * then stops what the steps have started.
 */
#include "levels/ZL02/ZL031_heart_4.h"

#include "api/UtilsAPI.h"
#include "engine/anim/TweenManager.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL02/ZL031_heart_4_Layout.h"
#include "levels/ZL02/ZL031_heart_4_Musics.h"
#include "levels/ZL02/ZL031_heart_4_SneezeBreathing.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/RecordToolOvers.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"

namespace tc {

namespace {
// Both are bit flags, joined with | when a tool is registered.
constexpr int LOCK = ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED;
constexpr int HIDE = ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED;
constexpr const char* INIT_KEY = "ZL031_heart_4/Init";
constexpr const char* COMPLETE_KEY = "ZL031_heart_4/LEVEL_COMPLETE";
constexpr const char* QUIT_KEY = "ZL031_heart_4/LEVEL_QUIT";
}  // namespace

ZL031_heart_4::ZL031_heart_4() : LevelSkeleton(MODULE_ID, BACKGROUND_MUSIC) {}

ZL031_heart_4::~ZL031_heart_4() = default;

// The scene comes last because buildScene already enters the first step, so the sound table has to
// be filled before the doctor's dialog starts.
void ZL031_heart_4::startUp() {
    GameInfo::init(stagePtr(), DESIGN_WIDTH, DESIGN_HEIGHT, false);
    UtilsAPI::track(INIT_KEY);
    startBackgroundSound();
    initSoundTable();
    buildScene();
}

void ZL031_heart_4::initSoundTable() { ZL031_heart_4_Musics::instance().initMusics(); }

void ZL031_heart_4::buildScene() {
    const double W = LevelSkeleton::W();
    const double H = LevelSkeleton::H();
    addChild(makeArt<eng::DisplayObject>("ZL031_heart_4_bg1"));
    auto bed = makeArt<eng::DisplayObject>("ZL031_heart_4_bed");
    LayoutUtils::adjustSize(*bed);
    bed->setX(W / 2);
    bed->setY(H / 2);
    addChild(bed);

    _bodyMc = makeArt<eng::Container>("ZL031_heart_4_body");
    LayoutUtils::adjustSize(*_bodyMc);
    _bodyMc->setX(W / 2);
    _bodyMc->setY(H / 2);
    addChild(_bodyMc);
    // Measured after adjustSize, so any scaling it does is included. The breathing keeps these
    // sizes in static members, which must be set before onScaleY starts it.
    _bodyMcWidth = _bodyMc->width();
    _bodyMcHeight = _bodyMc->height();
    ZL031_heart_4_SneezeBreathing::catMcW = _bodyMcWidth;
    ZL031_heart_4_SneezeBreathing::catMcH = _bodyMcHeight;
    ZL031_heart_4_SneezeBreathing::onScaleY(_bodyMc);
    _cat = artPart(_bodyMc, "ZL031_heart_4_body", "cat");
    _eyes = std::make_shared<PatientEyes>(_cat->child<eng::Container>("eyes"), "eyearea_left", "eyearea_right", EYE_RANGE, EYE_RANGE);
    _eyes->listen(stagePtr());

    addTool();
    auto buttons = ZL031_heart_4_Layout::placeButtons(*this);
    _homeBtn = buttons.home;
    _appWall = buttons.appWall;
    _recordIcon = buttons.record;
    _subs.add(_homeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL031_heart_4::onHomeClick));
    _subs.add(_recordIcon, eng::MouseEvent::CLICK, eng::on(this, &ZL031_heart_4::onRecordClick));
    buildTreatment();
    // Entered only once the strip, buttons and treatment exist: the doctor's callbacks use the
    // strip and both buttons without a null test, and toolsUp does the same with _tool1.
    enterStep(Step::Doctor);
    _subs.add(stagePtr(), DIANJI, eng::on(this, &ZL031_heart_4::onDianji));
}

// Stores the step before doing its work, so code called from that work already reads the new one.
// It doesn't check the order of steps; the callers do that. Over has no work here, since leave and
// addEnd write it themselves once the report is accepted.
void ZL031_heart_4::enterStep(Step step) {
    _step = step;
    switch (step) {
        case Step::Doctor: addDoctor(); break;
        case Step::Body: toolsUp(); break;
        case Step::Heart: openHeart(); break;
        case Step::Closing: closingWord(); break;
        case Step::Over: break;
    }
}

// The strip stays hidden until the doctor has spoken, but it must exist before buildTreatment,
// which sorts its children into tools.
void ZL031_heart_4::addTool() {
    _strip = std::make_shared<PagedToolStrip>(strip_layouts::ZL02_BODY, makeArt<eng::Container>("ZL031_heart_4_tool1"));
    _strip->strip()->setVisible(false);
    addChild(_strip->strip());
}

void ZL031_heart_4::buildTreatment() {
    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL031_heart_4::onToolAllDirtyCleaned));
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL031_heart_4::onModuleAllDirtyCleaned));
    _subs.add(_cureModule, CureEvent::TOOL_STATUS_CHANGE, eng::on(this, &ZL031_heart_4::onToolStatusChange));

    auto spots = _bodyMc->children();
    for (const auto& spot : spots) {
        if (!startsWithNoCase(spot->name(), "dirty")) continue;
        // A prefix test, so dirty1_1 matches as well, and the last match is kept. This spot
        // belongs to the manual tool and isn't registered with the cure module, so the module's
        // all-cleaned event doesn't count it.
        if (startsWithNoCase(spot->name(), "dirty1")) {
            _dirty1Mc = std::dynamic_pointer_cast<eng::TimelineClip>(spot);
            continue;
        }
        _cureModule->addCureItemUI(spot);
    }
    // Stops the build here, because toolsUp later uses the spot's position without a null test.
    if (!_dirty1Mc) throwArtError("ZL031_heart_4_body", "dirty1");

    std::vector<eng::TimelineClipPtr> versions;
    auto tools = _strip->strip()->children();
    for (const auto& tool : tools) {
        const std::string& name = tool->name();
        // Matches anywhere in the name, so tool1_1 and tool1_2 both become versions of the one
        // manual tool. The other tools need their exact name.
        if (name.find("tool1") != std::string::npos) {
            if (auto clip = std::dynamic_pointer_cast<eng::TimelineClip>(tool)) versions.push_back(clip);
        } else if (name == "tool2" || name == "tool3" || name == "tool4" || name == "tool5") {
            _cureModule->addToolItemUI(tool, LOCK | HIDE);
            if (name == "tool3") _tool3 = tool;
        } else if (name == "tool6") {
            _cureModule->addToolItemUI(tool, ToolItemProperty::GO_BACK_WHEN_CLEANED | LOCK);
        } else if (name == "tool3Game") {
            _tool3Game = tool;
            _subs.add(tool, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ZL031_heart_4::onTool3Game));
        }
    }
    // The third tool is registered with the cure module but stays out of sight; tool3Game is shown
    // instead until onConnected reveals the real one.
    if (_tool3) _tool3->setVisible(false);
    // Puts the versions in name order whatever order the art lists them in; toolsUp points the
    // guide hand at the first.
    std::sort(versions.begin(), versions.end(), [](const auto& a, const auto& b) { return a->name() < b->name(); });
    _tool1 = std::make_shared<ManualTool>(manual_tools::ZL02_BODY, versions, std::vector<eng::TimelineClipPtr>{_dirty1Mc});
    // The manual tool isn't registered with the cure module, so these callbacks tell the strip
    // about it. onFinished does for tool1 what onToolAllDirtyCleaned does for the module's tools:
    // it advances the strip and records the name.
    _tool1->onPress = eng::guarded(this, [this] { _strip->toolHideDisplay(false); });
    _tool1->onPutBack = eng::guarded(this, [this] { _strip->toolHideDisplay(true); });
    _tool1->onFinished = eng::guarded(this, [this] {
        _strip->advance();
        recordPushName("tool1");
    });
}

// Turns the buttons off for the talk, then shows the strip with its input off while it rises.
// Input comes back in toolsUp, so no tool can be picked up before Body begins.
void ZL031_heart_4::addDoctor() {
    _doctor = DoctorDialog::make(doctor_variants::ZL02);
    addChild(_doctor->clip());
    _doctor->appear(
        {}, eng::guarded(this, [this] { setButtonsInput(false); }),
        eng::guarded(this, [this] {
            _strip->strip()->setVisible(true);
            _strip->strip()->setInputEnabled(false);
            _strip->rise(STRIP_RISE_DELAY, eng::Ease::backOut, eng::guarded(this, [this] { enterStep(Step::Body); }));
        }));
}

// Does nothing if the level was reported while the strip was rising, which leaves the input off.
// The tool and the spot sit in different parents, so both origins are converted to global
// coordinates for the guide hand.
void ZL031_heart_4::toolsUp() {
    if (reported()) return;
    if (!_tool1->versions().empty()) {
        auto guide = ZL031_heart_4_PlayerGuide::instance();
        addChild(guide);
        guide->showGuideHand(_tool1->versions().front()->localToGlobal({0, 0}), _dirty1Mc->localToGlobal({0, 0}));
    }
    setButtonsInput(true);
    _strip->strip()->setInputEnabled(true);
}

void ZL031_heart_4::setButtonsInput(bool on) {
    _homeBtn->setInputEnabled(on);
    _recordIcon->setInputEnabled(on);
}

// The list of finished tools is shared with the heart close-up, which pushes its own tools onto
// it.
void ZL031_heart_4::recordPushName(const std::string& name) {
    RecordToolOver::pushName(ZL031_heart_4_RecordToolOver::toolOverArr, name, _recordIcon);
}

void ZL031_heart_4::onToolStatusChange(CureEvent& e) { _strip->toolStatusChangeHandler(e); }

void ZL031_heart_4::onToolAllDirtyCleaned(CureEvent& e) {
    if (!e.toolItem()) return;
    recordPushName(e.toolItem()->ui()->name());
    _strip->advance();
}

// _heart is never reset, so a second all-cleaned event can't open another close-up, even after the
// first has closed.
void ZL031_heart_4::onModuleAllDirtyCleaned(CureEvent&) {
    if (_heart || reported()) return;
    enterStep(Step::Heart);
}

void ZL031_heart_4::openHeart() {
    _heart = std::make_shared<ZL031_heart_4_HeartModule>();
    // The close-up's home button ends in the same leave as the level's own, so a quit is reported
    // in one way.
    _heart->onHome = eng::guarded(this, [this] { leave(); });
    addChild(_heart);
    _subs.add(_heart, ZL031_heart_4_HeartModule::HEART_OVER, eng::on(this, &ZL031_heart_4::onHeartOver));
}

// Hides the button while the pop-up is open and disposes of the panel of an earlier try. After a
// failure the button returns, and the next press builds a fresh panel; after a success it stays
// hidden and tool3 appears.
void ZL031_heart_4::onTool3Game(eng::MouseEvent&) {
    _tool3Game->setVisible(false);
    _strip->toolHideDisplay(false);
    if (_connection) _connection->Dispose();
    _connection = std::make_shared<ZL031_heart_4_ConnectionPanel>();
    addChild(_connection);
    _subs.add(_connection, connection_panels::ZL02.successEvent, eng::on(this, &ZL031_heart_4::onConnected));
    _subs.add(_connection, connection_panels::ZL02.failEvent, eng::on(this, &ZL031_heart_4::onConnectFailed));
}

void ZL031_heart_4::onConnected(eng::Event&) {
    if (_tool3) _tool3->setVisible(true);
    _strip->toolHideDisplay(true);
}

void ZL031_heart_4::onConnectFailed(eng::Event&) {
    _tool3Game->setVisible(true);
    _strip->toolHideDisplay(true);
}

void ZL031_heart_4::onHeartOver(eng::Event&) {
    if (reported()) return;
    enterStep(Step::Closing);
}

// Runs from the close-up's own HEART_OVER event, so _heart is released and taken off the stage but
// the pointer is kept, and the object outlives its dispatch.
void ZL031_heart_4::closingWord() {
    for (const char* spot : {"dirty4_1", "dirty5_1"})
        if (auto clip = _bodyMc->getChildByName(spot)) clip->setVisible(false);
    if (auto body = _cat->child<eng::TimelineClip>("body")) body->gotoAndStop(2);
    _heart->release();
    _heart->removeFromParent();
    DoctorDialog::Appearance closing;
    closing.sentence = CLOSING_SENTENCE;
    closing.okSound = ZL031_heart_4_Musics::SOUND_PANEL;
    _doctor->appear(closing, nullptr, eng::guarded(this, [this] { addEnd(); }));
}

// One jolt: the patient swells and returns in two tweens of JOLT_SECONDS each. A size of 200 by
// 100 goes to 220 by 105 and back to 200 by 100, the size captured when the event came. The first
// jolt stops the breathing.
void ZL031_heart_4::onDianji(eng::Event&) {
    ++_dianjiInt;
    if (_dianjiInt == 1) ZL031_heart_4_SneezeBreathing::RemoveScaleY();
    double w = _cat->width(), h = _cat->height();
    eng::TweenOptions out;
    out.onComplete = eng::guarded(this, [this, w, h] {
        eng::TweenOptions back;
        back.onComplete = eng::guarded(this, [this] {
            // Breathing resumes after the third jolt. The count is read when the tween ends, and
            // the tornDown test keeps the breathing from starting again after releaseListeners has
            // stopped it.
            if (_dianjiInt == 3 && !tornDown()) ZL031_heart_4_SneezeBreathing::onScaleY(_bodyMc);
        });
        eng::TweenManager::instance().to(_cat, JOLT_SECONDS, {{"width", w}, {"height", h}}, back);
    });
    eng::TweenManager::instance().to(_cat, JOLT_SECONDS, {{"width", w * 1.1}, {"height", h * 1.05}}, out);
}

void ZL031_heart_4::onRecordClick(eng::MouseEvent&) {
    ZL031_heart_4_PlayerGuide::instance()->stopTween();
    ZL031_heart_4_RecordToolOver::GetToolData();
}

void ZL031_heart_4::onHomeClick(eng::MouseEvent&) { leave(); }

// _step becomes Over only if finishLevel accepts the report. The beforeSend callback captures
// nothing, so it doesn't depend on the level when it runs after the delay.
void ZL031_heart_4::leave() {
    LevelLeaving home;
    home.sceneChangeAd = true;
    home.sendDelayMs = QUIT_DELAY_MS;
    home.beforeSend = [] { UtilsAPI::track(QUIT_KEY); };
    if (finishLevel(Report::Quit, std::move(home))) _step = Step::Over;
}

void ZL031_heart_4::addEnd() {
    LevelLeaving done;
    done.beforeSend = [] { UtilsAPI::track(COMPLETE_KEY); };
    if (finishLevel(Report::Complete, std::move(done))) _step = Step::Over;
}

// Drops the subscriptions first, so no handler of this level answers events sent while the parts
// are released. Parts are tested for null because the level can end before the later ones, such as
// the close-up, exist.
void ZL031_heart_4::releaseListeners() {
    _subs.clear();
    auto guide = ZL031_heart_4_PlayerGuide::instance();
    guide->stopTween();
    // The guide is a shared instance, so it is removed only if it still hangs on this level.
    if (guide->parentRaw() == this) guide->removeFromParent();
    ZL031_heart_4_SneezeBreathing::RemoveScaleY();
    if (_eyes) _eyes->release();
    if (_recordIcon) eng::TweenManager::instance().killTweensOf(_recordIcon.get());
    if (_tool1) _tool1->release();
    if (_strip) _strip->release();
    if (_doctor) _doctor->release();
    if (_connection) _connection->Dispose();
    if (_heart) _heart->release();
    // The finished tools leave the record on every way out, so a replay starts with none.
    ZL031_heart_4_RecordToolOver::ToolOverFalse();
    // Killing the patient's tweens also ends a jolt that is halfway through.
    if (_cat) eng::TweenManager::instance().killTweensOf(_cat.get());
    if (_bodyMc) eng::TweenManager::instance().killTweensOf(_bodyMc.get());
    PropertyManager::removeProperty(RecordToolOver::PANEL_KEY);
}

}  // namespace tc
