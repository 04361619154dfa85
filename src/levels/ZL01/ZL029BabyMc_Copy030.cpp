#include "levels/ZL01/ZL029BabyMc_Copy030.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassSpace.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL01/Config_029Copy30.h"
#include "levels/common/LevelMusics_Copy030.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/GuideHands.h"
#include "modules/cure/CureName.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/core/GetFreeProperty.h"
#include "property/core/PopupProperty.h"

namespace tc {

namespace {

struct ToolRow {
    const char* key;
    int flags;
    const char* waitsFor;
    bool badge;
};

constexpr int LOCK = ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED;
constexpr int HIDE = ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED;

// The tools finish strictly in this order.
constexpr ToolRow TOOLS[] = {
    {"tool1", LOCK | HIDE, nullptr, false}, {"tool2", LOCK, "tool1", true},       {"tool3", LOCK | HIDE, "tool2", false},
    {"tool4", LOCK, "tool3", false},        {"tool5", LOCK | HIDE, "tool4", false}, {"tool6", LOCK | HIDE, "tool5", false},
    {"tool7", LOCK | HIDE, "tool6", true},  {"tool8", LOCK, "tool7", false},
};

const ToolRow* rowOf(const std::string& key) {
    for (const auto& row : TOOLS)
        if (key == row.key) return &row;
    return nullptr;
}

const char* const PAGE_NAMES[] = {"tools1", "tools2", "tools3"};

}  // namespace

ZL029BabyMc_Copy030::ZL029BabyMc_Copy030() {
    addOnceListener(eng::Event::ADDED_TO_STAGE, eng::on(this, &ZL029BabyMc_Copy030::onFirstArrival));
}

ZL029BabyMc_Copy030::~ZL029BabyMc_Copy030() = default;

void ZL029BabyMc_Copy030::onFirstArrival(eng::Event&) {
    auto keep = pin();
    try {
        build();
    } catch (const eng::GameError&) {
        if (onArtFailed) onArtFailed();
    }
}

void ZL029BabyMc_Copy030::build() {
    const double W = LevelSkeleton::W();
    const double H = LevelSkeleton::H();

    _clip = eng::ClassSpace::current()->create<eng::Container>(CLIP_CLASS);
    addChild(_clip);
    _dirtyMc = _clip->child<eng::Container>("dirtyMc");
    _toolMc = _clip->child<eng::Container>("toolMc");
    _closeBtn = _clip->getChildByName("CloseBtn");
    if (!_dirtyMc || !_toolMc) throw eng::GameError("art: ZL029_BabyMc_copy30 lacks \"dirtyMc\" or \"toolMc\"");
    _toolBar = _toolMc->getChildByName("ToolBar");
    for (int i = 0; i < 3; ++i) _pages[i] = _toolMc->child<eng::Container>(PAGE_NAMES[i]);
    for (int i = 1; i < 3; ++i)
        if (_pages[i]) _pages[i]->setVisible(false);

    std::weak_ptr<eng::EventDispatcher> self = std::static_pointer_cast<eng::EventDispatcher>(pin());
    const char* enter = LevelMusics_Copy030::FX_Enter_Somth;
    if (_pages[0])
        if (auto tool3 = _pages[0]->child<eng::TimelineClip>("tool3")) {
            _gateXY001 = std::make_shared<MiniGameGate>(tool3, "miniGame", XY001_GAME, enter, self);
            _gateXY001->close();
        }
    if (_pages[2])
        if (auto tool8 = _pages[2]->child<eng::TimelineClip>("tool8")) {
            _gateXY002 = std::make_shared<MiniGameGate>(tool8, "SmGame", XY002_GAME, enter, self);
            _gateXY002->close();
        }

    LayoutUtils::adjustWidthTo(*_toolMc, W);
    LayoutUtils::adjustWidthTo(*_dirtyMc, W * DIRTY_WIDTH_SHARE);
    _dirtyMc->setY(LayoutUtils::screenHeightToFlashHeight(DIRTY_TOP_PIXELS * GameInfo::dpiScaleFactor));
    _toolMc->setX(0);
    _stripY = H - (_toolBar ? _toolBar->getBounds(_clip.get()).height : 0);
    _toolMc->setY(_stripY);
    // On a wide screen the corrected tray stands taller than drawn and would run under the
    // strip: it is made smaller, evenly, to end just above it.
    eng::Rect dirtyBox = _dirtyMc->getBounds(_clip.get());
    double room = _stripY - TRAY_GAP - dirtyBox.y;
    if (dirtyBox.height > room && room > 0) {
        double k = room / dirtyBox.height;
        _dirtyMc->setScaleX(_dirtyMc->scaleX() * k);
        _dirtyMc->setScaleY(_dirtyMc->scaleY() * k);
        _dirtyMc->setY(_dirtyMc->y() + (dirtyBox.y - _dirtyMc->getBounds(_clip.get()).y));
        dirtyBox = _dirtyMc->getBounds(_clip.get());
    }
    _dirtyMc->setX(_dirtyMc->x() + (W - dirtyBox.width) / 2 - dirtyBox.x);

    if (_closeBtn) {
        _closeBtn->setWidth(Config_029Copy30::USUALLY_BTN_WIDTH);
        _closeBtn->setHeight(Config_029Copy30::USUALLY_BTN_WIDTH);
        _closeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL029BabyMc_Copy030::onCloseClick));
        LayoutUtils::adjustSize(*_closeBtn);
        PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
        _closeBtn->setY(_dirtyMc->y());
    }

    _cureModule = std::make_shared<CureModule>();
    _cureModule->addEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL029BabyMc_Copy030::onToolAllDirtyCleaned));
    _cureModule->addEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL029BabyMc_Copy030::onModuleAllDirtyCleaned));
    auto spots = _dirtyMc->children();
    for (const auto& spot : spots)
        if (LevelSkeleton::startsWithNoCase(spot->name(), "dirty")) _cureModule->addCureItemUI(spot);
    for (const auto& page : _pages) {
        if (!page) continue;
        registerPage(page);
        if (_toolMc->getChildByName("IDSMC")) showGuide();
    }

    for (const auto& gate : {_gateXY001, _gateXY002})
        if (gate) gate->tool()->gotoAndStop(2);
}

