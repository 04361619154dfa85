/*
 * Leads the child through a chain of tools on one panel, from "tool9" to "tool13", with "tool14"
 * and "tool15" as second ways to do a step. "tool9" is dragged and tested here by hand, while the
 * other tools work through the cure module, whose events arrive in onToolAllDirtyCleaned. Each
 * finished step changes which tools are available and calls nextChangeTool(), except that "tool12"
 * first opens the monster pop-up and waits for its result. "tool14" and "tool15" sit behind gates
 * that are opened from outside. When the module is clean, the panel closes and dispatches
 * WITH_CLOSE.
 */
#include "levels/ZL03/ZL030Copy31WithPanel.h"

#include <cmath>
#include <string>

#include "layout/LayoutUtils.h"
#include "levels/ZL03/LevelMusics_ZL030.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/ToolRows.h"
#include "manager/TipManager.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"

namespace tc {

namespace {

constexpr LevelPopupSpec PANEL{};
constexpr int LOCK = ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED;
constexpr int HIDE = ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED;

// The sponge wears the advert badge. The tweezers ("tool9") are the panel's own.
constexpr ToolRow TOOLS[] = {{"tool10", LOCK, nullptr, true}, {"tool11", LOCK}, {"tool12", HIDE},
                             {"tool13", LOCK},                {"tool14", LOCK | HIDE}, {"tool15", LOCK | HIDE}};
// At the start only the vacuum shows beside the tweezers, and only it and the sponge are available.
bool shownAtStart(const std::string& key) { return key == "tool14"; }
bool availableAtStart(const std::string& key) { return key == "tool10" || key == "tool14"; }

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// Starts or stops the "SmGame" clip inside a tool; a missing tool or a tool without that clip is
// passed over, so callers need no check.
void setMarkPlaying(const eng::TimelineClipPtr& tool, bool on) {
    if (!tool) return;
    if (auto mark = tool->child<eng::TimelineClip>("SmGame")) on ? mark->play() : mark->stop();
}

}  // namespace

std::shared_ptr<ZL030Copy31WithPanel> ZL030Copy31WithPanel::create() {
    // build() calls pin() for a shared pointer to the panel, so it has to run after make_shared
    // and cannot be part of the constructor.
    auto panel = std::make_shared<ZL030Copy31WithPanel>();
    panel->build();
    return panel;
}

ZL030Copy31WithPanel::ZL030Copy31WithPanel() : LevelPopup(PANEL) {}

void ZL030Copy31WithPanel::build() {
    const double W = LevelSkeleton::W();
    const double H = LevelSkeleton::H();
    _clip = makeArt(CLIP_CLASS);
    addChild(_clip);
    _dirtyMc = artPart(_clip, CLIP_CLASS, "dirtyMc");
    _toolMc = artPart(_clip, CLIP_CLASS, "toolMc");
    _bin = artPart(_clip, CLIP_CLASS, "LjBox");
    _toolBar = _toolMc->getChildByName("ToolBar");
    if (_toolBar) _toolBar->setInputEnabled(false);
    _dirtyMc->setInputEnabled(false);
    // Held on its first frame until "tool14" finishes and plays it.
    artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "dirtyMc/dirxt14_1")->gotoAndStop(1);

    LayoutUtils::adjustWidthTo(*_dirtyMc, W * DIRTY_WIDTH_SHARE);
    eng::Rect box = _dirtyMc->getBounds(_clip.get());
    // Centres by the measured bounds, since the art may not start at its origin. With W = 800 and
    // bounds 600 wide starting at -10, x grows by 100 + 10 = 110 and the left edge lands on 100.
    _dirtyMc->setX(_dirtyMc->x() + (W - box.width) / 2 - box.x);
    LayoutUtils::adjustWidthTo(*_toolMc, W);
    _toolMc->setX(0);
    double plate = zl03::heightIn(_toolBar, _clip.get());
    _toolMc->setY(H - plate);
    // Uses the strip's plate height, so it must come after the strip has been fitted to the width.
    // With H - plate = 400 and a picture 250 high, y is 200 - 125 = 75.
    _dirtyMc->setY(std::trunc(std::trunc(H - plate) / 2 - _dirtyMc->height() / 2));

