/*
 * Plays the ear scene as a road of steps, with enterStep as the one place that changes the step
 * and starts what belongs to it. Handlers for the cure module, the hand-run tweezers, the water
 * spray and the pop-ups finish a piece of work, record the tool and ask for the next step. The
 * shared state is the step, the tool and spot in hand, and one pointer for each open panel.
 * build() must run before anything else, and dispose() stops timers, listeners and panels. The
 * scene reports its end and the home button as events and leaves the reaction to its owner.
 */
#include "levels/ZL05/ZL032_ears_EarsModular.h"

#include "SoundAssets.h"
#include "UIAssets.h"
#include "engine/anim/TweenManager.h"
#include "engine/media/SoundEffectManager.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL05/ZL032_ears_AssemblyGunPanel.h"
#include "levels/ZL05/ZL032_ears_ClearEarwax.h"
#include "levels/ZL05/ZL032_ears_Config.h"
#include "levels/ZL05/ZL032_ears_Musics.h"
#include "levels/ZL05/ZL032_ears_WaterSpray.h"
#include "levels/ZL05/ZL032_ears_WoundPanel.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/RecordToolOvers.h"
#include "levels/kit/ToolRows.h"
#include "modules/ad/AppStoreButton.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

namespace {

constexpr const char* BACKGROUND_CLASS = "ZL032_ears_mc_bg2";
constexpr const char* EARS_CLASS = "ZL032_ears_mc_earsMc";
constexpr const char* MAGNIFIER_CLASS = "ZL032_ears_mc_Scaledisc";
constexpr const char* TRAY_CLASS = "ZL032_ears_mc_toolMc2";
constexpr double LAUNCHER_SLIDE_SECONDS = 0.3;

constexpr int HIDE = ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED;

// The tray's framework tools; the tweezers (tool3_1, tool3_2), the spray (tool10) and the
// launchers (game6, game9) are the scene's own.
constexpr ToolRow TRAY_TOOLS[] = {
    {"tool2", ToolItemProperty::GO_BACK_WHEN_CLEANED},
    {"tool4", HIDE},
    {"tool5", HIDE, nullptr, true},
    {"tool6", HIDE},
    {"tool7", HIDE, nullptr, true},
    {"tool8", HIDE},
    {"tool9", 0},
};

using Step = ZL032_ears_EarsModular::Step;

// The steps that show one tray tool, and the tool ("tool3" shows both versions of the tweezers).
struct TrayStep {
    Step step;
    const char* tool;
};
// Steps without a row here, such as Wound or Tool6, give nullptr from trayToolOf, so enterStep
// must pass showTool a step that has one.
constexpr TrayStep TRAY_ROAD[] = {
    {Step::Tool2, "tool2"}, {Step::Tweezers, "tool3"},   {Step::Tool4, "tool4"}, {Step::Tool5, "tool5"},
    {Step::Connection, "tool6"}, {Step::Tool7, "tool7"}, {Step::Tool8, "tool8"}, {Step::AssemblyGun, "tool9"},
    {Step::Spray, "tool10"},
};

const char* trayToolOf(Step step) {
    for (const auto& row : TRAY_ROAD)
        if (row.step == step) return row.tool;
    return nullptr;
}

// The step that follows a tool's last spot.
Step stepAfter(const std::string& tool) {
    // A tool with no line of its own ends the scene, so a new tool needs its line here as well as
    // in the tray tables.
    if (tool == "tool2") return Step::Tweezers;
    if (tool == "tool3") return Step::Wound;
    if (tool == "tool4") return Step::Tool5;
    if (tool == "tool5") return Step::Earwax;
    if (tool == "tool6") return Step::Tool7;
    if (tool == "tool7") return Step::Tool8;
    if (tool == "tool8") return Step::AssemblyGun;
    if (tool == "tool9") return Step::Spray;
    return Step::Over;
}

// This matches anywhere in the name: "tool3" is found in both "tool3_1" and "tool3_2", and "tool1"
// would also be found in "tool10".
bool hasPart(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
void play(const char* id) { eng::SoundEffectManager::instance().play(id); }

// Ends a panel or pop-up that may be sending its own event: it lets go of what it runs and
// leaves the scene now, and is freed on the next loop turn, once that dispatch is over.
template <class T>
void endPanel(std::shared_ptr<T>& panel) {
    if (!panel) return;
    panel->dispose();
    panel->removeFromParent();
    // The move empties the scene's pointer at once, so a second call stops at the null test, while
    // the lambda holds the panel until the loop has run it.
    eng::FrameLoop::instance().callLater(0, [kept = std::move(panel)] {});
    panel.reset();
}

}  // namespace

ZL032_ears_EarsModular::ZL032_ears_EarsModular() = default;

ZL032_ears_EarsModular::~ZL032_ears_EarsModular() = default;

void ZL032_ears_EarsModular::build() {
    const double W = LevelSkeleton::W(), H = LevelSkeleton::H();
    // Children are added from back to front: background, ear, magnifier, tray, corner buttons.
    // Panels opened later land on top of them all.
    _background = makeArt<eng::DisplayObject>(BACKGROUND_CLASS);
    _background->setInputEnabled(false);
    addChild(_background);

    _earsMc = makeArt<eng::TimelineClip>(EARS_CLASS);
    // On a stage 1000 wide the ear becomes 750 wide. It stays invisible until the magnifier has
    // been clicked through.
    LayoutUtils::adjustWidthTo(*_earsMc, ZL032_ears_Config::EARS_WIDTH * W);
    _earsMc->setX(0.5 * W);
    _earsMc->setY(0.45 * H);
    _earsMc->setVisible(false);
    addChild(_earsMc);

    _scaledisc = makeArt<eng::TimelineClip>(MAGNIFIER_CLASS);
    LayoutUtils::adjustWidthTo(*_scaledisc, W);
    _scaledisc->setX(0.5 * W);
    _scaledisc->setY(0.5 * H);
    _subs.add(_scaledisc, eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onMagnifierClick));
    addChild(_scaledisc);

