#include "levels/ZL03/ZL030Copy31AirwayPanel.h"

#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/ToolRows.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

namespace {
constexpr LevelPopupSpec PANEL{};
constexpr ToolRow TOOLS[] = {{"tool1", ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED | ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED}};
}  // namespace

std::shared_ptr<ZL030Copy31AirwayPanel> ZL030Copy31AirwayPanel::make() {
    auto panel = std::make_shared<ZL030Copy31AirwayPanel>(Key{});
    panel->start();
    return panel;
}

ZL030Copy31AirwayPanel::ZL030Copy31AirwayPanel(Key) : LevelPopup(PANEL) {
    const double W = LevelSkeleton::W();
    _clip = makeArt(CLIP_CLASS);
    addChild(_clip);
    _box = artPart(_clip, CLIP_CLASS, "BoxMc");
    const double H = LevelSkeleton::H();
    if (GameInfo::isPad) LayoutUtils::adjustWidthTo(*_box, W);
    else LayoutUtils::adjustHeightTo(*_box, H);
    // The close-up hides the scene on every screen shape: where the usual fit falls short of one
    // side of the stage (a screen wider or taller than the design), the other fit covers it. It
    // reaches a screen pixel past the sides and the bottom, so that an edge that would fall
    // inside the last pixel leaves no sliver of the scene showing.
    const double bleedX = LayoutUtils::screenWidthToFlashWidth(1), bleedY = LayoutUtils::screenHeightToFlashHeight(1);
    if (_box->width() < W + 2 * bleedX) LayoutUtils::adjustWidthTo(*_box, W + 2 * bleedX);
    if (_box->height() < H + bleedY) LayoutUtils::adjustHeightTo(*_box, H + bleedY);
    _box->setX(W / 2 - _box->width() / 2);
    _clip->setInputEnabled(false);

    _dirtyMc = artPart(_clip, CLIP_CLASS, "BoxMc/dirtyMc");
    _cureModule = std::make_shared<CureModule>();
    for (const auto& spot : _dirtyMc->children())
        if (LevelSkeleton::startsWithNoCase(spot->name(), "dirty")) _cureModule->addCureItemUI(spot);
    _tool1 = artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "tool1");
    addToolRows(*_cureModule, *_clip, TOOLS);
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL030Copy31AirwayPanel::onModuleAllDirtyCleaned));

    _closeBtn = artPart<eng::DisplayObject>(_clip, CLIP_CLASS, "closeBtn");
    _subs.add(_closeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL030Copy31AirwayPanel::onCloseClick));
    PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
    LayoutUtils::adjustSize(*_closeBtn);
}

void ZL030Copy31AirwayPanel::start() {
    // The panel is not on the stage yet: the hand's points are the panel's own, and it moves with it.
    auto firstSpot = artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "BoxMc/dirtyMc/dirty1_1");
    showGuide(PlayerGuide__quib_90::instance(), _tool1->localToGlobal({0, 0}), firstSpot->localToGlobal({0, 0}));

    auto dh1 = artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "BoxMc/DH_1");
    auto dh2 = _box->child<eng::TimelineClip>("DH_2");
    _intro->watch(dh1, eng::guarded(this, [this] { introEnded(); }));
    dh1->gotoAndPlay(2);
    if (dh2) dh2->gotoAndPlay(2);
    for (const char* name : {"dirty1_3", "dirty1_1"})
        if (auto spot = _dirtyMc->getChildByName(name)) spot->setVisible(false);
}

ZL030Copy31AirwayPanel::~ZL030Copy31AirwayPanel() = default;

void ZL030Copy31AirwayPanel::introEnded() {
    for (const char* name : {"dirty1_3", "dirty1_1"})
        if (auto spot = _dirtyMc->getChildByName(name)) spot->setVisible(true);
    for (const char* name : {"DH_1", "DH_2"})
        if (auto clip = _box->getChildByName(name)) clip->setVisible(false);
    _clip->setInputEnabled(true);
}

void ZL030Copy31AirwayPanel::onModuleAllDirtyCleaned(CureEvent&) {
    if (!settle()) return;
    close();
    dispatch(GAME_OVER);
}

void ZL030Copy31AirwayPanel::onCloseClick(eng::MouseEvent&) {
    if (closed()) return;
    close();
    dispatch(CLOSE);
}

void ZL030Copy31AirwayPanel::onClosed() {
    if (auto animation = _box->child<eng::TimelineClip>("AnimationMc")) animation->stop();
    _intro->stop();
}

}  // namespace tc