    // The gates are owned by the panel, so they get a weak pointer back to it; a shared one would
    // keep both alive for good.
    std::weak_ptr<eng::EventDispatcher> self = std::static_pointer_cast<eng::EventDispatcher>(pin());
    const char* enter = LevelMusics_ZL030::FX_Enter_Somth;
    _gate14 = std::make_shared<MiniGameGate>(artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "toolMc/tool14"), "SmGame", XY001_GAME, enter, self);
    _gate15 = std::make_shared<MiniGameGate>(artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "toolMc/tool15"), "SmGame", XY002_GAME, enter, self);
    // Both gates start closed; disposeGameXY001() and disposeGameXY002() open them.
    _gate14->close();
    _gate15->close();
    // The mark of "tool15" rests until nextChangeTool() brings that tool on beside "tool13".
    setMarkPlaying(tool(15), false);

    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL030Copy31WithPanel::onToolAllDirtyCleaned));
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL030Copy31WithPanel::onModuleAllDirtyCleaned));
    _plate = std::make_shared<zl03::PlateReaction>(_toolBar);
    _plate->listen(_cureModule);
    // Names the tool that shares the strip with the given one, so that it can be hidden while the
    // other is held. "tool9" has no entry because it is not in the module; onClampDown hides
    // "tool14" itself.
    auto partner = [this](const std::string& key) -> eng::TimelineClipPtr {
        if (key == "tool14") return tool(9);
        if (key == "tool13") return tool(15);
        if (key == "tool15") return tool(13);
        return nullptr;
    };
    _plate->onDown = [partner](const std::string& key) {
        if (auto other = partner(key)) other->setVisible(false);
    };
    _plate->onUp = [partner](const std::string& key) {
        if (auto other = partner(key)) other->setVisible(true);
    };
    // Catching "dirty12_1" leads to the pop-up, so the plate is held back here; onMonsterClose and
    // onMonsterGameOver show it again.
    _plate->onCatch = [this](const std::string& key) {
        if (key == "dirty12_1") _plate->plateMayShow = false;
    };

    for (const auto& child : _dirtyMc->children()) {
        if (!LevelSkeleton::startsWithNoCase(child->name(), "dirty")) continue;
        std::string key = keyOf(*child);
        // "dirty12_1" resets when cleaned, because the child may close the pop-up and use "tool12"
        // again. The "dirty13_" spots finish by themselves once caught, and the rest get no flags:
        // "dirty13_2" takes the second case, "dirty10_1" the last.
        int flags = key == "dirty12_1" ? CureItemProperty::RESET_WHEN_CLEANED
                    : LevelSkeleton::startsWithNoCase(key, "dirty13_") ? CureItemProperty::AUTO_CLEAN_WHEN_CATCHED
                                                                       : 0;
        _cureModule->addCureItemUI(child, flags);
    }
    auto dirty10 = _cureModule->getCureItemByName("dirty10_1");
    auto dirty11 = _cureModule->getCureItemByName("dirty11_1");
    // The lookup gives null for a spot that was not found, and the link below needs both, so
    // missing art is reported here.
    if (!dirty10) throwArtError(CLIP_CLASS, "dirtyMc/dirty10_1");
    if (!dirty11) throwArtError(CLIP_CLASS, "dirtyMc/dirty11_1");
    // "tool11" has nothing to work on until the spot of "tool10" is done.
    dirty11->setAvailableAfter(dirty10);

    addToolRows(*_cureModule, *_toolMc, TOOLS);
    for (const auto& row : TOOLS) {
        // Goes through artPart so that a missing tool is an art error and not a tool that silently
        // fails to appear.
        artPart<eng::TimelineClip>(_clip, CLIP_CLASS, std::string("toolMc/") + row.key)->setVisible(shownAtStart(row.key));
        if (!availableAtStart(row.key))
            if (auto item = _cureModule->getToolItemByName(row.key)) item->setAvailable(false);
    }

    _changer = std::make_shared<zl03::OneToolStrip>(_toolMc, _toolBar, std::static_pointer_cast<eng::DisplayObject>(_clip), 0.4);
    // The pieces in the bin appear one by one in onBinTest, as their partners on the picture are
    // dropped in.
    for (int i = 1; i <= 4; ++i)
        if (auto piece = _bin->getChildByName(numbered("lj_", i))) piece->setVisible(false);
    // This tool has no row in TOOLS; its press, drag and touch tests are all handled by the panel.
    _clamp = artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "toolMc/tool9");
    _subs.add(_clamp, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ZL030Copy31WithPanel::onClampDown));
    if (auto firstBit = _dirtyMc->getChildByName("dx9_1"))
        showGuide(PlayerGuide__quib_90::instance(), _clamp->localToGlobal({0, 0}), firstBit->localToGlobal({0, 0}));
}

