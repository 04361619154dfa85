/*
 * Runs a swapping puzzle in which book k is home when it stands exactly on slot k. The constructor
 * records slots and books from the shelf and shuffles them, and startUp() shows the prompt whose
 * closing starts the clock. A press begins a drag, and the release on the stage swaps books, plays
 * a pulse and counts the books at home. Winning stops the clock, while a time-out blocks the books
 * and shows the failure popup after a delay. A restart reuses the same panel and books, so
 * listeners on them are added only once.
 */
#include "minigames/XY002/XY002.h"

#include <cmath>
#include <utility>

#include "api/AdAPI.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/media/SoundEffectManager.h"
#include "game/GameEvent.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "minigames/XY002/XY002Musics.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/core/PopupProperty.h"

namespace tc {

namespace {

void playFx(const char* id) { eng::SoundEffectManager::instance().play(id); }

// The shelf holds other children too; the first letter of the name is what marks a book.
bool isBookName(const std::string& name) { return !name.empty() && (name[0] == 'b' || name[0] == 'B'); }

// Exact comparison works because books at rest get their coordinates copied straight from a slot,
// without arithmetic.
bool standsOn(const eng::DisplayObject& book, const eng::Point& p) { return book.x() == p.x && book.y() == p.y; }

}  // namespace

XY002::XY002() : SmartGameBase(MODULE_ID), _space(eng::ClassSpace::current()) {
    testTime = std::make_shared<eng::Timer>(1000, timeDefult);
    XY002Musics::instance().initMusics();
    // Not on the stage yet: the module base starts the music when the document arrives there.
    setBackgroundSound(_space->sound(XY002Musics::FX_SORTBOOK_BG));

    _panel = _space->create<eng::TimelineClip>("XY002_sortBook_panel");
    addChild(_panel);

    auto timeMc = _panel->child<eng::Container>("timeTxtMc");
    LayoutUtils::adjustSize(timeMc);
    _timeTxt = timeMc->child<eng::TextField>("timeTxt");
    showTime();

    _closeBtn = _panel->getChildByName("closeBtn");
    LayoutUtils::adjustSize(_closeBtn);
    _closeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY002::onExitClick));
    PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());

    _shelf = _panel->child<eng::Container>("shelfPanel");
    LayoutUtils::adjustSize(_shelf);
    collectBooks();

    testTime->addEventListener(eng::TimerEvent::TIMER, eng::on(this, &XY002::onTick));
}

XY002::~XY002() = default;

void XY002::startUp() {
    showPrompt();
}

// Must run before any book is moved, because the positions found here become the slots. The same
// index in bookPointArr and bookMcArr ties a book to its home, and only bookMcRanArr is reordered
// later.
void XY002::collectBooks() {
    for (int i = 0; i < _shelf->numChildren(); ++i) {
        auto child = _shelf->getChildAt(i);
        if (!isBookName(child->name())) continue;
        auto book = std::dynamic_pointer_cast<eng::Sprite>(child);
        if (!book) continue;
        // A press anywhere on a book reaches the book itself.
        book->setMouseChildren(false);
        book->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &XY002::onBookPress));
        bookPointArr.push_back({book->x(), book->y()});
        bookMcArr.push_back(book);
        bookMcRanArr.push_back(book);
    }
    shuffle();
}

// Swaps from the end downwards, with i + 1 as the bound so that a book may also keep its place.
// Entry i of the mixed list then goes to slot i: if book 5 ends up at index 0, it stands on slot
// 0.
void XY002::shuffle() {
    auto& random = eng::Random::instance();
    for (int i = static_cast<int>(bookMcRanArr.size()) - 1; i > 0; --i)
        std::swap(bookMcRanArr[i], bookMcRanArr[random.nextInt(0, i + 1)]);
    for (std::size_t i = 0; i < bookMcRanArr.size() && i < bookPointArr.size(); ++i) {
        bookMcRanArr[i]->setX(bookPointArr[i].x);
        bookMcRanArr[i]->setY(bookPointArr[i].y);
    }
}

void XY002::showPrompt() {
    auto prompt = _space->create<eng::Container>("XY002_propmetPanel_SortBook");
    auto closeBtn = prompt->getChildByName("closeBtn");
    PropertyManager::addProperty(closeBtn, std::make_shared<ButtonProperty>());
    closeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY002::onPromptClose));
    PropertyManager::addProperty(prompt, std::make_shared<PopupProperty>(false, nullptr, PROMPT_SCALE), PROMPT_ID);
}

// Taking the listener off first keeps a second click from starting the clock again.
void XY002::onPromptClose(eng::MouseEvent& e) {
    if (auto* button = dynamic_cast<eng::DisplayObject*>(e.currentTarget()))
        button->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY002::onPromptClose));
    if (_exiting) return;
    PropertyManager::removeProperty(PROMPT_ID);
    playFx(XY002Musics::FX_READY_GO);
    testTime->start();
}

