/*
 * Runs the ear scene as a chain in which each finished step brings out the next tray tool, from
 * tool2 to tool10. The magnifier has to be clicked through before the ears show and the tray
 * rises. Most tools report through cure module events, tool3 through the manual tool's callbacks
 * and tool10 through the water spray, while tool6 and tool9 stay locked until the pop-up of their
 * launcher succeeds. Handlers share _currentTool, _busy and _tapSpot to follow the spot in
 * treatment. The chain ends with EARS_MODULAR_OVER.
 */
#include "levels/ZL05/ZL032_ears_EarsModular.h"

#include "SoundAssets.h"
#include "UIAssets.h"
#include "api/AdAPI.h"
#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassSpace.h"
#include "engine/display/Stage.h"
#include "engine/media/SoundEffectManager.h"
#include "game/GameEvent.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL05/ZL032_ears_AssemblyGunPanel.h"
#include "levels/ZL05/ZL032_ears_ClearEarwax.h"
#include "levels/ZL05/ZL032_ears_Config.h"
#include "levels/ZL05/ZL032_ears_WaterSpray.h"
#include "levels/ZL05/ZL032_ears_WoundPanel.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/common/ZL032_ears_Musics.h"
#include "levels/kit/RecordToolOvers.h"
#include "modules/ad/AppStoreButton.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/CureName.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/core/GetFreeProperty.h"

namespace tc {

namespace {

constexpr double LAUNCHER_SLIDE_SECONDS = 0.3;

// This key is the form of the name that the handlers compare with "tool6" and the like, and that
// getToolItemByName is given.
std::string keyOf(const eng::DisplayObject& obj) { return CureName::parse(obj.name()).key; }
bool hasPart(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
void play(const char* id) { eng::SoundEffectManager::instance().play(id); }

// "tool" and the digit after it, plus one: tool2 -> tool3, tool9 -> tool10.
std::string nextToolName(const std::string& tool) {
    // Only the character at index 4 is read, so the argument has to be a one-digit tool. A name of
    // four characters or fewer counts as 0 and gives "tool1".
    int digit = tool.size() > 4 ? tool[4] - '0' : 0;
    return "tool" + std::to_string(digit + 1);
}

}  // namespace

ZL032_ears_EarsModular::ZL032_ears_EarsModular() = default;

ZL032_ears_EarsModular::~ZL032_ears_EarsModular() = default;

eng::DisplayObjectPtr ZL032_ears_EarsModular::make(const char* className) const { return eng::ClassSpace::current()->create(className); }

void ZL032_ears_EarsModular::build() {
    const double W = LevelSkeleton::W(), H = LevelSkeleton::H();
    _background = make("ZL032_ears_mc_bg2");
    _background->setInputEnabled(false);
    addChild(_background);

    _earsMc = std::dynamic_pointer_cast<eng::TimelineClip>(make("ZL032_ears_mc_earsMc"));
    // Later steps use the clip without checking it, so art of the wrong kind has to stop the build
    // here.
    if (!_earsMc) throw eng::GameError("art: \"ZL032_ears_mc_earsMc\" is not a clip");
    LayoutUtils::adjustWidthTo(*_earsMc, ZL032_ears_Config::EARS_WIDTH * W);
    _earsMc->setX(0.5 * W);
    _earsMc->setY(0.45 * H);
    // The ears stay hidden until the last click on the magnifier fades them in.
    _earsMc->setVisible(false);
    addChild(_earsMc);

    _scaledisc = std::dynamic_pointer_cast<eng::TimelineClip>(make("ZL032_ears_mc_Scaledisc"));
    if (!_scaledisc) throw eng::GameError("art: \"ZL032_ears_mc_Scaledisc\" is not a clip");
    LayoutUtils::adjustWidthTo(*_scaledisc, W);
    _scaledisc->setX(0.5 * W);
    _scaledisc->setY(0.5 * H);
    _scaledisc->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onMagnifierClick));
    addChild(_scaledisc);

