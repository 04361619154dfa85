/*
 * Plays two treatments in turn on one panel: a choice of three alternatives that opens a pop-up,
 * then "tool2" on a spot kept by the cure module. Adding the panel to the stage starts build(),
 * which lays out the art and wires the tools. The first treatment is followed by hand: a held
 * alternative that touches "dirty1_1" leads to openPopup(), and the pop-up's result either
 * restores the strip or swaps in "tool2". Once the module reports its spots clean, the panel
 * closes and dispatches LUNG_CLOSE.
 */
#include "levels/ZL03/ZL030Copy31LungPanel.h"

#include <cmath>

#include "layout/LayoutUtils.h"
#include "levels/ZL03/LevelMusics_ZL030.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/ToolRows.h"
#include "manager/TipManager.h"
#include "modules/cure/ToolItemProperty.h"

namespace tc {

namespace {
constexpr LevelPopupSpec PANEL{};
constexpr ToolRow TOOLS[] = {{"tool2", ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED | ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED}};
}  // namespace

ZL030Copy31LungPanel::ZL030Copy31LungPanel() : LevelPopup(PANEL) {
    _subs.add(*this, eng::Event::ADDED_TO_STAGE, eng::on(this, &ZL030Copy31LungPanel::onFirstArrival));
}

ZL030Copy31LungPanel::~ZL030Copy31LungPanel() = default;

void ZL030Copy31LungPanel::onFirstArrival(eng::Event& e) {
    // An arrival reported for another target, such as a child, must not start the build.
    if (e.target() != this) return;
    // Removed before build() adds children, so the panel is built once even if it is put on the
    // stage again.
    _subs.remove(*this, eng::Event::ADDED_TO_STAGE, eng::on(this, &ZL030Copy31LungPanel::onFirstArrival));
    try {
        build();
    } catch (const eng::GameError&) {
        if (onArtFailed) onArtFailed();
    }
}

void ZL030Copy31LungPanel::build() {
    const double W = LevelSkeleton::W();
    const double H = LevelSkeleton::H();
    _clip = makeArt(CLIP_CLASS);
    addChild(_clip);
    _dirtyMc = artPart(_clip, CLIP_CLASS, "dirtyMc");
    _toolMc = artPart(_clip, CLIP_CLASS, "toolMc");
    _toolBar = _toolMc->getChildByName("ToolBar");
    _dirty1 = artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "dirtyMc/dirty1_1");
    _dirtyMc->setInputEnabled(false);
    if (auto animation = _clip->getChildByName("AnimationMc")) animation->setInputEnabled(false);
    if (_toolBar) _toolBar->setInputEnabled(false);

    LayoutUtils::adjustWidthTo(*_dirtyMc, W * DIRTY_WIDTH_SHARE);
    eng::Rect box = _dirtyMc->getBounds(_clip.get());
    // Shifts by the visible bounds, not the origin. With W = 1000 and bounds 850 wide starting at
    // 20, x grows by 75 - 20 = 55 and the left edge lands on 75, leaving 75 on each side.
    _dirtyMc->setX(_dirtyMc->x() + (W - box.width) / 2 - box.x);
    LayoutUtils::adjustWidthTo(*_toolMc, W);
    _toolMc->setX(0);
    double plate = zl03::heightIn(_toolBar, _clip.get());
    _toolMc->setY(H - plate);

    _else = std::make_shared<zl03::ElseTools>(
        std::array{artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "toolMc/elseTool_1"), artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "toolMc/elseTool_2"),
                   artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "toolMc/elseTool_3")},
        2);
    _else->lock();
    // Centres the picture in the space above the plate, on whole units. With H - plate = 498.5 and
    // a picture 301 high: 498 / 2 - 150.5 = 98.5, cut to 98.
    _dirtyMc->setY(std::trunc(std::trunc(H - plate) / 2 - _dirtyMc->height() / 2));

    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL030Copy31LungPanel::onModuleAllDirtyCleaned));
    _plate = std::make_shared<zl03::PlateReaction>(_toolBar);
    _plate->listen(_cureModule);
    // "dirty1_1" is not registered; onFrame tests it by hand. The module's completion therefore
    // depends on this spot alone and cannot come from the alternatives.
    _cureModule->addCureItemUI(artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "dirtyMc/dirty2_1"));
    auto tool2 = artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "toolMc/tool2");
    addToolRows(*_cureModule, *_toolMc, TOOLS);
    // Stays hidden until nextChangeTool() brings it on in place of the alternatives.
    tool2->setVisible(false);

    _else->onPress = [this](eng::TimelineClip& tool) { onPress(tool); };
    _else->onFrame = [this](eng::TimelineClip& tool) { onFrame(tool); };
    _else->onRelease = [this](eng::TimelineClip& tool) { onRelease(tool); };
    _else->offer();
    showGuide(PlayerGuide__quib_90::instance(), _else->tools()[0]->localToGlobal({0, 0}), _dirty1->localToGlobal({0, 0}));
    addAdvertBadge(_else->tools()[2]);
    _changer = std::make_shared<zl03::OneToolStrip>(_toolMc, _toolBar, std::static_pointer_cast<eng::DisplayObject>(_clip), 0.5);
}