void XY002::onBookPress(eng::MouseEvent& e) {
    if (_exiting || _timedOut) return;
    auto* pressed = dynamic_cast<eng::Sprite*>(e.currentTarget());
    if (!pressed) return;
    auto book = std::static_pointer_cast<eng::Sprite>(pressed->self());
    playFx(XY002Musics::FX_DOWN);
    downMc = book;
    book->setAlpha(0.5);
    // The origin is saved before the drag can move the book. The landing place starts out equal to
    // it, so a drop away from all slots sends the book back.
    oldx = newx = book->x();
    oldy = newy = book->y();
    book->startDrag(true);
    // The held book becomes the last child and is drawn over the others. The home order is
    // unaffected, as it lives in the arrays and not in the child order.
    _shelf->setChildIndex(book, _shelf->numChildren() - 1);
    // The release is awaited on the stage because the pointer may be off the book by then. The
    // stage is remembered weakly, so the listener can be removed later without keeping the stage
    // alive.
    if (eng::Stage* s = stage()) {
        auto stagePtr = std::static_pointer_cast<eng::Stage>(s->pin());
        _releaseStage = stagePtr;
        stagePtr->addEventListener(eng::MouseEvent::MOUSE_UP, eng::on(this, &XY002::onStageRelease));
    }
}

// Settles the drop: finds the slot, moves its book to the place left free, sets the held book down
// and checks for a win.
void XY002::onStageRelease(eng::MouseEvent&) {
    stopListeningForRelease();
    auto book = downMc;
    if (!book) return;
    playFx(XY002Musics::FX_UP);
    // Where it was let go; the loop below may move books that stand exactly on a slot.
    const double bx = book->x(), by = book->y();
    for (const auto& slot : bookPointArr) {
        // Distances under 20 count. With a slot at (100, 0), a book let go at (95, 0) lands there,
        // and one at (80, 0) does not.
        if (std::hypot(bx - slot.x, by - slot.y) >= SNAP_DISTANCE) continue;
        newx = slot.x;
        newy = slot.y;
        for (const auto& other : bookMcArr) {
            if (!standsOn(*other, slot)) continue;
            // The book standing on the slot takes the place the held one came from, so no two
            // books share a slot.
            other->setX(oldx);
            other->setY(oldy);
        }
        // If a second slot is also in reach, its book moves to the first slot and the held book
        // takes the second. The last slot in reach wins and every slot stays filled.
        oldx = slot.x;
        oldy = slot.y;
    }
    letGo();
    pulse(book);
    // A book held through the time-out is let go where it was picked up: no win after the clock ran out.
    if (!_timedOut) countHome();
}

// Ends the drag and puts the book on newx and newy, which are still its origin if no release has
// chosen a slot.
void XY002::letGo() {
    if (!downMc) return;
    downMc->setAlpha(1);
    downMc->stopDrag();
    downMc->setX(newx);
    downMc->setY(newy);
}

// Grows the book by a tenth, then springs it back. Books take no input meanwhile, so none can be
// picked up at a swollen size and have that size recorded as normal.
void XY002::pulse(const std::shared_ptr<eng::Sprite>& book) {
    // Measured before growing, as the second tween returns to exactly this size.
    const double w = book->width(), h = book->height();
    setBooksInput(false);
    auto& tweens = eng::TweenManager::instance();
    std::weak_ptr<eng::Sprite> weakBook = book;
    eng::TweenOptions grow;
    grow.onComplete = eng::guarded(this, [this, weakBook, w, h] {
        auto target = weakBook.lock();
        if (!target) return;
        eng::TweenOptions settle;
        settle.ease = eng::Ease::elasticOut;
        settle.onComplete = eng::guarded(this, [this, weakBook] {
            setBooksInput(true);
            if (auto done = weakBook.lock()) eng::TweenManager::instance().killTweensOf(done.get());
        });
        eng::TweenManager::instance().to(target, 0.1, {{"width", w}, {"height", h}}, settle);
    });
    tweens.to(book, 0.1, {{"scaleX", book->scaleX() * 1.1}, {"scaleY", book->scaleY() * 1.1}}, grow);
}

// Counts afresh after each drop, since one swap can bring two books home or take two away. The
// twelfth match wins.
void XY002::countHome() {
    overInt = 0;
    for (std::size_t k = 0; k < bookMcArr.size() && k < bookPointArr.size(); ++k) {
        if (!standsOn(*bookMcArr[k], bookPointArr[k])) continue;
        if (++overInt == BOOK_COUNT) {
            islevelOver = true;
            showSuccess();
        }
    }
}