    _toolMc = std::dynamic_pointer_cast<eng::Container>(make("ZL032_ears_mc_toolMc2"));
    if (!_toolMc) throw eng::GameError("art: \"ZL032_ears_mc_toolMc2\" is not a container");
    // The strip takes over the tray's positions and movement. The tray first comes up in
    // magnifierGone().
    _strip = std::make_shared<PagedToolStrip>(strip_layouts::ZL05_TRAY, _toolMc);
    addChild(_toolMc);

    buildCorner();
    buildTreatment();
}

void ZL032_ears_EarsModular::buildCorner() {
    const double W = LevelSkeleton::W();
    _homeBtn = make("ZL032_ears_mc_homeBtn");
    _homeBtn->setWidth(ZL032_ears_Config::USUALLY_BTN_WIDTH());
    // Both sides start from the same figure and adjustSize then corrects the aspect, so the
    // positions below must be computed after it.
    _homeBtn->setHeight(ZL032_ears_Config::USUALLY_BTN_WIDTH());
    LayoutUtils::adjustSize(*_homeBtn);
    _homeBtn->setX(W - 0.6 * _homeBtn->width());
    _homeBtn->setY(ZL032_ears_Config::buttonY(_homeBtn->height()));
    PropertyManager::addProperty(_homeBtn, std::make_shared<ButtonProperty>());
    _homeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onHomeClick));
    addChild(_homeBtn);

    _appWall = std::make_shared<AppStoreButton>(GameInfo::isPad ? 80 : 45);
    _appWall->setX(_homeBtn->x());
    // The offset is a full home button height plus 10 density-scaled screen pixels: a home button
    // at y 100 with height 80 puts this one at 180 plus the gap.
    _appWall->setY(_homeBtn->y() + _homeBtn->height() + LayoutUtils::screenHeightToFlashHeight(10 * GameInfo::dpiScaleFactor));
    addChild(_appWall);

    _recordIcon = make("ZL032_ears_mc_record_icon");
    ZL032_ears_Config::placeRecordIcon(*_recordIcon);
    _recordIcon->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onRecordClick));
    addChild(_recordIcon);
}

void ZL032_ears_EarsModular::buildTreatment() {
    // The order in this method matters: spots and tray children are sorted first, because the
    // manual tool and the water spray are built from the clips found on the way, and the locks
    // come last, when the tools are registered.
    _cureModule = std::make_shared<CureModule>();
    _cureModule->addEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL032_ears_EarsModular::onToolAllDirtyCleaned));
    _cureModule->addEventListener(CureEvent::TOOL_STATUS_CHANGE, eng::on(this, &ZL032_ears_EarsModular::onToolStatusChange));
    _cureModule->addEventListener(CureEvent::DIRTY_CATCHED, eng::on(this, &ZL032_ears_EarsModular::onDirtyCatched));
    _cureModule->addEventListener(CureEvent::DIRTY_CLEANED, eng::on(this, &ZL032_ears_EarsModular::onDirtyCleaned));

    auto spots = _earsMc->children();
    for (const auto& spot : spots) {
        const std::string& name = spot->name();
        if (!LevelSkeleton::startsWithNoCase(name, "dirty")) continue;
        if (LevelSkeleton::startsWithNoCase(name, "dirty10")) {
            // The spots "dirty10" and "dirty3" are kept out of the cure module, since the water
            // spray and the manual tool work on them. Both are held on frame 1 until then.
            _dirty10Mc = std::dynamic_pointer_cast<eng::TimelineClip>(spot);
            if (_dirty10Mc) _dirty10Mc->gotoAndStop(1);
        } else if (LevelSkeleton::startsWithNoCase(name, "dirty3")) {
            _dirty3Mc = std::dynamic_pointer_cast<eng::TimelineClip>(spot);
            if (_dirty3Mc) _dirty3Mc->gotoAndStop(1);
        } else if (LevelSkeleton::startsWithNoCase(name, "dirty9")) {
            _cureModule->addCureItemUI(spot, CureItemProperty::AUTO_CLEAN_WHEN_CATCHED);
        } else {
            _cureModule->addCureItemUI(spot);
        }
    }

    auto trayChildren = _toolMc->children();
    for (const auto& child : trayChildren) addTrayChild(child);
    _manualTool = std::make_shared<ManualTool>(manual_tools::ZL05_EAR, std::vector<eng::TimelineClipPtr>{_tool3_1, _tool3_2},
                                               std::vector<eng::TimelineClipPtr>{_dirty3Mc});
    // The tray goes down while the manual tool is in hand and comes back when it is put back, as
    // it does around a catch by a module tool.
    _manualTool->onPress = eng::guarded(this, [this] { movePlate(false); });
    _manualTool->onPutBack = eng::guarded(this, [this] { movePlate(true); });
    // Once touched the tool lets go; the spot plays on by itself, the tray waits.
    _manualTool->onFirstCover = eng::guarded(this, [this] { _toolMc->setInputEnabled(false); });
    _manualTool->onFinished = eng::guarded(this, [this] { manualSpotDone(); });
    // The spray needs both its tool and its spot; if either is absent from the art, none is
    // created and the later code has to cope with a null _waterSpray.
    if (_tool10 && _dirty10Mc) {
        _waterSpray = std::make_shared<ZL032_ears_WaterSpray>(_tool10, _dirty10Mc);
        _waterSpray->addEventListener(ZL032_ears_WaterSpray::REMOVE_WATER_OVER, eng::on(this, &ZL032_ears_EarsModular::onRemoveWaterOver));
        addChild(_waterSpray);
    }

    // The launchers take no presses until toolHideDisplay() reaches their tool.
    for (const auto& launcher : {_game6, _game9})
        if (launcher) launcher->setInputEnabled(false);
    // The module's own click sound is switched off because onToolStatusChange() plays the pick-up
    // and let-go sounds.
    _cureModule->toolItemClickSound = nullptr;
    if (_tool10) _tool10->setInputEnabled(false);
    // These two become available in onLauncherSuccess(), so they cannot be used before their
    // pop-up has been solved.
    for (const char* locked : {"tool6", "tool9"})
        if (auto tool = _cureModule->getToolItemByName(locked)) tool->setAvailable(false);
    // The chain starts here: every other tray tool is hidden and takes no input.
    toolHideDisplay("tool2");
}