    _toolMc = makeArt(TRAY_CLASS);
    _strip = std::make_shared<PagedToolStrip>(strip_layouts::ZL05_TRAY, _toolMc);
    addChild(_toolMc);

    buildCorner();
    // The treatment needs the ear and the tray in place, and the first step needs the tray tools
    // already sorted, so these calls keep this order.
    buildTreatment();
    enterStep(Step::CloseUp);
}

void ZL032_ears_EarsModular::buildCorner() {
    const double W = LevelSkeleton::W();
    _homeBtn = makeArt<eng::DisplayObject>("ZL032_ears_mc_homeBtn");
    _homeBtn->setWidth(ZL032_ears_Config::USUALLY_BTN_WIDTH());
    _homeBtn->setHeight(ZL032_ears_Config::USUALLY_BTN_WIDTH());
    LayoutUtils::adjustSize(*_homeBtn);
    // With a width of 50 on a stage 1000 wide, x is 970; a button centred on its origin then ends
    // 5 units short of the edge.
    _homeBtn->setX(W - 0.6 * _homeBtn->width());
    _homeBtn->setY(ZL032_ears_Config::buttonY(_homeBtn->height()));
    PropertyManager::addProperty(_homeBtn, std::make_shared<ButtonProperty>());
    _subs.add(_homeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onHomeClick));
    addChild(_homeBtn);

    _appWall = std::make_shared<AppStoreButton>(GameInfo::isPad ? 80 : 45);
    _appWall->setX(_homeBtn->x());
    // The position is taken from the home button, which must therefore have its final size and
    // place by now.
    _appWall->setY(_homeBtn->y() + _homeBtn->height() + LayoutUtils::screenHeightToFlashHeight(10 * GameInfo::dpiScaleFactor));
    addChild(_appWall);

    _recordIcon = makeArt<eng::DisplayObject>("ZL032_ears_mc_record_icon");
    ZL032_ears_Config::placeRecordIcon(*_recordIcon);
    _subs.add(_recordIcon, eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onRecordClick));
    addChild(_recordIcon);
}