void XY002::onTick(eng::Event&) {
    if (_exiting) return;
    --timeInt;
    showTime();
    // A win stops the clock, and the flag also keeps a late tick from turning it into a loss.
    if (timeInt <= 0 && !islevelOver) timeOut();
}

void XY002::showSuccess() {
    testTime->stop();
    auto success = _space->create<eng::Container>("XY002_sortBook_successPanel");
    success->getChildByName("resetBtn")->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY002::onRestartClick));
    success->getChildByName("doneBtn")->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY002::onExitClick));
    PropertyManager::addProperty(success, std::make_shared<PopupProperty>(false, nullptr, RESULT_SCALE), SUCCESS_ID);
    playFx(XY002Musics::FX_YES);
}

// A book still held is put back first. The flag is set before the delay, so neither a new press
// nor the end of a pulse can bring the books back to life.
void XY002::timeOut() {
    letGo();
    _timedOut = true;
    setBooksInput(false);
    testTime->reset();
    AdAPI::showSceneChangeAd();
    playFx(XY002Musics::FX_BI);
    cancelWaitingFail();
    _waitingFail = eng::FrameLoop::instance().callLater(FAIL_DELAY_MS, eng::guarded(this, [this] {
        // Zero means that no failure popup is waiting.
        _waitingFail = 0;
        showFail();
    }));
}

void XY002::showFail() {
    if (_exiting) return;
    auto fail = _space->create<eng::Container>("XY002_sortBook_failPanel");
    fail->getChildByName("resetBtn")->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY002::onRestartClick));
    PropertyManager::addProperty(fail, std::make_shared<PopupProperty>(false, nullptr, RESULT_SCALE), FAIL_ID);
}

// Starts a new round on the same panel, from either result popup.
void XY002::onRestartClick(eng::MouseEvent& e) {
    if (auto* button = dynamic_cast<eng::DisplayObject*>(e.currentTarget()))
        button->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY002::onRestartClick));
    if (_exiting) return;
    islevelOver = false;
    // Has to be cleared before setBooksInput(true) below, which would otherwise leave the books
    // disabled.
    _timedOut = false;
    cancelWaitingFail();
    shuffle();
    testTime->reset();
    testTime->start();
    timeInt = timeDefult;
    showTime();
    PropertyManager::removeProperty(SUCCESS_ID);
    PropertyManager::removeProperty(FAIL_ID);
    playFx(XY002Musics::FX_READY_GO);
    setBooksInput(true);
}

void XY002::onExitClick(eng::MouseEvent&) { exit(); }

// Reached from the close button and from the success popup; the flag lets only the first click
// through.
void XY002::exit() {
    if (_exiting) return;
    _exiting = true;
    _closeBtn->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &XY002::onExitClick));
    testTime->reset();
    testTime->removeEventListener(eng::TimerEvent::TIMER, eng::on(this, &XY002::onTick));
    cancelWaitingFail();
    stopListeningForRelease();
    setBooksInput(false);
    setMouseChildren(false);
    AdAPI::showSceneChangeAd();
    eng::SoundEffectManager::instance().stopAll();
    eng::FrameLoop::instance().callLater(EXIT_DELAY_MS, eng::guarded(this, [this] {
        // The success popup stays up during the delay and goes just before the events, of which
        // the result comes first.
        PropertyManager::removeProperty(SUCCESS_ID);
        GameEvent result(islevelOver ? GameEvent::SMART_GAME_SUCCESS : GameEvent::SMART_GAME_FAIL);
        dispatchEvent(result);
        GameEvent exitEvent(GameEvent::SMART_GAME_EXIT);
        dispatchEvent(exitEvent);
    }));
}

// Switching off always works, but switching on is refused after a time-out or during exit. A pulse
// that ends late can therefore ask for input without checking the state itself.
void XY002::setBooksInput(bool on) {
    const bool take = on && !_timedOut && !_exiting;
    for (const auto& book : bookMcArr) book->setMouseEnabled(take);
}

// Does nothing if no release is awaited or the stage is gone, so it can be called at any time.
void XY002::stopListeningForRelease() {
    if (auto s = _releaseStage.lock())
        s->removeEventListener(eng::MouseEvent::MOUSE_UP, eng::on(this, &XY002::onStageRelease));
    _releaseStage.reset();
}

void XY002::cancelWaitingFail() {
    if (_waitingFail) eng::FrameLoop::instance().cancelCall(_waitingFail);
    _waitingFail = 0;
}

// Pads to two digits: 12 shows as "00:12", 5 as "00:05".
void XY002::showTime() {
    std::string t = std::to_string(timeInt);
    _timeTxt->setText(timeInt > 9 ? "00:" + t : "00:0" + t);
}

}  // namespace tc