void ZL032_ears_EarsModular::addTrayChild(const eng::DisplayObjectPtr& child) {
    // The name decides who drives the child: the cure module, the manual tool, the water spray or
    // a launcher's listener. A child with any other name is left as it is.
    const std::string name = child->name();
    auto clip = std::dynamic_pointer_cast<eng::TimelineClip>(child);
    auto badge = [](const eng::DisplayObjectPtr& tool) {
        if (auto c = std::dynamic_pointer_cast<eng::Container>(tool))
            if (auto picture = c->getChildByName("getfree_mc")) PropertyManager::addProperty(tool, std::make_shared<GetFreeProperty>(picture));
    };
    if (name == "tool2" || name == "tool4" || name == "tool8") {
        // Unlike the others, tool2 returns to its place after cleaning; tool4 and tool8 stay
        // hidden from the catch until the cleaning is done.
        _cureModule->addToolItemUI(child, name == "tool2" ? ToolItemProperty::GO_BACK_WHEN_CLEANED : ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED);
    } else if (name == "tool5" || name == "tool7") {
        badge(child);
        _cureModule->addToolItemUI(child, ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED);
    } else if (name == "tool6") {
        _cureModule->addToolItemUI(child, ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED);
    } else if (name == "tool9") {
        _cureModule->addToolItemUI(child);
    } else if (name == "tool3_1" || name == "tool3_2") {
        // The manual tool takes both versions, the badge of "tool3_2" included.
        (name == "tool3_1" ? _tool3_1 : _tool3_2) = clip;
    } else if (name == "tool10" && clip) {
        _tool10 = clip;
    } else if ((name == "game6" || name == "game9") && clip) {
        (name == "game6" ? _game6 : _game9) = clip;
        clip->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ZL032_ears_EarsModular::onLauncherDown));
    }
}

// ---------------------------------------------------------------------------- magnifier, tray