void ZL032_ears_EarsModular::buildTreatment() {
    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL032_ears_EarsModular::onToolAllDirtyCleaned));
    _subs.add(_cureModule, CureEvent::TOOL_STATUS_CHANGE, eng::on(this, &ZL032_ears_EarsModular::onToolStatusChange));
    _subs.add(_cureModule, CureEvent::DIRTY_CATCHED, eng::on(this, &ZL032_ears_EarsModular::onDirtyCatched));
    _subs.add(_cureModule, CureEvent::DIRTY_CLEANED, eng::on(this, &ZL032_ears_EarsModular::onDirtyCleaned));

    auto spots = _earsMc->children();
    for (const auto& spot : spots) {
        const std::string& name = spot->name();
        if (!LevelSkeleton::startsWithNoCase(name, "dirty")) continue;
        // The spots of the spray and the tweezers are kept out of the module; their own helpers
        // play them. Both clips are held on frame 1 until then.
        if (LevelSkeleton::startsWithNoCase(name, "dirty10")) {
            _dirty10Mc = std::dynamic_pointer_cast<eng::TimelineClip>(spot);
            if (_dirty10Mc) _dirty10Mc->gotoAndStop(1);
        } else if (LevelSkeleton::startsWithNoCase(name, "dirty3")) {
            _dirty3Mc = std::dynamic_pointer_cast<eng::TimelineClip>(spot);
            if (_dirty3Mc) _dirty3Mc->gotoAndStop(1);
        } else if (LevelSkeleton::startsWithNoCase(name, "dirty9")) {
            // The assembled tool's spot is registered to be cleaned as soon as it is caught; the
            // other module spots take the default.
            _cureModule->addCureItemUI(spot, CureItemProperty::AUTO_CLEAN_WHEN_CATCHED);
        } else {
            _cureModule->addCureItemUI(spot);
        }
    }

    addToolRows(*_cureModule, *_toolMc, TRAY_TOOLS);
    // This pass fills the tweezers, spray and launcher pointers, so it has to come before the
    // helpers below are built from them.
    auto trayChildren = _toolMc->children();
    for (const auto& child : trayChildren) addTrayChild(child);
    _manualTool = std::make_shared<ManualTool>(manual_tools::ZL05_EAR, std::vector<eng::TimelineClipPtr>{_tool3_1, _tool3_2},
                                               std::vector<eng::TimelineClipPtr>{_dirty3Mc});
    _manualTool->onPress = eng::guarded(this, [this] { movePlate(false); });
    _manualTool->onPutBack = eng::guarded(this, [this] { movePlate(true); });
    // Once touched the tool lets go; the spot plays on by itself, the tray waits.
    _manualTool->onFirstCover = eng::guarded(this, [this] { _toolMc->setInputEnabled(false); });
    _manualTool->onFinished = eng::guarded(this, [this] { manualSpotDone(); });
    // Without both the tool and its spot there is no spray helper, and later code has to allow for
    // a null pointer.
    if (_tool10 && _dirty10Mc) {
        _waterSpray = std::make_shared<ZL032_ears_WaterSpray>(_tool10, _dirty10Mc);
        _subs.add(_waterSpray, ZL032_ears_WaterSpray::REMOVE_WATER_OVER, eng::on(this, &ZL032_ears_EarsModular::onRemoveWaterOver));
        addChild(_waterSpray);
    }

    // Launchers take no press until toolHideDisplay brings up their tool.
    for (const auto& launcher : {_game6, _game9})
        if (launcher) launcher->setInputEnabled(false);
    // The scene plays its own pick-up and let-go sounds in onToolStatusChange, so the module's
    // click sound is switched off.
    _cureModule->toolItemClickSound = nullptr;
    if (_tool10) _tool10->setInputEnabled(false);
    // These two tools must first be earned in their pop-ups; steps Tool6 and Tool9 make them
    // available.
    for (const char* locked : {"tool6", "tool9"})
        if (auto tool = _cureModule->getToolItemByName(locked)) tool->setAvailable(false);
}

void ZL032_ears_EarsModular::addTrayChild(const eng::DisplayObjectPtr& child) {
    const std::string name = child->name();
    auto clip = std::dynamic_pointer_cast<eng::TimelineClip>(child);
    // Tray children that are not timeline clips are passed over, since the pointers filled here
    // are all clips.
    if (!clip) return;
    if (name == "tool3_1" || name == "tool3_2") {
        // The manual tool takes both versions, the badge of "tool3_2" included.
        (name == "tool3_1" ? _tool3_1 : _tool3_2) = clip;
    } else if (name == "tool10") {
        _tool10 = clip;
    } else if (name == "game6" || name == "game9") {
        (name == "game6" ? _game6 : _game9) = clip;
        _subs.add(clip, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ZL032_ears_EarsModular::onLauncherDown));
    }
}

// ---------------------------------------------------------------------------- the road