ZL030Copy31WithPanel::~ZL030Copy31WithPanel() = default;

eng::TimelineClipPtr ZL030Copy31WithPanel::tool(int n) const { return _toolMc->child<eng::TimelineClip>(numbered("tool", n)); }

// Prefers the clip held by the cure module and falls back to a child of "dirtyMc" for names that
// were not registered; the result may be null.
eng::TimelineClipPtr ZL030Copy31WithPanel::spot(const std::string& key) const {
    auto item = _cureModule->getCureItemByName(key);
    return item ? item->ui() : _dirtyMc->child<eng::TimelineClip>(key);
}

// A tool without an item in the module, such as "tool9", is left alone.
void ZL030Copy31WithPanel::setToolAvailable(int n, bool on) {
    if (auto item = _cureModule->getToolItemByName(numbered("tool", n))) item->setAvailable(on);
}

// ---------------------------------------------------------------- the gates

void ZL030Copy31WithPanel::disposeGameXY001() { _gate14->open(); }

void ZL030Copy31WithPanel::disposeGameXY002() { _gate15->open(); }

// ---------------------------------------------------------------- the clamp

void ZL030Copy31WithPanel::onClampDown(eng::MouseEvent&) {
    // Ignores presses once the step is over, and a second press while the tool is held, which
    // would record a wrong home position.
    if (!_clampStep || _clampHeld) return;
    _clampHeld = true;
    // Read at each press. onClampUp keeps the strip's input off until the tool is back, so this is
    // not a point halfway through a glide.
    _clampHome = {_clamp->x(), _clamp->y()};
    _clamp->startDrag(false);
    _clamp->gotoAndStop(2);
    zl03::play(LevelMusics_ZL030::SOUND_PANEL_ENTER);
    if (_toolBar) _toolBar->setVisible(false);
    // The bin stays in after a release, so a later press finds it there and starts no new slide.
    if (_bin->x() >= BIN_OUT_X) zl03::tween(_bin, 0.5, {{"x", BIN_IN_X}});
    if (auto t14 = tool(14)) t14->setVisible(false);
    if (auto piece3 = _dirtyMc->getChildByName("dx9_3"); piece3 && piece3->visible()) zl03::circleTipOn(piece3);
    // The release is heard on the stage, since the pointer may not be over the tool when it comes.
    // The stage is remembered so that letGoOfClamp() can remove the listener from the same one.
    if (auto stage = _clamp->stage()) {
        auto shared = std::static_pointer_cast<eng::Stage>(stage->pin());
        _subs.add(shared, eng::MouseEvent::MOUSE_UP, eng::on(this, &ZL030Copy31WithPanel::onClampUp));
        _stage = shared;
    }
    _pieceTest = true;
    _subs.add(_clamp, eng::Event::ENTER_FRAME, eng::on(this, &ZL030Copy31WithPanel::onPieceTest));
}

