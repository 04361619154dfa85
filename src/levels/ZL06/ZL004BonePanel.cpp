/*
 * Drops the X-ray panel in, runs its own small cure module and slides the panel out again. Input
 * stays off until arrived, then the first finished tool swaps dirty13_1 for dirty14_1, and the end
 * of all spots sends BONE_OVER and books the exit. That exit and the close button both go through
 * removePanel, where _leaving lets one slide-out start; left then sends REMOVE_BONE_PANEL.
 */
#include "levels/ZL06/ZL004BonePanel.h"

#include "engine/anim/TweenManager.h"
#include "engine/display/TimelineClip.h"
#include "layout/LayoutUtils.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/RecordToolOvers.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

ZL004BonePanel::ZL004BonePanel() : LevelPopup(LevelPopupSpec{}) {}

// init runs once a shared_ptr owns the panel, so if the art makes it throw, the half-built panel
// is freed and the error reaches the caller.
std::shared_ptr<ZL004BonePanel> ZL004BonePanel::create() {
    std::shared_ptr<ZL004BonePanel> panel(new ZL004BonePanel());
    panel->init();
    return panel;
}

ZL004BonePanel::~ZL004BonePanel() = default;

void ZL004BonePanel::init() {
    const double W = LevelSkeleton::W();
    const double H = LevelSkeleton::H();
    addmaskSpr();

    _bonePanel = makeArt(PANEL_CLASS);
    _toolsMc = artPart(_bonePanel, PANEL_CLASS, "tools");
    _dirtysMc = artPart(_bonePanel, PANEL_CLASS, "dirtys");
    _closeBtn = _bonePanel->getChildByName("closeBtn");
    addChild(_bonePanel);
    LayoutUtils::adjustSize(*_bonePanel);
    _bonePanel->setX(0.5 * W);
    // Read after adjustSize. A panel 500 high waits at y -300, so with its origin in the middle
    // its lower edge is 50 above the stage.
    _bonePanel->setY(-PARKED_SHARE * _bonePanel->height());
    _bonePanel->setInputEnabled(false);

    eng::TweenOptions o;
    o.delay = DROP_DELAY_SECONDS;
    o.ease = eng::Ease::backOut;
    o.onComplete = eng::guarded(this, [this] { arrived(); });
    eng::TweenManager::instance().to(_bonePanel, SLIDE_SECONDS, {{"y", 0.5 * H}}, o);

    // The close button is optional, unlike the tools and dirtys parts fetched through artPart.
    if (_closeBtn) {
        PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
        _subs.add(_closeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL004BonePanel::onCloseClick));
    }
    addDirtyAndTool();
}

// Called before the panel is added, so the sheet lies under it.
void ZL004BonePanel::addmaskSpr() {
    _maskSpr = std::make_shared<eng::Sprite>();
    _maskSpr->graphics().beginFill(0x000000, MASK_ALPHA);
    _maskSpr->graphics().drawRect(0, 0, LevelSkeleton::DESIGN_WIDTH, LevelSkeleton::DESIGN_HEIGHT);
    _maskSpr->graphics().endFill();
    addChild(_maskSpr);
}

void ZL004BonePanel::addDirtyAndTool() {
    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL004BonePanel::onToolAllDirtyCleaned));
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL004BonePanel::onModuleAllDirtyCleaned));
    auto spots = _dirtysMc->children();
    for (const auto& spot : spots)
        if (LevelSkeleton::startsWithNoCase(spot->name(), "dirty"))
            _cureModule->addCureItemUI(spot, CureItemProperty::AUTO_CLEAN_WHEN_CATCHED);
    // Hidden only after the loop has registered it, so the module counts it from the start and is
    // not done when dirty13_1 alone is clean.
    showSpot("dirty14_1", false);
    if (auto setter = _toolsMc->getChildByName("tool13"))
        _cureModule->addToolItemUI(setter, ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED);
    if (auto glue = _toolsMc->getChildByName("tool14"))
        _cureModule->addToolItemUI(glue, ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED, {"tool13"});
}

void ZL004BonePanel::showSpot(const char* name, bool on) {
    if (auto spot = _dirtysMc->getChildByName(name)) spot->setVisible(on);
}

// Input comes on here for the whole panel, so neither the tools nor the close button answer during
// the drop.
void ZL004BonePanel::arrived() {
    if (auto boot = _bonePanel->child<eng::TimelineClip>("bootMc")) boot->gotoAndPlay(2);
    if (!_leaving) _bonePanel->setInputEnabled(true);
}

void ZL004BonePanel::onCloseClick(eng::MouseEvent&) {
    if (_leaving) return;
    // The level put the X-ray tool on the record list when it opened this panel.
    if (!_isOverBoo) ZL004RecordToolOver::removeToolName("tool10");
    removePanel();
}

void ZL004BonePanel::onToolAllDirtyCleaned(CureEvent&) {
    showSpot("dirty14_1", true);
    showSpot("dirty13_1", false);
}

// BONE_OVER goes out at once, so the level unlocks its next tool while the mended bone stays in
// view for 1200 ms. A close tap in that time leaves sooner, and the delayed removePanel then finds
// _leaving set and does nothing.
void ZL004BonePanel::onModuleAllDirtyCleaned(CureEvent&) {
    if (!settle()) return;
    _isOverBoo = true;
    dispatch(BONE_OVER);
    later(LEAVE_DELAY_MS, [this] { removePanel(); });
}

void ZL004BonePanel::removePanel() {
    if (_leaving) return;
    _leaving = true;
    _bonePanel->setInputEnabled(false);
    auto& tweens = eng::TweenManager::instance();
    // A drop still running would pull y the other way.
    tweens.killTweensOf(_bonePanel.get());
    eng::TweenOptions o;
    o.ease = eng::Ease::backInOut;
    o.onComplete = eng::guarded(this, [this] { left(); });
    tweens.to(_bonePanel, SLIDE_SECONDS, {{"y", -PARKED_SHARE * _bonePanel->height()}}, o);
}

// The sheet stays up through the slide and goes only now. The level disposes the panel during this
// dispatch, so it must come last.
void ZL004BonePanel::left() {
    if (_maskSpr) _maskSpr->removeFromParent();
    dispatch(REMOVE_BONE_PANEL);
}

void ZL004BonePanel::onClosed() { eng::TweenManager::instance().killTweensOf(_bonePanel.get()); }

}  // namespace tc
