/*
 * Sets up the whole close-up in the constructor, then works on events until the pop-up of tool11
 * ends it. Cure module events and the manual tool's callbacks advance the same strip and push
 * names onto the record shared with the level. The pop-up answers with one of two events: OVER
 * leads to a delayed HEART_OVER for the level, and REMOVED hands tool11 back for another try. The
 * owner has to call release(), because the destructor cancels nothing by itself.
 */
#include "levels/ZL02/ZL031_heart_4_HeartModule.h"

#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassSpace.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL02/ZL031_heart_4_Layout.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/RecordToolOvers.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"

namespace tc {

namespace {
constexpr int LOCK = ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED;
constexpr int HIDE = ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED;
}  // namespace

ZL031_heart_4_HeartModule::ZL031_heart_4_HeartModule() {
    const double W = LevelSkeleton::W();
    const double H = LevelSkeleton::H();
    auto space = eng::ClassSpace::current();
    addChild(space->create("ZL031_heart_4_bg2"));

    _heartMc = space->create<eng::Container>("ZL031_heart_4_heart");
    LayoutUtils::adjustSize(*_heartMc);
    _heartMc->setX(W / 2);
    _heartMc->setY(H / 2);
    addChild(_heartMc);
    // The vessel stays hidden until tool10 has finished; onToolAllDirtyCleaned shows it then.
    if (auto heart = _heartMc->child<eng::Container>("heart"))
        if (auto vessel = heart->getChildByName("vessel")) vessel->setVisible(false);
    // Added after the heart and before the strip, so the frame lies over the one and under the
    // other.
    addChild(space->create("ZL031_heart_4_redFrame"));

    _strip = std::make_shared<PagedToolStrip>(strip_layouts::ZL02_HEART, space->create<eng::Container>("ZL031_heart_4_tool2"));
    _strip->raiseWhenHidden = {"tool7", "tool8"};
    addChild(_strip->strip());
    _strip->rise(FIRST_RISE_DELAY);

    buildButtons();
    buildTreatment();
}

ZL031_heart_4_HeartModule::~ZL031_heart_4_HeartModule() = default;

void ZL031_heart_4_HeartModule::buildButtons() {
    auto buttons = ZL031_heart_4_Layout::placeButtons(*this);
    _homeBtn = buttons.home;
    _recordIcon = buttons.record;
    _appWall = buttons.appWall;
    _subs.add(_homeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL031_heart_4_HeartModule::onHomeClick));
    _subs.add(_recordIcon, eng::MouseEvent::CLICK, eng::on(this, &ZL031_heart_4_HeartModule::onRecordClick));
}

// Sorts the art by name: dirty9 spots and tool9 versions go to the manual tool, the rest to the
// cure module. The module's all-cleaned event isn't listened for, since the pop-up decides when
// the close-up is over.
void ZL031_heart_4_HeartModule::buildTreatment() {
    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL031_heart_4_HeartModule::onToolAllDirtyCleaned));
    _subs.add(_cureModule, CureEvent::TOOL_STATUS_CHANGE, eng::on(this, &ZL031_heart_4_HeartModule::onToolStatusChange));

    auto spots = _heartMc->children();
    for (const auto& spot : spots) {
        const std::string& name = spot->name();
        if (!LevelSkeleton::startsWithNoCase(name, "dirty")) continue;
        if (LevelSkeleton::startsWithNoCase(name, "dirty11")) {
            _cureModule->addCureItemUI(spot, CureItemProperty::RESET_WHEN_AIMED);
        } else if (LevelSkeleton::startsWithNoCase(name, "dirty9")) {
            // These spots are played by the manual tool, so they wait on frame 1 and aren't
            // registered with the cure module. A dirty9 name other than dirty9_1 lands in
            // _dirty92Mc.
            auto clip = artPart<eng::TimelineClip>(_heartMc, "ZL031_heart_4_heart", name);
            clip->gotoAndStop(1);
            (name == "dirty9_1" ? _dirty91Mc : _dirty92Mc) = clip;
        } else {
            _cureModule->addCureItemUI(spot);
        }
    }

    std::vector<eng::TimelineClipPtr> versions;
    auto tools = toolMc()->children();
    for (const auto& tool : tools) {
        const std::string& name = tool->name();
        if (name.find("tool9") != std::string::npos) {
            if (auto clip = std::dynamic_pointer_cast<eng::TimelineClip>(tool)) versions.push_back(clip);
        } else if (name == "tool7" || name == "tool8" || name == "tool10") {
            _cureModule->addToolItemUI(tool, LOCK | HIDE);
        } else if (name == "tool11") {
            // Registered without LOCK, unlike the tools above, because onPanelRemoved can make its
            // spot available again and the tool is then needed a second time.
            _cureModule->addToolItemUI(tool, HIDE);
        }
    }
    // tool9_1 plays dirty9_1, tool9_2 the other dirty9 spot.
    std::sort(versions.begin(), versions.end(), [](const auto& a, const auto& b) { return a->name() < b->name(); });
    _tool9 = std::make_shared<ManualTool>(manual_tools::ZL02_HEART, versions, std::vector<eng::TimelineClipPtr>{_dirty91Mc, _dirty92Mc});
    _tool9->onPress = eng::guarded(this, [this] { _strip->toolHideDisplay(false); });
    _tool9->onPutBack = eng::guarded(this, [this] { _strip->toolHideDisplay(true); });
    // Switches the strip's input off until onFinished switches it on again. The two belong
    // together: without the second, no later tool could be picked up.
    _tool9->onFirstCover = eng::guarded(this, [this] {
        hide("dirty8_1");
        hide("dirty8_2");
        toolMc()->setInputEnabled(false);
    });
    _tool9->onFinished = eng::guarded(this, [this] {
        toolMc()->setInputEnabled(true);
        _strip->advance();
        recordPushName("tool9");
    });
}