void ZL032_ears_EarsModular::onMagnifierClick(eng::MouseEvent&) {
    if (!_scaledisc) return;
    // Each click before the last frame only plays the clip onward; a click while it stands on the
    // last frame goes through to the fade.
    if (_scaledisc->currentFrame() < _scaledisc->totalFrames()) {
        _scaledisc->play();
        return;
    }
    // The listener goes before the fade begins, so another click during those 0.3 seconds cannot
    // start the tweens again.
    _scaledisc->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onMagnifierClick));
    auto& tweens = eng::TweenManager::instance();
    _earsMc->setVisible(true);
    _earsMc->setAlpha(0);
    tweens.to(_earsMc, 0.4, {{"alpha", 1}});
    eng::TweenOptions o;
    o.onComplete = eng::guarded(this, [this] { magnifierGone(); });
    // The disc is gone after 0.3 seconds and the tray starts to rise then, while the ears still
    // have 0.1 seconds of their fade left.
    tweens.to(_scaledisc, 0.3, {{"alpha", 0}}, o);
}

void ZL032_ears_EarsModular::magnifierGone() {
    eng::TweenManager::instance().killTweensOf(_scaledisc.get(), true);
    _scaledisc->removeFromParent();
    // The null pointer marks the magnifier as finished; the click handler and dispose() both test
    // for it.
    _scaledisc.reset();
    _strip->rise(1);
}

void ZL032_ears_EarsModular::toolHideDisplay(const std::string& name) {
    // Matching is by part of the name, so "tool3" shows both "tool3_1" and "tool3_2". The
    // launchers have no "tool" in their names and are passed over by the loop.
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
    // The last index is drawn on top, so the launcher lies over any tray child it overlaps, its
    // still locked tool included.
    _toolMc->setChildIndex(launcher, _toolMc->numChildren() - 1);
}

// The strip's toolHideDisplay moves the tray and takes a direction; it is not the method of the
// same name above, which chooses the visible tool.
void ZL032_ears_EarsModular::movePlate(bool up) { _strip->toolHideDisplay(up); }

// ---------------------------------------------------------------------------- module tools

void ZL032_ears_EarsModular::onDirtyCatched(CureEvent& e) {
    if (!e.cureItem() || !e.toolItem()) return;
    // The name is kept because tapThroughDone() runs from a timer, long after this event and its
    // tool item are out of reach.
    _currentTool = keyOf(*e.toolItem()->ui());
    // While this is set, onToolStatusChange() leaves out the let-go sound; onDirtyCleaned() clears
    // it.
    _busy = true;
    movePlate(false);
    auto spot = e.cureItem()->ui();
    const std::string& name = spot->name();
    // Spots 6, 7 and 8 also have to be tapped through to their last frame after the catch. For the
    // other spots this handler has nothing more to do.
    if (!hasPart(name, "dirty6") && !hasPart(name, "dirty7") && !hasPart(name, "dirty8")) return;
    // The other clips in the ear stop taking input, so the taps can only reach this spot.
    DirtyClick(spot, false);
    _tapSpot = spot;
    spot->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onTapThroughClick));
    addEventListener(eng::Event::ENTER_FRAME, eng::on(this, &ZL032_ears_EarsModular::onTapThroughFrame));
}

void ZL032_ears_EarsModular::DirtyClick(const eng::DisplayObjectPtr& except, bool on) {
    // This is called in pairs, off and then on, with the same spot left out both times. The caller
    // looks after the input of that spot, and children that are not clips are untouched.
    auto children = _earsMc->children();
    for (const auto& child : children)
        if (child != except && std::dynamic_pointer_cast<eng::TimelineClip>(child)) child->setInputEnabled(on);
}

void ZL032_ears_EarsModular::onTapThroughClick(eng::MouseEvent& e) {
    // The clip plays on from wherever it stands, so repeated taps work through it piece by piece.
    if (auto spot = dynamic_cast<eng::TimelineClip*>(e.currentTarget())) spot->play();
}