void ZL032_ears_EarsModular::enterStep(Step step) {
    // The step being left is read before it is overwritten, because Tweezers acts differently when
    // it is entered from Wound.
    const Step from = _step;
    _step = step;
    switch (step) {
        case Step::CloseUp:
            // The tray waits below the stage with its first tool.
            toolHideDisplay("tool2");
            break;
        // The tray's first lift goes through rise(); the later tool steps use movePlate through
        // showTool.
        case Step::Tool2: _strip->rise(1); break;
        case Step::Tweezers:
            // Back from a closed wound pop-up: the spot rests on its last frame, so the next
            // touch opens a new pop-up at once.
            if (from == Step::Wound) _manualTool->putBack();
            else showTool(trayToolOf(step));
            break;
        case Step::Wound: openWound(); break;
        case Step::Earwax: openEarwax(); break;
        // Tool6 follows Connection, which already put the tool on show, so only the launcher and
        // the lock change here. Tool9 does the same after AssemblyGun.
        case Step::Tool6:
            if (_game6) _game6->setInputEnabled(false);
            if (auto tool = _cureModule->getToolItemByName("tool6")) tool->setAvailable(true);
            break;
        case Step::Tool9:
            if (_game9) _game9->setInputEnabled(false);
            if (auto tool = _cureModule->getToolItemByName("tool9")) tool->setAvailable(true);
            break;
        case Step::Spray:
            if (_tool10) _tool10->setInputEnabled(true);
            showTool(trayToolOf(step));
            break;
        // These steps differ only in the tool they show. For Connection and AssemblyGun,
        // toolHideDisplay also lays the launcher over the tool.
        case Step::Tool4:
        case Step::Tool5:
        case Step::Connection:
        case Step::Tool7:
        case Step::Tool8:
        case Step::AssemblyGun: showTool(trayToolOf(step)); break;
        case Step::Over: over(); break;
    }
}

void ZL032_ears_EarsModular::showTool(const char* tool) {
    movePlate(true);
    toolHideDisplay(tool);
}

void ZL032_ears_EarsModular::toolDone(const std::string& tool) { ZL032_ears_RecordToolOver::recordPushName(tool, _recordIcon); }

// ---------------------------------------------------------------------------- magnifier, tray

void ZL032_ears_EarsModular::onMagnifierClick(eng::MouseEvent&) {
    if (!_scaledisc) return;
    // A click before the last frame just plays the clip on; it takes a click on the last frame to
    // open the ear.
    if (_scaledisc->currentFrame() < _scaledisc->totalFrames()) {
        _scaledisc->play();
        return;
    }
    // The listener goes before the fade starts, so a second click during it cannot start the
    // change again.
    _subs.remove(_scaledisc, eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onMagnifierClick));
    auto& tweens = eng::TweenManager::instance();
    _earsMc->setVisible(true);
    _earsMc->setAlpha(0);
    tweens.to(_earsMc, 0.4, {{"alpha", 1}});
    eng::TweenOptions o;
    o.onComplete = eng::guarded(this, [this] { magnifierGone(); });
    // The magnifier is gone after 0.3 s and the ear is fully in after 0.4 s, so the tray starts to
    // rise during the last 0.1 s of the ear's fade.
    tweens.to(_scaledisc, 0.3, {{"alpha", 0}}, o);
}

void ZL032_ears_EarsModular::magnifierGone() {
    eng::TweenManager::instance().killTweensOf(_scaledisc.get(), true);
    _scaledisc->removeFromParent();
    // The null pointer tells onMagnifierClick and dispose() that there is no magnifier left to
    // handle.
    _scaledisc.reset();
    enterStep(Step::Tool2);
}

// Shows the tray tools whose names contain the given one and hides the rest, with input following
// visibility. "tool3" leaves both tweezers on and turns "tool10" off. Children without "tool" in
// their names, the launchers among them, are not touched by the loop.
void ZL032_ears_EarsModular::toolHideDisplay(const std::string& name) {
    auto children = _toolMc->children();
    for (const auto& child : children) {
        if (!hasPart(child->name(), "tool")) continue;
        bool show = hasPart(child->name(), name.c_str());
        child->setVisible(show);
        child->setInputEnabled(show);
    }
    auto launcher = name == "tool6" ? _game6 : name == "tool9" ? _game9 : nullptr;
    if (!launcher) return;
    launcher->setVisible(true);
    launcher->setInputEnabled(true);
    // The launcher goes to the top of the tray so that it gets the press ahead of the tool it
    // unlocks.
    _toolMc->setChildIndex(launcher, _toolMc->numChildren() - 1);
}