void ZL030Copy31WithPanel::onPieceTest(eng::Event&) {
    auto hit = _clamp->getChildByName("hitMc");
    if (!hit) return;
    // The lowest-numbered visible piece that is touched wins, and the return below means one piece
    // is carried at a time. Hidden pieces are in the bin already.
    for (int i = 1; i <= 4; ++i) {
        auto piece = _dirtyMc->getChildByName(numbered("dx9_", i));
        if (!piece || !piece->visible() || !hit->hitTestObject(*piece)) continue;
        TipManager::removeAllTip();
        _pieceTest = false;
        _subs.remove(_clamp, eng::Event::ENTER_FRAME, eng::on(this, &ZL030Copy31WithPanel::onPieceTest));
        // Pieces 1 and 2 show the tool on frame 4, pieces 3 and 4 on frame 3.
        _clamp->gotoAndStop(i <= 2 ? 4 : 3);
        piece->setVisible(false);
        // The number of the piece being carried, 0 for none; onClampUp needs it to put the piece
        // back.
        _ljNum = i;
        // The search for pieces stops before the bin test starts, so the two frame listeners take
        // turns.
        _binTest = true;
        _subs.add(_clamp, eng::Event::ENTER_FRAME, eng::on(this, &ZL030Copy31WithPanel::onBinTest));
        return;
    }
}

void ZL030Copy31WithPanel::onBinTest(eng::Event&) {
    auto hit = _bin->getChildByName("hitMc");
    if (!hit || !hit->hitTestObject(*_clamp)) return;
    _binTest = false;
    _subs.remove(_clamp, eng::Event::ENTER_FRAME, eng::on(this, &ZL030Copy31WithPanel::onBinTest));
    if (auto inBin = _bin->getChildByName(numbered("lj_", _ljNum))) inBin->setVisible(true);
    _clamp->gotoAndStop(1);
    ++_ljCurrNum;
    _ljNum = 0;
    // The same drag goes on to the next piece. Dropping piece 2 as the second one shows "lj_2",
    // raises the count to 2, clears _ljNum and resumes the search; the fourth drop falls through
    // and ends the step.
    if (_ljCurrNum < 4) {
        _pieceTest = true;
        _subs.add(_clamp, eng::Event::ENTER_FRAME, eng::on(this, &ZL030Copy31WithPanel::onPieceTest));
        return;
    }
    endClampStep();
    // The drag and its listeners must end before the glide home, or the pointer and the tween
    // would both move the tool.
    letGoOfClamp();
    zl03::tween(_bin, 0.5, {{"x", BIN_OUT_X}});
    zl03::tween(_clamp, 0.2, {{"x", _clampHome.x}, {"y", _clampHome.y}}, 0, eng::guarded(this, [this] {
                    if (_toolBar) _toolBar->setVisible(true);
                    nextChangeTool();
                }));
}

void ZL030Copy31WithPanel::onClampUp(eng::MouseEvent&) {
    // After the fourth drop the tool has already been let go, and a late release must not start
    // another glide.
    if (!_clampHeld) return;
    letGoOfClamp();
    TipManager::removeAllTip();
    _clamp->gotoAndStop(1);
    // A piece that was picked up but not dropped goes back to its place. _ljCurrNum is kept, so
    // pieces already in the bin still count at the next press.
    if (_ljNum > 0)
        if (auto piece = _dirtyMc->getChildByName(numbered("dx9_", _ljNum))) piece->setVisible(true);
    _ljNum = 0;
    if (auto t14 = tool(14)) t14->setVisible(true);
    zl03::play(LevelMusics_ZL030::SOUND_PANEL_UP);
    // No tool can be pressed until this one is home again.
    _toolMc->setInputEnabled(false);
    if (_toolBar) _toolBar->setVisible(true);
    zl03::tween(_clamp, 0.2, {{"x", _clampHome.x}, {"y", _clampHome.y}}, 0,
                eng::guarded(this, [this] { _toolMc->setInputEnabled(true); }));
}

void ZL030Copy31WithPanel::stopTests() {
    // The panel can be closed before build() has reached the tool.
    if (!_clamp) return;
    _subs.remove(_clamp, eng::Event::ENTER_FRAME, eng::on(this, &ZL030Copy31WithPanel::onPieceTest));
    _subs.remove(_clamp, eng::Event::ENTER_FRAME, eng::on(this, &ZL030Copy31WithPanel::onBinTest));
    _pieceTest = _binTest = false;
}