void ZL029BabyMc_Copy030::registerPage(const eng::ContainerPtr& page) {
    auto children = page->children();
    for (const auto& child : children) {
        const std::string& name = child->name();
        if (!LevelSkeleton::startsWithNoCase(name, "tool") || name == "ToolBar") continue;
        const ToolRow* row = rowOf(CureName::parse(name).key);
        if (!row) continue;
        if (row->badge)
            if (auto container = std::dynamic_pointer_cast<eng::Container>(child))
                if (auto badge = container->getChildByName("getfree_mc"))
                    PropertyManager::addProperty(child, std::make_shared<GetFreeProperty>(badge));
        std::vector<std::string> waits;
        if (row->waitsFor) waits.emplace_back(row->waitsFor);
        _cureModule->addToolItemUI(child, row->flags, waits);
    }
}

void ZL029BabyMc_Copy030::showGuide() {
    auto start = _toolMc->getChildByName("IDSMC");
    auto end = _dirtyMc->getChildByName("dirty1_1");
    if (!start || !end) return;
    auto guide = PlayerGuide::instance();
    addChild(guide);
    guide->showGuideHand(start->localToGlobal({0, 0}), end->localToGlobal({0, 0}));
}

void ZL029BabyMc_Copy030::onCloseClick(eng::MouseEvent&) {
    auto keep = pin();
    dispatch(CLOSE_PANEL);
}

void ZL029BabyMc_Copy030::onToolAllDirtyCleaned(CureEvent&) {
    ++_count;
    LevelMusics_Copy030::soundVoicePlay();
    if (_count == 3) changePage(0, 1);
    else if (_count == 6) changePage(1, 2);
}

void ZL029BabyMc_Copy030::changePage(int from, int to) {
    if (!_toolMc) return;
    _toolMc->setInputEnabled(false);
    double down = LevelSkeleton::H() + std::trunc(_toolBar ? _toolBar->height() : 0);
    std::weak_ptr<ZL029BabyMc_Copy030> weak = std::static_pointer_cast<ZL029BabyMc_Copy030>(pin());
    eng::TweenOptions o;
    o.onComplete = [weak] {
        if (auto self = weak.lock()) self->stripDown();
    };
    eng::TweenManager::instance().to(_toolMc, PAGE_DOWN_SECONDS, {{"y", down}}, o);
    if (_pages[from]) _pages[from]->setVisible(false);
    if (_pages[to]) _pages[to]->setVisible(true);
}

void ZL029BabyMc_Copy030::stripDown() {
    auto& tweens = eng::TweenManager::instance();
    tweens.killTweensOf(_toolMc.get(), true);
    std::weak_ptr<ZL029BabyMc_Copy030> weak = std::static_pointer_cast<ZL029BabyMc_Copy030>(pin());
    eng::TweenOptions o;
    o.onComplete = [weak] {
        auto self = weak.lock();
        if (!self) return;
        eng::TweenManager::instance().killTweensOf(self->_toolMc.get(), true);
        self->_toolMc->setInputEnabled(true);
    };
    tweens.to(_toolMc, PAGE_UP_SECONDS, {{"y", _stripY}}, o);
}

int ZL029BabyMc_Copy030::currentPage() const {
    for (int i = 0; i < 3; ++i)
        if (_pages[i] && _pages[i]->visible()) return i + 1;
    return 0;
}

void ZL029BabyMc_Copy030::onModuleAllDirtyCleaned(CureEvent&) {
    auto keep = pin();
    teardown();
    try {
        openPopup();
    } catch (const eng::GameError&) {
        if (onArtFailed) onArtFailed();
    }
}

void ZL029BabyMc_Copy030::teardown() {
    auto guide = PlayerGuide::instance();
    guide->stopTween();
    if (guide->parentRaw() == this) removeChild(guide.get());
    _cureModule->removeEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL029BabyMc_Copy030::onToolAllDirtyCleaned));
    _cureModule->removeEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED,
                                     eng::on(this, &ZL029BabyMc_Copy030::onModuleAllDirtyCleaned));
}

void ZL029BabyMc_Copy030::openPopup() {
    _popup = std::make_shared<BabyList_1_Copy030>();
    auto sound = eng::ClassSpace::current()->sound(POPUP_SOUND_CLASS);
    PropertyManager::addProperty(_popup, std::make_shared<PopupProperty>(false, sound, POPUP_SCALE), POPUP_ID);
    _popup->addEventListener(BabyList_1_Copy030::SM_GAME_OVER, eng::on(this, &ZL029BabyMc_Copy030::onSmGameOver));
}

void ZL029BabyMc_Copy030::onSmGameOver(eng::Event&) {
    auto keep = pin();
    _popup->removeEventListener(BabyList_1_Copy030::SM_GAME_OVER, eng::on(this, &ZL029BabyMc_Copy030::onSmGameOver));
    PropertyManager::removeProperty(POPUP_ID);
    dispatch(GAME_OVER);
}

void ZL029BabyMc_Copy030::disposeGameXY001() {
    if (_gateXY001) _gateXY001->open();
}

void ZL029BabyMc_Copy030::disposeGameXY002() {
    if (_gateXY002) _gateXY002->open();
}

}  // namespace tc