// True brings the tray up for the next choice, false takes it out of the way while a spot is being
// worked on.
void ZL032_ears_EarsModular::movePlate(bool up) { _strip->toolHideDisplay(up); }

// ---------------------------------------------------------------------------- module tools

void ZL032_ears_EarsModular::onDirtyCatched(CureEvent& e) {
    if (!e.cureItem() || !e.toolItem()) return;
    // The name is kept because tapThroughDone runs later from a timer, with no event to read the
    // tool from.
    _currentTool = keyOf(*e.toolItem()->ui());
    // From the catch until onDirtyCleaned the tool counts as busy, which keeps the let-go sound
    // from playing when its status returns to normal.
    _busy = true;
    movePlate(false);
    auto spot = e.cureItem()->ui();
    const std::string& name = spot->name();
    // Spots 6, 7 and 8 are played through by tapping; for the others the catch needs nothing more
    // from the scene.
    if (!hasPart(name, "dirty6") && !hasPart(name, "dirty7") && !hasPart(name, "dirty8")) return;
    // The other clips in the ear stop taking input, so taps go to this spot alone.
    DirtyClick(spot, false);
    _tapSpot = std::dynamic_pointer_cast<eng::TimelineClip>(spot);
    // These two listeners live in a set of their own, so they can be dropped together when the
    // spot is done while the scene's others stay.
    _tapping.add(spot, eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onTapThroughClick));
    _tapping.add(*this, eng::Event::ENTER_FRAME, eng::on(this, &ZL032_ears_EarsModular::onTapThroughFrame));
}

// Switches input for the ear's timeline clips, leaving out the given one and children that are not
// clips.
void ZL032_ears_EarsModular::DirtyClick(const eng::DisplayObjectPtr& except, bool on) {
    auto children = _earsMc->children();
    for (const auto& child : children)
        if (child != except && std::dynamic_pointer_cast<eng::TimelineClip>(child)) child->setInputEnabled(on);
}

void ZL032_ears_EarsModular::onTapThroughClick(eng::MouseEvent& e) {
    if (auto spot = dynamic_cast<eng::TimelineClip*>(e.currentTarget())) spot->play();
}

void ZL032_ears_EarsModular::onTapThroughFrame(eng::Event&) {
    if (!_tapSpot || _tapSpot->currentFrame() < _tapSpot->totalFrames()) return;
    // Clearing first ends the frame watch, so the lines below run once for a spot.
    _tapping.clear();
    _tapSpot->setVisible(false);
    _tapSpot->setInputEnabled(false);
    // The finished spot is the exception here and keeps its input off, so this has to come before
    // the pointer is reset.
    DirtyClick(_tapSpot, true);
    _tapSpot.reset();
    _tapThroughCall = eng::FrameLoop::instance().callLater(TAP_THROUGH_DELAY_MS, eng::guarded(this, [this] {
                                                               // A spent call id is zeroed so that dispose() does
                                                               // not try to cancel it.
                                                               _tapThroughCall = 0;
                                                               tapThroughDone();
                                                           }));
}

void ZL032_ears_EarsModular::tapThroughDone() {
    auto tool = _cureModule->getToolItemByName(_currentTool);
    // While the tool still has spots to clean, the tray comes back and the step stays. With two
    // spots, the first ends here and the second goes on to the next step.
    if (!tool || !tool->allTargetCureItemCleaned()) {
        movePlate(true);
        return;
    }
    toolDone(_currentTool);
    enterStep(stepAfter(_currentTool));
}

void ZL032_ears_EarsModular::onDirtyCleaned(CureEvent& e) {
    _busy = false;
    movePlate(true);
    // A cleaned spot must not take further touches, though its clip may still be in the scene.
    if (e.cureItem()) e.cureItem()->ui()->setInputEnabled(false);
}

// Picking a tool up has one sound. Putting it down has another, played only when no caught spot is
// being worked on, as after a drop beside the spots.
void ZL032_ears_EarsModular::onToolStatusChange(CureEvent& e) {
    if (!e.toolItem()) return;
    const std::string& status = e.toolItem()->status();
    if (status == ToolItemStatus::DRAGGING) play(ZL032_ears_Musics::SOUND_DOWN_TOOL);
    else if (status == ToolItemStatus::NORMAL && !_busy) play(ZL032_ears_Musics::SOUND_LET_GO_TOOL);
}