void ZL032_ears_EarsModular::onTapThroughFrame(eng::Event&) {
    // The end is checked on every frame and not in the click handler, because the clip is still
    // playing after the last tap.
    if (!_tapSpot || _tapSpot->currentFrame() < _tapSpot->totalFrames()) return;
    removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &ZL032_ears_EarsModular::onTapThroughFrame));
    _tapSpot->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onTapThroughClick));
    _tapSpot->setVisible(false);
    _tapSpot->setInputEnabled(false);
    // The spot is still needed here as the exception, so it is released only afterwards.
    DirtyClick(_tapSpot, true);
    _tapSpot.reset();
    _timers.later(this, TAP_THROUGH_DELAY_MS, [this] { tapThroughDone(); });
}

void ZL032_ears_EarsModular::tapThroughDone() {
    auto tool = _cureModule->getToolItemByName(_currentTool);
    // A tool with spots left keeps its place in the chain: the tray comes back up with the same
    // tool, and only the last spot brings out the next one.
    if (tool && tool->allTargetCureItemCleaned()) {
        ZL032_ears_RecordToolOver::recordPushName(_currentTool, _recordIcon);
        toolHideDisplay(nextToolName(_currentTool));
    }
    movePlate(true);
}

void ZL032_ears_EarsModular::onDirtyCleaned(CureEvent& e) {
    // The busy period that began with the catch ends here, and with it the silence of the let-go
    // sound.
    _busy = false;
    movePlate(true);
    if (e.cureItem()) e.cureItem()->ui()->setInputEnabled(false);
}

void ZL032_ears_EarsModular::onToolStatusChange(CureEvent& e) {
    if (!e.toolItem()) return;
    const std::string& status = e.toolItem()->status();
    // Picking up always sounds; a return to normal sounds only outside a treatment, so a tool that
    // has caught a spot comes back silently.
    if (status == ToolItemStatus::DRAGGING) play(ZL032_ears_Musics::SOUND_DOWN_TOOL);
    else if (status == ToolItemStatus::NORMAL && !_busy) play(ZL032_ears_Musics::SOUND_LET_GO_TOOL);
}

void ZL032_ears_EarsModular::onToolAllDirtyCleaned(CureEvent& e) {
    if (!e.toolItem()) return;
    const std::string name = keyOf(*e.toolItem()->ui());
    if (name == "tool6" || name == "tool7" || name == "tool8") {
        // These tools are merely hidden here. Their spots still have to be tapped through, so
        // tapThroughDone() records them and moves the chain on.
        e.toolItem()->ui()->setVisible(false);
        return;
    }
    if (name != "tool2" && name != "tool4" && name != "tool5" && name != "tool9") return;
    _strip->advance(false);
    ZL032_ears_RecordToolOver::recordPushName(name, _recordIcon);
    // The earwax panel comes between tool5 and tool6, so the tray stays as it is and
    // onEarwaxSuccess() continues the chain.
    if (name == "tool5") {
        _earwaxPanel = std::make_shared<ZL032_ears_ClearEarwax>();
        _earwaxPanel->addEventListener(ZL032_ears_ClearEarwax::PANEL_SUCCESS, eng::on(this, &ZL032_ears_EarsModular::onEarwaxSuccess));
        addChild(_earwaxPanel);
        return;
    }
    if (name == "tool9" && _tool10) _tool10->setInputEnabled(true);
    movePlate(true);
    // Three tools get this far: tool2 brings out tool3, tool4 brings out tool5, and tool9 brings
    // out tool10.
    toolHideDisplay(nextToolName(name));
}

void ZL032_ears_EarsModular::onEarwaxSuccess(eng::Event&) {
    if (!_earwaxPanel) return;
    // The panel may report success more than once, so the listener is taken off before the panel
    // is ended.
    _earwaxPanel->removeEventListener(ZL032_ears_ClearEarwax::PANEL_SUCCESS, eng::on(this, &ZL032_ears_EarsModular::onEarwaxSuccess));
    endPanel(_earwaxPanel);
    movePlate(true);
    toolHideDisplay("tool6");
}

// ---------------------------------------------------------------------------- launchers

