/*
 * Runs one round of the juicer pop-up from drawing the order to closing. init() finds the art
 * parts, opens the pop-up, draws the fruits and then registers spots and tools with a CureModule,
 * which reports back through events. Each ordered fruit that is done raises _fruitsInt, and the
 * third starts the juicer clip and swaps the close click for a frame watcher. The clip's "over"
 * event leads to JUICER_OVER and a delayed close. _itemArr is the shared state: order card, tool
 * sorting, guide and the hiding of the spots all read it, so it must be filled first.
 */
#include "levels/ZL06/ZL004JuicerPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/core/Random.h"
#include "engine/media/SoundEffectManager.h"
#include "levels/ZL06/ZL004Musics.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/GuideHands.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

namespace {
constexpr LevelPopupSpec POPUP{.popupId = ZL004JuicerPanel::POPUP_ID,
                               .scale = ZL004JuicerPanel::POPUP_SCALE,
                               .popupSound = ZL004JuicerPanel::POPUP_SOUND_CLASS,
                               .removeDelayMs = 0};

// Builds the numbered child names of the art: numbered("dirty", 5, "_1") gives "dirty5_1".
std::string numbered(const char* prefix, int n, const char* suffix = "") { return prefix + std::to_string(n) + suffix; }
}  // namespace

std::shared_ptr<ZL004JuicerPanel> ZL004JuicerPanel::create() {
    // The constructor is private, so make_shared can't reach it. init() runs once the panel is
    // owned, so a throw from it still destroys the panel.
    std::shared_ptr<ZL004JuicerPanel> panel(new ZL004JuicerPanel());
    panel->init();
    return panel;
}

ZL004JuicerPanel::ZL004JuicerPanel() : LevelPopup(POPUP) {}

ZL004JuicerPanel::~ZL004JuicerPanel() = default;

void ZL004JuicerPanel::init() {
    _juicerMc = makeArt(PANEL_CLASS);
    _items = artPart(_juicerMc, PANEL_CLASS, "items");
    _tools = artPart(_juicerMc, PANEL_CLASS, "tools");
    _dirtys = artPart(_juicerMc, PANEL_CLASS, "dirtys");
    _juicer = artPart<eng::TimelineClip>(_juicerMc, PANEL_CLASS, "dirtys/juicer");
    _closeBtn = _juicerMc->getChildByName("closeBtn");
    openPopup(_juicerMc);
    if (_closeBtn) {
        PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
        _playing.add(_closeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL004JuicerPanel::onCloseClick));
        // The close button stays dead until the guide timer in addDirtyAndTool() turns it on, 1000
        // ms later.
        _closeBtn->setInputEnabled(false);
    }
    // The draw must come first, since addDirtyAndTool() sorts the tools by the numbers in
    // _itemArr.
    itemsRandom();
    addDirtyAndTool();
}

void ZL004JuicerPanel::itemsRandom() {
    // Repeats are thrown back, so the loop ends with three different numbers; that needs DRAWN to
    // be no larger than FRUITS.
    while (_itemArr.size() < DRAWN) {
        // A random value of 0.5 gives 1 + trunc(4.0) = 5, and 0.99 gives 1 + trunc(7.92) = 8. The
        // clamp keeps a value of exactly 1.0 from giving 9.
        int n = 1 + static_cast<int>(std::trunc(FRUITS * eng::Random::instance().next()));
        n = std::clamp(n, 1, FRUITS);
        if (!drawn(n)) _itemArr.push_back(n);
    }
    // The fruit number doubles as the frame number: a draw of 5, 2, 8 stops "item1" on frame 5,
    // "item2" on frame 2 and "item3" on frame 8.
    for (int i = 0; i < DRAWN; ++i)
        if (auto item = _items->child<eng::TimelineClip>(numbered("item", i + 1))) item->gotoAndStop(_itemArr[i]);
}

bool ZL004JuicerPanel::drawn(int fruit) const { return std::find(_itemArr.begin(), _itemArr.end(), fruit) != _itemArr.end(); }

void ZL004JuicerPanel::addDirtyAndTool() {
    _cureModule = std::make_shared<CureModule>();
    _playing.add(_cureModule, CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL004JuicerPanel::onToolAllDirtyCleaned));
    _playing.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL004JuicerPanel::onModuleAllDirtyCleaned));
    // The juicer clip is a child of the same container, and the name test is what keeps it from
    // becoming a spot.
    auto spots = _dirtys->children();
    for (const auto& spot : spots)
        if (LevelSkeleton::startsWithNoCase(spot->name(), "dirty"))
            _cureModule->addCureItemUI(spot, CureItemProperty::AUTO_CLEAN_WHEN_CATCHED);
    auto fruits = _tools->children();
    for (const auto& fruit : fruits) {
        if (!LevelSkeleton::startsWithNoCase(fruit->name(), "tool")) continue;
        bool ordered = false;
        // The prefix test ignores case but this match is exact, so a child must be named just
        // "tool5" to count as ordered fruit 5.
        for (int n : _itemArr) ordered = ordered || fruit->name() == numbered("tool", n);
        if (ordered) {
            _cureModule->addToolItemUI(fruit, ToolItemProperty::ZOOM_OUT_WHEN_CATCHED);
        } else {
            // Fruits not on the card never reach the cure module; they only get the head shake,
            // and are remembered so that onClosed() can stop it.
            _subs.add(fruit, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ZL004JuicerPanel::onToolDown));
            _wrongFruits.push_back(fruit);
        }
    }
    later(GUIDE_DELAY_MS, [this] {
        toolMcTodirty();
        if (_closeBtn) _closeBtn->setInputEnabled(true);
    });
}