// Ends a hold from any state: the fourth drop, a release or the closing of the panel. It does no
// harm when nothing is held, because the drag is stopped only if it runs and the stage is used
// only if it still exists.
void ZL030Copy31WithPanel::letGoOfClamp() {
    stopTests();
    if (_clampHeld) _clamp->stopDrag();
    _clampHeld = false;
    if (auto stage = _stage.lock()) _subs.remove(stage, eng::MouseEvent::MOUSE_UP, eng::on(this, &ZL030Copy31WithPanel::onClampUp));
    _stage.reset();
}

// Reached by either way through the first step, the fourth piece in the bin or "tool14" finishing.
// Clearing _clampStep is what makes later events of the other way count for nothing.
void ZL030Copy31WithPanel::endClampStep() {
    _clampStep = false;
    setMarkPlaying(tool(14), false);
    setToolAvailable(14, false);
    setToolAvailable(10, true);
    _subs.remove(_clamp, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ZL030Copy31WithPanel::onClampDown));
}

// ---------------------------------------------------------------- the strip

void ZL030Copy31WithPanel::nextChangeTool() {
    // The callback hides the tool on show, moves the number on and shows the next. From 11 to 12,
    // for example, "tool11" goes, _toolNum becomes 12, "tool12" appears and _toolLink follows to
    // 12. Leaving 9 also hides its partner "tool14", and reaching 13 also shows "tool15".
    _changer->change(eng::guarded(this, [this] {
        if (auto shown = tool(_toolLink)) shown->setVisible(false);
        if (_toolLink == 9)
            if (auto t14 = tool(14)) t14->setVisible(false);
        ++_toolNum;
        if (auto next = tool(_toolNum)) next->setVisible(true);
        if (_toolNum == 13)
            if (auto t15 = tool(15)) {
                setMarkPlaying(t15, true);
                t15->setVisible(true);
            }
        _toolLink = _toolNum;
    }));
}

// ---------------------------------------------------------------- the tools done

void ZL030Copy31WithPanel::onToolAllDirtyCleaned(CureEvent& e) {
    if (!e.toolItem()) return;
    const std::string key = keyOf(*e.toolItem()->ui());
    // The vacuum also counts as done when its spot is sent to its end after the tweezers did the
    // job; that must not end a step that is over.
    if (key == "tool14" && !_clampStep) return;
    zl03::praise();
    if (key == "tool10") {
        setToolAvailable(14, false);
        // The spot of "tool14" is moved on even if "tool9" did the work; the guard above swallows
        // the event this may raise.
        if (auto s14 = spot("dirty14_1")) s14->gotoAndStop(2);
        if (auto s11 = spot("dirty11_1")) {
            s11->setVisible(true);
            s11->gotoAndStop(1);
        }
        setToolAvailable(11, true);
        // The availability is settled at once, but the strip changes only after NEXT_TOOL_MS.
        later(NEXT_TOOL_MS, [this] { nextChangeTool(); });
    } else if (key == "tool11") {
        setToolAvailable(11, false);
        setToolAvailable(12, true);
        if (auto s10 = spot("dirty10_1")) s10->setVisible(false);
        later(NEXT_TOOL_MS, [this] { nextChangeTool(); });
    } else if (key == "tool12") {
        // No tool change here: that waits for the pop-up to be won.
        openMonsters();
    } else if (key == "tool13") {
        // "tool13" and "tool15" are two ways through the last step. Whichever finishes first
        // switches the other off and moves the other's spots on.
        setToolAvailable(15, false);
        if (auto s15 = spot("dirty15_1")) s15->gotoAndStop(2);
    } else if (key == "tool14") {
        // Input goes off first, so that "tool9" cannot be picked up while the clearing animation
        // plays.
        _toolMc->setInputEnabled(false);
        if (auto t14 = tool(14)) t14->setVisible(false);
        auto clearing = artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "dirtyMc/dirxt14_1");
        clearing->gotoAndPlay(2);
        endClampStep();
        // Pieces already taken by "tool9" are hidden and need no fading; the others fade here and
        // are hidden for good when the animation ends.
        for (int i = 1; i <= 4; ++i)
            if (auto piece = _dirtyMc->getChildByName(numbered("dx9_", i)); piece && piece->visible()) zl03::tween(piece, 0.7, {{"alpha", 0}});
        zl03::tween(_bin, 0.5, {{"x", BIN_OUT_X}});
        // The next tool waits for the last frame of the clearing animation, not for a fixed time.
        _clearing->watch(clearing, eng::guarded(this, [this, clearing] {
                             clearing->stop();
                             for (int i = 1; i <= 4; ++i)
                                 if (auto piece = _dirtyMc->getChildByName(numbered("dx9_", i))) piece->setVisible(false);
                             nextChangeTool();
                         }));
    } else if (key == "tool15") {
        setToolAvailable(13, false);
        if (auto notes = _dirtyMc->child<eng::TimelineClip>("dirxt15_1")) notes->gotoAndPlay(2);
        for (int i = 1; i <= 3; ++i)
            if (auto germ = spot(numbered("dirty13_", i)); germ && germ->currentFrame() == 1) germ->gotoAndPlay(2);
    }
}