void ZL031_heart_4_HeartModule::hide(const std::string& spot) {
    if (auto clip = _heartMc->getChildByName(spot)) clip->setVisible(false);
}

void ZL031_heart_4_HeartModule::recordPushName(const std::string& name) {
    RecordToolOver::pushName(ZL031_heart_4_RecordToolOver::toolOverArr, name, _recordIcon);
}

void ZL031_heart_4_HeartModule::onToolStatusChange(CureEvent& e) { _strip->toolStatusChangeHandler(e); }

// Handles the cure module's tools; tool9 reports through its own callbacks. The name is copied
// first, so the tests below don't depend on what advancing the strip does to the tool.
void ZL031_heart_4_HeartModule::onToolAllDirtyCleaned(CureEvent& e) {
    if (!e.toolItem()) return;
    std::string name = e.toolItem()->ui()->name();
    _strip->advance();
    // Shows the vessel and clears away the spots of tool10 and tool7, together with the manual
    // tool's first spot.
    if (name == "tool10") {
        if (auto heart = _heartMc->child<eng::Container>("heart"))
            if (auto vessel = heart->getChildByName("vessel")) vessel->setVisible(true);
        for (const char* spot : {"dirty10_1", "dirty7_1", "dirty7_2"}) hide(spot);
        if (_tool9 && _tool9->dirty1Mc()) _tool9->dirty1Mc()->setVisible(false);
    }
    if (name == "tool11") {
        // Each finish of tool11 gets a new panel. On a second try the panel of the first is
        // disposed of before it is replaced.
        if (_panel) _panel->Dispose();
        _panel = std::make_shared<ZL031_heart_4_InsecticidalPanel>();
        addChild(_panel);
        _subs.add(_panel, ZL031_heart_4_InsecticidalPanel::OVER, eng::on(this, &ZL031_heart_4_HeartModule::onPanelOver));
        _subs.add(_panel, ZL031_heart_4_InsecticidalPanel::REMOVED, eng::on(this, &ZL031_heart_4_HeartModule::onPanelRemoved));
    }
    recordPushName(name);
}

// Waits HEART_OVER_DELAY_MS before telling the level. The call's id is kept so that release can
// cancel it, and is set to 0 as soon as the call runs, so release won't cancel one that is already
// spent.
void ZL031_heart_4_HeartModule::onPanelOver(eng::Event&) {
    if (_released) return;
    hide("dirty11_1");
    _overCall = eng::FrameLoop::instance().callLater(HEART_OVER_DELAY_MS, eng::guarded(this, [this] {
                                                         _overCall = 0;
                                                         if (_released) return;
                                                         if (auto heart = _heartMc->child<eng::TimelineClip>("heart")) heart->gotoAndStop(1);
                                                         eng::Event over(HEART_OVER);
                                                         // Stays the last statement, because the level
                                                         // answers this event by calling release() on this
                                                         // object.
                                                         dispatchEvent(over);
                                                     }));
}

// Undoes the finish of tool11: the spot becomes available, the strip's display is restored, and
// back() counters the advance() made before the pop-up opened.
void ZL031_heart_4_HeartModule::onPanelRemoved(eng::Event&) {
    if (_released) return;
    if (auto spot = _cureModule->getCureItemByName("dirty11_1")) spot->setAvailable(true);
    _strip->toolHideDisplay(true);
    _strip->back();
}

void ZL031_heart_4_HeartModule::onHomeClick(eng::MouseEvent&) {
    if (_released) return;
    // Runs a local copy, because going home can tear down this object and onHome with it while the
    // call is still under way.
    auto home = onHome;
    if (home) home();
}

void ZL031_heart_4_HeartModule::onRecordClick(eng::MouseEvent&) { ZL031_heart_4_RecordToolOver::GetToolData(); }

// Can be called twice, and is: closingWord releases the close-up, and the level's releaseListeners
// does so again. The flag is set before anything else, so a pop-up event or home click arriving
// during the release returns early.
void ZL031_heart_4_HeartModule::release() {
    if (_released) return;
    _released = true;
    if (_overCall) eng::FrameLoop::instance().cancelCall(_overCall);
    _overCall = 0;
    _subs.clear();
    if (_tool9) _tool9->release();
    // The strip needs no null test because the constructor makes it, while the panel exists only
    // once tool11 has finished.
    _strip->release();
    if (_panel) _panel->Dispose();
    eng::TweenManager::instance().killTweensOf(_recordIcon.get());
}

}  // namespace tc