void ZL004JuicerPanel::toolMcTodirty() {
    // front() needs a filled _itemArr, which itemsRandom() guarantees. The guide leads from the
    // first drawn fruit to "dirty1_1", whichever fruit that is.
    auto first = _tools->getChildByName(numbered("tool", _itemArr.front()));
    auto spot = _dirtys->getChildByName("dirty1_1");
    if (!first || !spot) return;
    showGuide(ZL004PlayerGuide::instance(), first->localToGlobal({0, 0}), spot->localToGlobal({0, 0}));
}

void ZL004JuicerPanel::onToolDown(eng::MouseEvent& e) {
    auto fruit = std::dynamic_pointer_cast<eng::DisplayObject>(e.currentTarget() ? e.currentTarget()->pin() : nullptr);
    if (!fruit) return;
    eng::SoundEffectManager::instance().play(ZL004Musics::SOUND_CWU);
    // Input stays off for the whole shake, because a second press on the way would take the
    // shifted x as the fruit's home.
    fruit->setInputEnabled(false);
    double shift = NUDGE_SHARE * fruit->height();
    double homeX = fruit->x();
    // The callbacks hold the fruit weakly and skip their step if it is gone by then.
    std::weak_ptr<eng::DisplayObject> weak = fruit;
    // The way back is set up before the way out, because the first tween's callback copies these
    // options. A fruit 100 high at x = 40 goes to 60 in 0.1 s, then back to 40 with a back ease,
    // and only then takes input again.
    eng::TweenOptions back;
    back.ease = eng::Ease::backOut;
    back.onComplete = [weak] {
        if (auto f = weak.lock()) f->setInputEnabled(true);
    };
    eng::TweenOptions out;
    out.onComplete = [weak, homeX, back] {
        if (auto f = weak.lock()) eng::TweenManager::instance().to(f, NUDGE_SECONDS, {{"x", homeX}}, back);
    };
    eng::TweenManager::instance().to(fruit, NUDGE_SECONDS, {{"x", homeX + shift}}, out);
}

void ZL004JuicerPanel::onToolAllDirtyCleaned(CureEvent&) {
    ++_fruitsInt;
    // From the third fruit on, a click can no longer close the panel; the end of the juicer clip
    // does that.
    if (_fruitsInt == DRAWN) {
        _juicer->play();
        _playing.remove(_closeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL004JuicerPanel::onCloseClick));
        _playing.add(*this, eng::Event::ENTER_FRAME, eng::on(this, &ZL004JuicerPanel::onJuicerFrame));
    }
    _playing.add(_juicer, CLIP_OVER, eng::on(this, &ZL004JuicerPanel::juicerOver));
}

void ZL004JuicerPanel::onModuleAllDirtyCleaned(CureEvent&) {}

void ZL004JuicerPanel::onJuicerFrame(eng::Event&) {
    // The test is "less than" rather than "not equal", so a clip that jumps over frame 60 still
    // gets its fruits hidden on the next check.
    if (_juicer->currentFrame() < HIDE_FRUITS_FRAME) return;
    for (int n : _itemArr)
        if (auto spot = _dirtys->getChildByName(numbered("dirty", n, "_1"))) spot->setVisible(false);
    // Once the spots are hidden the watcher takes itself off, so the hiding is done once.
    _playing.remove(*this, eng::Event::ENTER_FRAME, eng::on(this, &ZL004JuicerPanel::onJuicerFrame));
}

void ZL004JuicerPanel::juicerOver(eng::Event&) {
    dispatch(JUICER_OVER);
    // This drops the "over" listener as well, so a clip that reaches its end again during the 1200
    // ms wait is not reported twice.
    _playing.clear();
    later(REMOVE_DELAY_MS, [this] { close(); });
}

void ZL004JuicerPanel::onCloseClick(eng::MouseEvent&) { close(); }

void ZL004JuicerPanel::onClosed() {
    _playing.clear();
    // A wrong fruit may be in the middle of its shake when the panel closes.
    for (const auto& fruit : _wrongFruits) eng::TweenManager::instance().killTweensOf(fruit.get());
}

}  // namespace tc