void ZL032_ears_EarsModular::onToolAllDirtyCleaned(CureEvent& e) {
    if (!e.toolItem()) return;
    const std::string name = keyOf(*e.toolItem()->ui());
    // The tapped-through tools move on when their spot has played out.
    if (name == "tool6" || name == "tool7" || name == "tool8") {
        // The tool is hidden now, but the step waits for tapThroughDone, because the module can
        // count the spot as done before its clip has played out.
        e.toolItem()->ui()->setVisible(false);
        return;
    }
    // Just these four tools move the road from here; the tweezers and the spray report through
    // their own helpers.
    if (name != "tool2" && name != "tool4" && name != "tool5" && name != "tool9") return;
    _strip->advance(false);
    toolDone(name);
    enterStep(stepAfter(name));
}

// ---------------------------------------------------------------------------- side tasks

void ZL032_ears_EarsModular::openEarwax() {
    _earwaxPanel = std::make_shared<ZL032_ears_ClearEarwax>();
    _subs.add(_earwaxPanel, ZL032_ears_ClearEarwax::PANEL_SUCCESS, eng::on(this, &ZL032_ears_EarsModular::onEarwaxSuccess));
    addChild(_earwaxPanel);
}

void ZL032_ears_EarsModular::onEarwaxSuccess(eng::Event&) {
    if (!_earwaxPanel) return;
    // The event comes from inside the panel, which still calls its own close() after the dispatch;
    // endPanel keeps it alive for that.
    endPanel(_earwaxPanel);
    enterStep(Step::Connection);
}

void ZL032_ears_EarsModular::onLauncherDown(eng::MouseEvent& e) {
    auto* launcher = e.currentTarget();
    // With the tray locked, a second press cannot open another pop-up while this one is up.
    _toolMc->setInputEnabled(false);
    eng::TweenManager::instance().to(_toolMc, LAUNCHER_SLIDE_SECONDS, {{"y", _strip->parkedY()}});
    std::shared_ptr<LevelPopup> popup;
    // The typed member lets the later handlers tell which pop-up is speaking; the base pointer
    // lets both share the wiring below.
    if (launcher == _game6.get()) popup = _connectionPanel = std::make_shared<ZL032_ears_ConnectionPanel>();
    else if (launcher == _game9.get()) popup = _assemblyPanel = std::make_shared<ZL032_ears_AssemblyGunPanel>();
    if (!popup) return;
    _subs.add(popup, ZL032_ears_Popup::PANEL_SUCCESS, eng::on(this, &ZL032_ears_EarsModular::onLauncherSuccess));
    _subs.add(popup, ZL032_ears_Popup::PANEL_FAIL, eng::on(this, &ZL032_ears_EarsModular::onLauncherFail));
    addChild(popup);
}

void ZL032_ears_EarsModular::onLauncherSuccess(eng::Event& e) {
    // The pop-up is identified before the cleanup, since endPanel empties the pointer this test
    // relies on.
    bool connection = _connectionPanel && e.currentTarget() == _connectionPanel.get();
    enterStep(connection ? Step::Tool6 : Step::Tool9);
    // Success needs the same cleanup as a close, so it borrows that handler once the step has
    // moved.
    onLauncherFail(e);
}

void ZL032_ears_EarsModular::onLauncherFail(eng::Event& e) {
    // After a plain close the step is unchanged and the launcher still takes input, so the player
    // can open the pop-up again.
    if (_connectionPanel && e.currentTarget() == _connectionPanel.get()) endPanel(_connectionPanel);
    else if (_assemblyPanel && e.currentTarget() == _assemblyPanel.get()) endPanel(_assemblyPanel);
    trayBackUp();
}

void ZL032_ears_EarsModular::trayBackUp() {
    _toolMc->setInputEnabled(true);
    eng::TweenManager::instance().to(_toolMc, LAUNCHER_SLIDE_SECONDS, {{"y", _strip->raisedY()}});
}

void ZL032_ears_EarsModular::manualSpotDone() {
    // This undoes the lock that onFirstCover put on the tray when the tweezers touched the spot.
    _toolMc->setInputEnabled(true);
    _strip->advance(false);
    toolDone("tool3");
    enterStep(Step::Wound);
}