void ZL030Copy31WithPanel::onModuleAllDirtyCleaned(CureEvent&) {
    if (!settle()) return;
    close();
    dispatch(WITH_CLOSE);
}

void ZL030Copy31WithPanel::onClosed() {
    setMarkPlaying(tool(14), false);
    setMarkPlaying(tool(15), false);
    // The panel may close in the middle of a drag, so the stage listener and frame tests are taken
    // down here.
    letGoOfClamp();
    _clearing->stop();
    if (_popup) _popup->dispose();
}

// ---------------------------------------------------------------- the monster pop-up

void ZL030Copy31WithPanel::setGermsMoving(bool on) {
    for (int i = 1; i <= 3; ++i)
        if (auto germ = spot(numbered("dirty13_", i)))
            if (auto moving = germ->child<eng::TimelineClip>("DHMC")) on ? moving->play() : moving->stop();
}

void ZL030Copy31WithPanel::openMonsters() {
    // The germs on the panel rest while the pop-up is open; both of its endings set them moving
    // again.
    setGermsMoving(false);
    try {
        _popup = ZL030Copy31MonsterPanel::open();
    } catch (const eng::GameError&) {
        if (onArtFailed) onArtFailed();
        // With no pop-up there would be no event to restore the strip, so it is left untouched and
        // the owner is told.
        return;
    }
    if (auto t12 = tool(12)) t12->setVisible(false);
    _toolMc->setInputEnabled(false);
    _subs.add(_popup, ZL030Copy31MonsterPanel::CLOSE, eng::on(this, &ZL030Copy31WithPanel::onMonsterClose));
    _subs.add(_popup, ZL030Copy31MonsterPanel::GAME_OVER, eng::on(this, &ZL030Copy31WithPanel::onMonsterGameOver));
}

void ZL030Copy31WithPanel::onMonsterGameOver(eng::Event&) {
    // The spot was registered to reset, so it is hidden by hand once the pop-up is won.
    if (auto s12 = spot("dirty12_1")) s12->setVisible(false);
    setToolAvailable(12, false);
    // Both tools of the last step become available together, matching the pair that
    // nextChangeTool() shows at 13.
    setToolAvailable(13, true);
    setToolAvailable(15, true);
    if (_toolBar) _toolBar->setVisible(true);
    later(MONSTER_WON_MS, [this] { nextChangeTool(); });
    later(MONSTER_WON_MS, [this] {
        setGermsMoving(true);
        _toolMc->setInputEnabled(false);
    });
}

// Undoes what openMonsters() changed and leaves the tool numbers alone, so "tool12" is back on the
// strip and can open a new pop-up.
void ZL030Copy31WithPanel::onMonsterClose(eng::Event&) {
    setGermsMoving(true);
    if (auto t12 = tool(12)) t12->setVisible(true);
    if (_toolBar) _toolBar->setVisible(true);
    _toolMc->setInputEnabled(true);
}

}  // namespace tc