void ZL032_ears_EarsModular::onLauncherDown(eng::MouseEvent& e) {
    auto* launcher = e.currentTarget();
    // The tray is shut for as long as the pop-up is up, so a second press cannot open another one;
    // trayBackUp() opens it again.
    _toolMc->setInputEnabled(false);
    eng::TweenManager::instance().to(_toolMc, LAUNCHER_SLIDE_SECONDS, {{"y", _strip->parkedY()}});
    std::shared_ptr<eng::Sprite> popup;
    // The pop-up is kept in its member as well as in the local pointer, because the result
    // handlers tell the two panels apart by comparing the event's target with the members.
    if (launcher == _game6.get()) popup = _connectionPanel = std::make_shared<ZL032_ears_ConnectionPanel>();
    else if (launcher == _game9.get()) popup = _assemblyPanel = std::make_shared<ZL032_ears_AssemblyGunPanel>();
    if (!popup) return;
    popup->addEventListener(ZL032_ears_Popup::PANEL_SUCCESS, eng::on(this, &ZL032_ears_EarsModular::onLauncherSuccess));
    popup->addEventListener(ZL032_ears_Popup::PANEL_FAIL, eng::on(this, &ZL032_ears_EarsModular::onLauncherFail));
    addChild(popup);
}

void ZL032_ears_EarsModular::onLauncherSuccess(eng::Event& e) {
    bool connection = _connectionPanel && e.currentTarget() == _connectionPanel.get();
    auto launcher = connection ? _game6 : _game9;
    // A solved launcher takes no more presses, while after a failure it stays active and the
    // pop-up can be tried again.
    if (launcher) launcher->setInputEnabled(false);
    if (auto tool = _cureModule->getToolItemByName(connection ? "tool6" : "tool9")) tool->setAvailable(true);
    // Taking the pop-up down and raising the tray is the same for both results, so success ends in
    // the failure handler.
    onLauncherFail(e);
}

void ZL032_ears_EarsModular::onLauncherFail(eng::Event& e) {
    if (_connectionPanel && e.currentTarget() == _connectionPanel.get()) {
        _connectionPanel->Dispose();
        _connectionPanel->removeFromParent();
        // This code runs inside an event sent by the panel itself, so the last reference must
        // outlive the dispatch.
        releaseAfterDispatch(_connectionPanel);
    } else if (_assemblyPanel && e.currentTarget() == _assemblyPanel.get()) endPanel(_assemblyPanel);
    trayBackUp();
}

void ZL032_ears_EarsModular::trayBackUp() {
    _toolMc->setInputEnabled(true);
    eng::TweenManager::instance().to(_toolMc, LAUNCHER_SLIDE_SECONDS, {{"y", _strip->raisedY()}});
}

// ---------------------------------------------------------------------------- manual tool

void ZL032_ears_EarsModular::manualSpotDone() {
    // The tray was shut at the first touch of the spot and is opened again now that the spot has
    // played out.
    _toolMc->setInputEnabled(true);
    _strip->advance(false);
    ZL032_ears_RecordToolOver::recordPushName("tool3", _recordIcon);
    _woundPanel = std::make_shared<ZL032_ears_WoundPanel>();
    _woundPanel->addEventListener(ZL032_ears_Popup::PANEL_SUCCESS, eng::on(this, &ZL032_ears_EarsModular::onWoundSuccess));
    _woundPanel->addEventListener(ZL032_ears_Popup::PANEL_FAIL, eng::on(this, &ZL032_ears_EarsModular::onWoundFail));
    addChild(_woundPanel);
}

void ZL032_ears_EarsModular::onWoundSuccess(eng::Event&) {
    if (_dirty3Mc) _dirty3Mc->setVisible(false);
    endPanel(_woundPanel);
    // The visible tool is changed before the tray moves, so it comes up with tool4 already
    // showing.
    toolHideDisplay("tool4");
    movePlate(true);
}

void ZL032_ears_EarsModular::onWoundFail(eng::Event&) {
    endPanel(_woundPanel);
    // The spot rests on its last frame: the next touch opens a new wound pop-up at once.
    _manualTool->putBack();
}

// ---------------------------------------------------------------------------- the end, quit

