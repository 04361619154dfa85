/*
 * Runs a treatment panel whose eight tools sit on three pages of a sliding strip. The first
 * arrival on the stage builds the art, the layout, the two mini-game gates and the cure module;
 * from then on the module's events drive everything. Each finished tool raises a count that
 * decides when the strip drops, changes its page and rises again. Once the whole module is clean,
 * a last pop-up opens, and its end is passed on as GAME_OVER. Close requests, too, leave as
 * events, since the owner does the sliding.
 */
#include "levels/ZL01/ZL029BabyMc_Copy030.h"

#include <cmath>

#include "engine/anim/TweenManager.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL01/Config_029Copy30.h"
#include "levels/ZL01/LevelMusics_Copy030.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/ToolRows.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

namespace {

// The panel slides by the level's hand: it has no pop-up of its own.
constexpr LevelPopupSpec PANEL{};

constexpr int LOCK = ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED;
constexpr int HIDE = ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED;

// The tools finish strictly in this order.
constexpr ToolRow TOOLS[] = {
    {"tool1", LOCK | HIDE},          {"tool2", LOCK, "tool1", true},  {"tool3", LOCK | HIDE, "tool2"},
    {"tool4", LOCK, "tool3"},        {"tool5", LOCK | HIDE, "tool4"}, {"tool6", LOCK | HIDE, "tool5"},
    {"tool7", LOCK | HIDE, "tool6", true}, {"tool8", LOCK, "tool7"},
};

const char* const PAGE_NAMES[] = {"tools1", "tools2", "tools3"};

}  // namespace

ZL029BabyMc_Copy030::ZL029BabyMc_Copy030() : LevelPopup(PANEL) {
    // A one-time subscription: when the owner adds the panel again for a later entry, nothing is
    // rebuilt and the count, page and cleaned spots are kept.
    _subs.addOnce(*this, eng::Event::ADDED_TO_STAGE, eng::on(this, &ZL029BabyMc_Copy030::onFirstArrival));
}

ZL029BabyMc_Copy030::~ZL029BabyMc_Copy030() = default;

void ZL029BabyMc_Copy030::onFirstArrival(eng::Event&) {
    try {
        // Building runs inside an event handler, so a GameError from the art is turned into the
        // onArtFailed callback here instead of passing through the dispatcher.
        build();
    } catch (const eng::GameError&) {
        if (onArtFailed) onArtFailed();
    }
}

void ZL029BabyMc_Copy030::build() {
    _clip = makeArt(CLIP_CLASS);
    addChild(_clip);
    _dirtyMc = artPart(_clip, CLIP_CLASS, "dirtyMc");
    _toolMc = artPart(_clip, CLIP_CLASS, "toolMc");
    _closeBtn = _clip->getChildByName("CloseBtn");
    _toolBar = _toolMc->getChildByName("ToolBar");
    for (int i = 0; i < 3; ++i) _pages[i] = _toolMc->child<eng::Container>(PAGE_NAMES[i]);
    // Only the first page starts visible, which is what makes currentPage() answer 1 right after
    // the build.
    for (int i = 1; i < 3; ++i)
        if (_pages[i]) _pages[i]->setVisible(false);

    // The gates are handed a weak reference to the panel. The panel owns the gates, so a strong
    // one could form a cycle that keeps both alive.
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

    layOut();

    if (_closeBtn) {
        _closeBtn->setWidth(Config_029Copy30::USUALLY_BTN_WIDTH);
        _closeBtn->setHeight(Config_029Copy30::USUALLY_BTN_WIDTH);
        _subs.add(_closeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL029BabyMc_Copy030::onCloseClick));
        LayoutUtils::adjustSize(*_closeBtn);
        PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
        // Level with the tray's origin, so this has to come after layOut() has given the tray its
        // final height on the screen.
        _closeBtn->setY(_dirtyMc->y());
    }

    _cureModule = std::make_shared<CureModule>();
    _treating.add(_cureModule, CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL029BabyMc_Copy030::onToolAllDirtyCleaned));
    _treating.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL029BabyMc_Copy030::onModuleAllDirtyCleaned));
    auto spots = _dirtyMc->children();
    for (const auto& spot : spots)
        if (LevelSkeleton::startsWithNoCase(spot->name(), "dirty")) _cureModule->addCureItemUI(spot);
    for (const auto& page : _pages) {
        if (!page) continue;
        addToolRows(*_cureModule, *page, TOOLS);
        showGuide();
    }

    for (const auto& gate : {_gateXY001, _gateXY002})
        if (gate) gate->tool()->gotoAndStop(2);
}

