#include "levels/ZL06/ZL004JuicerPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassSpace.h"
#include "engine/core/GameError.h"
#include "engine/core/Random.h"
#include "engine/media/SoundEffectManager.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/ZL06/ZL004Musics.h"
#include "levels/kit/GuideHands.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/core/PopupProperty.h"

namespace tc {

namespace {
template <class T = eng::Container>
std::shared_ptr<T> part(const eng::ContainerPtr& in, const char* name) {
    auto found = in->child<T>(name);
    if (!found) throw eng::GameError(std::string("art: \"") + ZL004JuicerPanel::PANEL_CLASS + "\" lacks \"" + name + "\"");
    return found;
}

std::string numbered(const char* prefix, int n, const char* suffix = "") { return prefix + std::to_string(n) + suffix; }
}  // namespace

std::shared_ptr<ZL004JuicerPanel> ZL004JuicerPanel::create() {
    std::shared_ptr<ZL004JuicerPanel> panel(new ZL004JuicerPanel());
    panel->init();
    return panel;
}

ZL004JuicerPanel::~ZL004JuicerPanel() = default;

bool ZL004JuicerPanel::open() const { return _popup && !_disposed; }

void ZL004JuicerPanel::init() {
    auto space = eng::ClassSpace::current();
    _juicerMc = space->create<eng::Container>(PANEL_CLASS);
    _items = part(_juicerMc, "items");
    _tools = part(_juicerMc, "tools");
    _dirtys = part(_juicerMc, "dirtys");
    _juicer = part<eng::TimelineClip>(_dirtys, "juicer");
    _closeBtn = _juicerMc->getChildByName("closeBtn");
    _popup = std::make_shared<PopupProperty>(false, space->sound(POPUP_SOUND_CLASS), POPUP_SCALE);
    PropertyManager::addProperty(_juicerMc, _popup, POPUP_ID);
    if (_closeBtn) {
        PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
        _closeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL004JuicerPanel::onCloseClick));
        _closeBtn->setInputEnabled(false);
    }
    itemsRandom();
    addDirtyAndTool();
}

void ZL004JuicerPanel::itemsRandom() {
    while (_itemArr.size() < DRAWN) {
        int n = 1 + static_cast<int>(std::trunc(FRUITS * eng::Random::instance().next()));
        n = std::clamp(n, 1, FRUITS);
        if (!drawn(n)) _itemArr.push_back(n);
    }
    for (int i = 0; i < DRAWN; ++i)
        if (auto item = _items->child<eng::TimelineClip>(numbered("item", i + 1))) item->gotoAndStop(_itemArr[i]);
}

bool ZL004JuicerPanel::drawn(int fruit) const { return std::find(_itemArr.begin(), _itemArr.end(), fruit) != _itemArr.end(); }

void ZL004JuicerPanel::addDirtyAndTool() {
    _cureModule = std::make_shared<CureModule>();
    _cureModule->addEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL004JuicerPanel::onToolAllDirtyCleaned));
    _cureModule->addEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL004JuicerPanel::onModuleAllDirtyCleaned));
    auto spots = _dirtys->children();
    for (const auto& spot : spots)
        if (LevelSkeleton::startsWithNoCase(spot->name(), "dirty"))
            _cureModule->addCureItemUI(spot, CureItemProperty::AUTO_CLEAN_WHEN_CATCHED);
    auto fruits = _tools->children();
    for (const auto& fruit : fruits) {
        if (!LevelSkeleton::startsWithNoCase(fruit->name(), "tool")) continue;
        bool ordered = false;
        for (int n : _itemArr) ordered = ordered || fruit->name() == numbered("tool", n);
        if (ordered) {
            _cureModule->addToolItemUI(fruit, ToolItemProperty::ZOOM_OUT_WHEN_CATCHED);
        } else {
            fruit->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ZL004JuicerPanel::onToolDown));
            _wrongFruits.push_back(fruit);
        }
    }
    _guideCall = eng::FrameLoop::instance().callLater(GUIDE_DELAY_MS, eng::guarded(this, [this] {
                                                          _guideCall = 0;
                                                          toolMcTodirty();
                                                          if (_closeBtn) _closeBtn->setInputEnabled(true);
                                                      }));
}