void ZL032_ears_EarsModular::openWound() {
    // A fresh panel is made for each opening, so a retry starts from the beginning.
    _woundPanel = std::make_shared<ZL032_ears_WoundPanel>();
    _subs.add(_woundPanel, ZL032_ears_Popup::PANEL_SUCCESS, eng::on(this, &ZL032_ears_EarsModular::onWoundSuccess));
    _subs.add(_woundPanel, ZL032_ears_Popup::PANEL_FAIL, eng::on(this, &ZL032_ears_EarsModular::onWoundFail));
    addChild(_woundPanel);
}

void ZL032_ears_EarsModular::onWoundSuccess(eng::Event&) {
    // The module does not know this spot, so the scene hides it itself.
    if (_dirty3Mc) _dirty3Mc->setVisible(false);
    endPanel(_woundPanel);
    enterStep(Step::Tool4);
}

void ZL032_ears_EarsModular::onWoundFail(eng::Event&) {
    endPanel(_woundPanel);
    // Coming from Wound, this step puts the tweezers back instead of showing them anew.
    enterStep(Step::Tweezers);
}

// ---------------------------------------------------------------------------- the end, home

void ZL032_ears_EarsModular::onRemoveWaterOver(eng::Event&) {
    // A repeated event must not run over() again, which would add a second sparkle and a second
    // delayed report.
    if (_step == Step::Over) return;
    enterStep(Step::Over);
}

void ZL032_ears_EarsModular::over() {
    _sparkle = UIAssets::flashEffect();
    _earsMc->addChild(_sparkle);
    if (auto sound = SoundAssets::getEffectSound(1)) sound->play(0);
    // The spray helper may be in the middle of sending the event that led here, so it is let go
    // the same way as a panel.
    endPanel(_waterSpray);
    toolDone("tool10");
    _toolMc->setVisible(false);
    _overCall = eng::FrameLoop::instance().callLater(OVER_DELAY_MS, eng::guarded(this, [this] {
                                                         _overCall = 0;
                                                         // The sparkle is taken down before the report, so it
                                                         // is not left on the ear when the scene is led away.
                                                         if (_sparkle) {
                                                             _sparkle->gotoAndStop(1);
                                                             _sparkle->removeFromParent();
                                                             _sparkle.reset();
                                                         }
                                                         eng::Event over(EARS_MODULAR_OVER);
                                                         // The report is the last act, since its listener may
                                                         // dispose of the scene.
                                                         dispatchEvent(over);
                                                     }));
}

void ZL032_ears_EarsModular::onHomeClick(eng::MouseEvent&) {
    eng::Event home(EARS_MODULAR_HOME);
    dispatchEvent(home);
}

void ZL032_ears_EarsModular::onRecordClick(eng::MouseEvent&) { ZL032_ears_RecordToolOver::GetToolData(); }

void ZL032_ears_EarsModular::dispose() {
    // A second call does nothing, so the owner may dispose of the scene more than once.
    if (_disposed) return;
    _disposed = true;
    auto& loop = eng::FrameLoop::instance();
    for (auto* call : {&_tapThroughCall, &_overCall}) {
        if (*call) loop.cancelCall(*call);
        *call = 0;
    }
    // Listeners go before the panels are ended, so nothing a closing panel sends can move the road
    // on.
    _subs.clear();
    _tapping.clear();
    if (_manualTool) _manualTool->release();
    if (_strip) _strip->release();
    // After over() this pointer is already empty; a scene left earlier still has a running spray
    // to stop.
    if (_waterSpray) _waterSpray->dispose();
    // An open pop-up closes as every other close does, its sound once.
    endPanel(_woundPanel);
    endPanel(_earwaxPanel);
    endPanel(_connectionPanel);
    endPanel(_assemblyPanel);
    auto& tweens = eng::TweenManager::instance();
    // The casts give the list one element type. The magnifier is null once it has faded, hence the
    // test inside the loop.
    for (const eng::DisplayObject* obj : {static_cast<eng::DisplayObject*>(_earsMc.get()), static_cast<eng::DisplayObject*>(_scaledisc.get())})
        if (obj) tweens.killTweensOf(obj);
    // The record list's mark panel is the level's too.
    PropertyManager::removeProperty(RecordToolOver::PANEL_KEY);
}

}  // namespace tc