void ZL032_ears_EarsModular::onRemoveWaterOver(eng::Event&) {
    // The ending may run only once, however often the water spray reports.
    if (_over) return;
    _over = true;
    _sparkle = UIAssets::flashEffect();
    _earsMc->addChild(_sparkle);
    if (auto sound = SoundAssets::getEffectSound(1)) sound->play(0);
    if (_waterSpray) {
        _waterSpray->removeEventListener(ZL032_ears_WaterSpray::REMOVE_WATER_OVER, eng::on(this, &ZL032_ears_EarsModular::onRemoveWaterOver));
        endPanel(_waterSpray);
    }
    ZL032_ears_RecordToolOver::recordPushName("tool10", _recordIcon);
    _toolMc->setVisible(false);
    _timers.later(this, OVER_DELAY_MS, [this] {
        // The sparkle is stopped and removed before the event goes out, so listeners find the
        // scene without it.
        if (_sparkle) {
            _sparkle->gotoAndStop(1);
            _sparkle->removeFromParent();
            _sparkle.reset();
        }
        eng::Event over(EARS_MODULAR_OVER);
        dispatchEvent(over);
    });
}

void ZL032_ears_EarsModular::onHomeClick(eng::MouseEvent&) {
    // A second click during the delay would ask for another ad and another quit, and this flag
    // prevents both.
    if (_quitting) return;
    _quitting = true;
    ZL032_ears_RecordToolOver::ToolOverFalse();
    AdAPI::showSceneChangeAd();
    // The record list cannot be opened by its icon any more once the scene is on its way out.
    _recordIcon->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onRecordClick));
    _homeBtn->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onHomeClick));
    _timers.later(this, QUIT_DELAY_MS, [this] {
        GameEvent quit(GameEvent::LEVEL_QUIT);
        dispatchEvent(quit);
    });
}

void ZL032_ears_EarsModular::onRecordClick(eng::MouseEvent&) { ZL032_ears_RecordToolOver::GetToolData(); }

void ZL032_ears_EarsModular::dispose() {
    // Repeated calls do nothing, so more than one owner or path may end the scene.
    if (_disposed) return;
    _disposed = true;
    auto keep = pin();
    // The delayed steps go first, so none of them can run on a scene that is partly taken apart.
    _timers.cancel();
    // This listener exists only while a spot is being tapped through, and a scene closed in that
    // state would otherwise keep it.
    removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &ZL032_ears_EarsModular::onTapThroughFrame));
    if (_manualTool) _manualTool->release();
    if (_strip) _strip->release();
    if (_scaledisc) _scaledisc->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onMagnifierClick));
    if (_homeBtn) _homeBtn->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onHomeClick));
    if (_recordIcon) _recordIcon->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_EarsModular::onRecordClick));
    if (_cureModule) {
        _cureModule->removeEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL032_ears_EarsModular::onToolAllDirtyCleaned));
        _cureModule->removeEventListener(CureEvent::TOOL_STATUS_CHANGE, eng::on(this, &ZL032_ears_EarsModular::onToolStatusChange));
        _cureModule->removeEventListener(CureEvent::DIRTY_CATCHED, eng::on(this, &ZL032_ears_EarsModular::onDirtyCatched));
        _cureModule->removeEventListener(CureEvent::DIRTY_CLEANED, eng::on(this, &ZL032_ears_EarsModular::onDirtyCleaned));
    }
    // Any of these may be null, depending on how far the chain has got when the scene is closed.
    if (_waterSpray) _waterSpray->dispose();
    if (_woundPanel) _woundPanel->dispose();
    if (_earwaxPanel) _earwaxPanel->dispose();
    if (_connectionPanel) _connectionPanel->Dispose();
    if (_assemblyPanel) _assemblyPanel->dispose();
    auto& tweens = eng::TweenManager::instance();
    // The magnifier's entry is null once it has been clicked away, hence the test inside the loop.
    for (const eng::DisplayObject* obj : {static_cast<eng::DisplayObject*>(_earsMc.get()), static_cast<eng::DisplayObject*>(_scaledisc.get())})
        if (obj) tweens.killTweensOf(obj);
    // The record list's mark panel is the level's too.
    PropertyManager::removeProperty(RecordToolOver::PANEL_KEY);
}

}  // namespace tc