void ZL004JuicerPanel::toolMcTodirty() {
    auto first = _tools->getChildByName(numbered("tool", _itemArr.front()));
    auto spot = _dirtys->getChildByName("dirty1_1");
    if (!first || !spot) return;
    auto guide = ZL004PlayerGuide::instance();
    addChild(guide);
    guide->showGuideHand(first->localToGlobal({0, 0}), spot->localToGlobal({0, 0}));
}

void ZL004JuicerPanel::onToolDown(eng::MouseEvent& e) {
    auto fruit = std::dynamic_pointer_cast<eng::DisplayObject>(e.currentTarget() ? e.currentTarget()->pin() : nullptr);
    if (!fruit) return;
    eng::SoundEffectManager::instance().play(ZL004Musics::SOUND_CWU);
    fruit->setInputEnabled(false);
    double shift = NUDGE_SHARE * fruit->height();
    double homeX = fruit->x();
    std::weak_ptr<eng::DisplayObject> weak = fruit;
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
    if (_fruitsInt == DRAWN) {
        _juicer->play();
        if (_closeBtn) _closeBtn->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL004JuicerPanel::onCloseClick));
        addEventListener(eng::Event::ENTER_FRAME, eng::on(this, &ZL004JuicerPanel::onJuicerFrame));
    }
    _juicer->addEventListener(CLIP_OVER, eng::on(this, &ZL004JuicerPanel::juicerOver));
}

void ZL004JuicerPanel::onModuleAllDirtyCleaned(CureEvent&) {}

void ZL004JuicerPanel::onJuicerFrame(eng::Event&) {
    if (_juicer->currentFrame() < HIDE_FRUITS_FRAME) return;
    for (int n : _itemArr)
        if (auto spot = _dirtys->getChildByName(numbered("dirty", n, "_1"))) spot->setVisible(false);
    removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &ZL004JuicerPanel::onJuicerFrame));
}

void ZL004JuicerPanel::juicerOver(eng::Event&) {
    auto keep = pin();
    dispatch(JUICER_OVER);
    dropListeners();
    _removeCall = eng::FrameLoop::instance().callLater(REMOVE_DELAY_MS, eng::guarded(this, [this] {
                                                           _removeCall = 0;
                                                           dispose();
                                                       }));
}

void ZL004JuicerPanel::onCloseClick(eng::MouseEvent&) {
    auto keep = pin();
    dispose();
}

void ZL004JuicerPanel::dropListeners() {
    if (_closeBtn) _closeBtn->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL004JuicerPanel::onCloseClick));
    removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &ZL004JuicerPanel::onJuicerFrame));
    if (_juicer) _juicer->removeEventListener(CLIP_OVER, eng::on(this, &ZL004JuicerPanel::juicerOver));
    if (_cureModule) {
        _cureModule->removeEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL004JuicerPanel::onToolAllDirtyCleaned));
        _cureModule->removeEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED,
                                         eng::on(this, &ZL004JuicerPanel::onModuleAllDirtyCleaned));
    }
}

void ZL004JuicerPanel::dispose() {
    if (_disposed) return;
    _disposed = true;
    auto keep = pin();
    dropListeners();
    auto& loop = eng::FrameLoop::instance();
    if (_guideCall) loop.cancelCall(_guideCall);
    if (_removeCall) loop.cancelCall(_removeCall);
    _guideCall = _removeCall = 0;
    for (const auto& fruit : _wrongFruits) {
        fruit->removeEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ZL004JuicerPanel::onToolDown));
        eng::TweenManager::instance().killTweensOf(fruit.get());
    }
    auto guide = ZL004PlayerGuide::instance();
    if (guide->parentRaw() == this) {
        guide->stopTween();
        guide->removeFromParent();
    }
    // Only this panel's own pop-up, if the registry still holds it.
    if (PropertyManager::getProperty(POPUP_ID) == _popup) PropertyManager::removeProperty(POPUP_ID);
    // The panel goes with its pop-up.
    removeFromParent();
}

}  // namespace tc