void ZL030Copy31LungPanel::onPress(eng::TimelineClip& tool) {
    zl03::play(LevelMusics_ZL030::SOUND_PANEL_ENTER);
    if (_toolBar) _toolBar->setVisible(false);
    if (_dirty1->visible()) zl03::circleTipOn(_dirty1);
    tool.gotoAndStop(3);
}

void ZL030Copy31LungPanel::onFrame(eng::TimelineClip& tool) {
    // The spot's visibility doubles as the "still to do" mark: onGibletsGameOver hides it, and
    // from then on no touch counts.
    if (!_dirty1->visible() || !tool.hitTestObject(*_dirty1)) return;
    if (_toolBar) _toolBar->setVisible(true);
    // Tells onRelease that the glide home has already begun here. Without it, letting go would
    // start a second glide whose end switches the strip's input back on while the pop-up is
    // opening.
    _elseBool = true;
    _else->stopFollowing();
    tool.gotoAndStop(1);
    _toolMc->setInputEnabled(false);
    _else->glideBack(eng::guarded(this, [this] { openPopup(); }));
}

void ZL030Copy31LungPanel::onRelease(eng::TimelineClip& tool) {
    zl03::play(LevelMusics_ZL030::SOUND_PANEL_UP);
    _else->showAll(true);
    if (_toolBar) _toolBar->setVisible(true);
    TipManager::removeAllTip();
    tool.gotoAndStop(1);
    _toolMc->setInputEnabled(false);
    // The touch has already sent the tool home and its glide ends in openPopup(), so the input
    // stays off.
    if (_elseBool) return;
    _else->glideBack(eng::guarded(this, [this] { _toolMc->setInputEnabled(true); }));
}

void ZL030Copy31LungPanel::openPopup() {
    TipManager::removeAllTip();
    _else->stopHearingRelease();
    _else->forget();
    try {
        _popup = ZL030Copy31GibletsPanel::open();
    } catch (const eng::GameError&) {
        if (onArtFailed) onArtFailed();
        // The strip is left as it is; the owner has been told and decides how to go on.
        return;
    }
    _subs.add(_popup, ZL030Copy31GibletsPanel::GAME_OVER, eng::on(this, &ZL030Copy31LungPanel::onGibletsGameOver));
    _subs.add(_popup, ZL030Copy31GibletsPanel::CLOSE, eng::on(this, &ZL030Copy31LungPanel::onGibletsClose));
    _toolMc->setVisible(false);
}

void ZL030Copy31LungPanel::onGibletsGameOver(eng::Event&) {
    _dirty1->setVisible(false);
    _toolMc->setVisible(true);
    nextChangeTool();
}

void ZL030Copy31LungPanel::onGibletsClose(eng::Event&) {
    // The spot is still visible, so clearing the flag and restoring the strip lets the child try
    // an alternative again.
    _elseBool = false;
    _else->showAll(true);
    _toolMc->setVisible(true);
    _toolMc->setInputEnabled(true);
}

void ZL030Copy31LungPanel::nextChangeTool() {
    // The swap is handed to the changer as a callback, so the old tools go and "tool2" appears at
    // the moment the changer picks.
    _changer->change(eng::guarded(this, [this] {
        for (const auto& tool : _else->tools()) {
            tool->gotoAndStop(2);
            tool->setVisible(false);
        }
        _else->retire();
        if (auto tool2 = _toolMc->getChildByName("tool2")) tool2->setVisible(true);
    }));
}

void ZL030Copy31LungPanel::onModuleAllDirtyCleaned(CureEvent&) {
    if (!settle()) return;
    close();
    dispatch(LUNG_CLOSE);
}

void ZL030Copy31LungPanel::onClosed() {
    if (_popup) _popup->dispose();
    // A panel closed before its first arrival has no art to stop.
    if (!_clip) return;
    if (auto animation = _clip->child<eng::TimelineClip>("AnimationMc")) animation->stop();
    if (auto fei = _dirtyMc->child<eng::TimelineClip>("feiMc")) fei->stop();
    if (_else) _else->retire();
}

}  // namespace tc