void ZL029BabyMc_Copy030::layOut() {
    const double W = LevelSkeleton::W();
    const double H = LevelSkeleton::H();
    LayoutUtils::adjustWidthTo(*_toolMc, W);
    LayoutUtils::adjustWidthTo(*_dirtyMc, W * DIRTY_WIDTH_SHARE);
    _dirtyMc->setY(LayoutUtils::screenHeightToFlashHeight(DIRTY_TOP_PIXELS * GameInfo::dpiScaleFactor));
    _toolMc->setX(0);
    // The resting height lets just the tool bar show at the bottom: with H 640 and a bar 120 high,
    // the strip rests at 520. stripDown() returns it to this same value.
    _stripY = H - (_toolBar ? _toolBar->getBounds(_clip.get()).height : 0);
    _toolMc->setY(_stripY);
    // On a wide screen the corrected tray stands taller than drawn and would run under the
    // strip: it is made smaller, evenly, to end just above it.
    eng::Rect dirtyBox = _dirtyMc->getBounds(_clip.get());
    // With the strip at 520, a gap of 4 and the tray's top at 100, the room is 416; a tray 520
    // high gets k = 0.8. When the room is zero or negative the scaling is skipped, as it would
    // flatten or flip the tray.
    double room = _stripY - TRAY_GAP - dirtyBox.y;
    if (dirtyBox.height > room && room > 0) {
        double k = room / dirtyBox.height;
        _dirtyMc->setScaleX(_dirtyMc->scaleX() * k);
        _dirtyMc->setScaleY(_dirtyMc->scaleY() * k);
        // Scaling works from the tray's origin, which need not be its top edge, so the top may
        // have moved; the difference puts it back where it was.
        _dirtyMc->setY(_dirtyMc->y() + (dirtyBox.y - _dirtyMc->getBounds(_clip.get()).y));
        dirtyBox = _dirtyMc->getBounds(_clip.get());
    }
    // Centres the visible box, not the origin: with W 1000, a box 800 wide and its left edge at
    // 30, the tray moves by 100 - 30 = 70.
    _dirtyMc->setX(_dirtyMc->x() + (W - dirtyBox.width) / 2 - dirtyBox.x);
}

void ZL029BabyMc_Copy030::showGuide() {
    auto start = _toolMc->getChildByName("IDSMC");
    auto end = _dirtyMc->getChildByName("dirty1_1");
    // Asked again after each page; a guide already running is left as it is.
    if (start && end) LevelPopup::showGuide(PlayerGuide::instance(), start->localToGlobal({0, 0}), end->localToGlobal({0, 0}));
}

void ZL029BabyMc_Copy030::onCloseClick(eng::MouseEvent&) { dispatch(CLOSE_PANEL); }

void ZL029BabyMc_Copy030::onToolAllDirtyCleaned(CureEvent&) {
    // The third finish turns to the second page and the sixth to the third; other counts just
    // bring a voice.
    ++_count;
    LevelMusics_Copy030::soundVoicePlay();
    if (_count == FIRST_PAGE_TURN) changePage(0, 1);
    else if (_count == SECOND_PAGE_TURN) changePage(1, 2);
}

void ZL029BabyMc_Copy030::changePage(int from, int to) {
    // Input stays off for both halves of the move and comes back in stripUp(), so no tool can be
    // picked up from a moving strip. The pages are swapped as soon as the drop starts, not at its
    // lowest point.
    _toolMc->setInputEnabled(false);
    // Far enough to take the bar below the stage: H 640 with a bar 120.7 high gives 760.
    double down = LevelSkeleton::H() + std::trunc(_toolBar ? _toolBar->height() : 0);
    eng::TweenOptions o;
    o.onComplete = eng::guarded(this, [this] { stripDown(); });
    eng::TweenManager::instance().to(_toolMc, PAGE_DOWN_SECONDS, {{"y", down}}, o);
    if (_pages[from]) _pages[from]->setVisible(false);
    if (_pages[to]) _pages[to]->setVisible(true);
}

void ZL029BabyMc_Copy030::stripDown() {
    auto& tweens = eng::TweenManager::instance();
    tweens.killTweensOf(_toolMc.get(), true);
    eng::TweenOptions o;
    o.onComplete = eng::guarded(this, [this] { stripUp(); });
    tweens.to(_toolMc, PAGE_UP_SECONDS, {{"y", _stripY}}, o);
}

void ZL029BabyMc_Copy030::stripUp() {
    eng::TweenManager::instance().killTweensOf(_toolMc.get(), true);
    _toolMc->setInputEnabled(true);
}

// Takes the first visible page and counts from 1; pages the art lacks are passed over.
int ZL029BabyMc_Copy030::currentPage() const {
    for (int i = 0; i < 3; ++i)
        if (_pages[i] && _pages[i]->visible()) return i + 1;
    return 0;
}

void ZL029BabyMc_Copy030::onModuleAllDirtyCleaned(CureEvent&) {
    // The last tool's own finish is not heard: no praise for it, and the count stays.
    _treating.clear();
    stopGuides();
    try {
        showPopup();
    } catch (const eng::GameError&) {
        if (onArtFailed) onArtFailed();
    }
}

void ZL029BabyMc_Copy030::showPopup() {
    // Made through a shared pointer because show() pins the pop-up.
    _popup = std::make_shared<BabyList_1_Copy030>();
    _popup->show();
    _subs.addOnce(_popup, BabyList_1_Copy030::SM_GAME_OVER, eng::on(this, &ZL029BabyMc_Copy030::onSmGameOver));
}

void ZL029BabyMc_Copy030::onSmGameOver(eng::Event&) { dispatch(GAME_OVER); }

void ZL029BabyMc_Copy030::onClosed() {
    // The close may come before the treatment is finished, so the listeners are dropped here too;
    // the pop-up exists only if the treatment got that far.
    _treating.clear();
    if (_popup) _popup->dispose();
}

void ZL029BabyMc_Copy030::disposeGameXY001() {
    if (_gateXY001) _gateXY001->open();
}

void ZL029BabyMc_Copy030::disposeGameXY002() {
    if (_gateXY002) _gateXY002->open();
}

}  // namespace tc
