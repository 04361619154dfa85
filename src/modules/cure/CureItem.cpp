/*
 * Runs a spot's cleaning as playback of its clip. A catch event sets the status to cleaning and
 * plays the clip, frames past the first send progress events, and the last frame sends the cleaned
 * event, whose handler here records the result. Status, clip frame, frame reports and pointer
 * watch have to move together, which is why reset, hiding and release go through the same stop
 * methods. A spot is usable only after create has run init.
 */
#include "modules/cure/CureItem.h"

#include "engine/core/GameError.h"
#include "engine/display/Stage.h"
#include "engine/media/Sound.h"
#include "layout/GameInfo.h"
#include "modules/cure/CureModule.h"
#include "property/PropertyManager.h"
#include "property/effect/FlashEffectProperty.h"

namespace tc {

namespace {
constexpr double STAY_SAMPLE_MS = 500;
constexpr double STAY_DISTANCE = 5;
}  // namespace

std::shared_ptr<CureItem> CureItem::create(eng::TimelineClipPtr ui, int propertyValue) {
    std::shared_ptr<CureItem> item(new CureItem(std::move(ui), propertyValue));
    item->init();
    return item;
}

CureItem::CureItem(eng::TimelineClipPtr ui, int propertyValue) : _ui(std::move(ui)), _propertyValue(propertyValue) {}

CureItem::~CureItem() {
    if (_checkMovingTimer) _checkMovingTimer->stop();
}

void CureItem::init() {
    _registry = PropertyManager::current();
    _ui->gotoAndStop(1);
    auto endStep = eng::guarded(this, [this] { uiLastFrameHandler(); });
    // A clip of one frame would count itself clean before anything touched it; its end step
    // comes from the frame after a catch instead (see uiEnterFrameHandler).
    if (_ui->totalFrames() > 1) _ui->setFrameAction(_ui->totalFrames(), endStep);
    // The high priority matters for the cleaned event: the count has gone up by the time the
    // module's listener calls cleaned() and the tool's listener reads cleanedTimes().
    addEventListener(CureEvent::DIRTY_AIMED, eng::on(this, &CureItem::dirtyAimedHandler), OWN_PRIORITY);
    addEventListener(CureEvent::DIRTY_CATCHED, eng::on(this, &CureItem::dirtyCatchedHandler), OWN_PRIORITY);
    addEventListener(CureEvent::DIRTY_RELEASED, eng::on(this, &CureItem::dirtyReleasedHandler), OWN_PRIORITY);
    addEventListener(CureEvent::DIRTY_CLEANED, eng::on(this, &CureItem::dirtyCleaneddHandler), OWN_PRIORITY);
}

CureModule* CureItem::cureModule() const { return _cureModule.get(); }

void CureItem::setModule(CureModule* module) { _cureModule = module; }

void CureItem::setAvailable(bool value) {
    _available = value;
    _ui->setVisible(value);
    _ui->gotoAndStop(1);
    stopProgress();
    if (!value) stopStayTimer();
}

// The first frame already counts: a fresh clip of 20 frames gives 0.05, and frame 5 gives 0.25. A
// hidden spot gives 1 so that it does not hold down its tool's average.
double CureItem::cleanedProgress() const {
    if (!_available) return 1;
    return double(_ui->currentFrame()) / double(_ui->totalFrames());
}

// A past cleaning counts only while the clip rests at either end, so a spot that was reset and is
// now at frame 4 of 10 is not done. One that takes turns with a partner must also be hidden, since
// being shown means its turn is still open.
bool CureItem::cleaned() const {
    if (_cleanedTimes == 0) return false;
    int frame = _ui->currentFrame();
    if (frame != 1 && frame != _ui->totalFrames()) return false;
    if (_availableAfter && _available) return false;
    return true;
}

void CureItem::reset() {
    _status = CureItemStatus::NORMAL;
    _ui->gotoAndStop(1);
    stopProgress();
    stopStayTimer();
}

void CureItem::setAvailableAfter(const std::shared_ptr<CureItem>& partner) {
    if (!partner) throw eng::GameError("不可以为空");
    if (_availableAfter) throw eng::GameError("You can not reset this value!");
    _availableAfter = partner;
    // A partner that resets when cleaned is back to normal by now, so this spot starts hidden even
    // if that partner was cleaned before.
    setAvailable(partner->status() == CureItemStatus::CLEANED);
    partner->addEventListener(CureEvent::DIRTY_CLEANED, eng::on(this, &CureItem::dependCureItemCleanedHandler), OWN_PRIORITY);
    // Hiding at this priority happens before the module tests cleaned(), which would otherwise
    // still find this spot shown and answer false.
    addEventListener(CureEvent::DIRTY_CLEANED, eng::on(this, &CureItem::selfCleanedHandler), OWN_PRIORITY);
}

void CureItem::dependCureItemCleanedHandler(CureEvent&) {
    if (_availableAfter) _availableAfter->setAvailable(false);
    setAvailable(true);
}

void CureItem::selfCleanedHandler(CureEvent&) {
    if (_availableAfter) _availableAfter->setAvailable(true);
    setAvailable(false);
}

void CureItem::startProgress() {
    if (_reporting) return;
    _reporting = true;
    _ui->addEventListener(eng::Event::ENTER_FRAME, eng::on(this, &CureItem::uiEnterFrameHandler));
}

void CureItem::stopProgress() {
    if (!_reporting) return;
    _reporting = false;
    _ui->removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &CureItem::uiEnterFrameHandler));
}

void CureItem::uiEnterFrameHandler(eng::Event&) {
    if (_ui->totalFrames() <= 1) {
        if (_status == CureItemStatus::CLEANING && _ui->isPlaying()) uiLastFrameHandler();
        return;
    }
    if (_ui->currentFrame() == 1) return;
    auto self = std::static_pointer_cast<CureItem>(shared_from_this());
    CureEvent e(CureEvent::DIRTY_CLEANING_PROGRESS, self, nullptr, cleanedProgress());
    dispatchEvent(e);
}

void CureItem::uiLastFrameHandler() {
    _ui->stop();
    stopProgress();
    auto self = std::static_pointer_cast<CureItem>(shared_from_this());
    CureEvent e(CureEvent::DIRTY_CLEANED, self);
    dispatchEvent(e);
}

void CureItem::dirtyAimedHandler(CureEvent&) {
    if (_propertyValue & CureItemProperty::RESET_WHEN_AIMED) reset();
}

void CureItem::dirtyCatchedHandler(CureEvent&) {
    // An auto-clean spot stays in cleaning after release, so a second catch must not start it over
    // or replace its stay timer.
    if (_status == CureItemStatus::CLEANED || _status == CureItemStatus::CLEANING) return;
    _status = CureItemStatus::CLEANING;
    _ui->play();
    startProgress();
    if (_propertyValue & CureItemProperty::STOP_CLEAN_WHEN_STAY) {
        stopStayTimer();
        if (!pointerPosition(_currentStayPoint)) return;
        _checkMovingTimer = std::make_shared<eng::Timer>(STAY_SAMPLE_MS, 0);
        _checkMovingTimer->addEventListener(eng::TimerEvent::TIMER, eng::on(this, &CureItem::checkMovingHandler));
        _ui->addEventListener(eng::Event::REMOVED_FROM_STAGE, eng::on(this, &CureItem::uiRemovedFromStageHandler));
        _checkMovingTimer->start();
    }
}

bool CureItem::pointerPosition(eng::Point& out) const {
    eng::Stage* stage = _ui->stage();
    if (!stage) return false;
    out = {stage->mouseX(), stage->mouseY()};
    return true;
}

void CureItem::checkMovingHandler(eng::Event&) {
    eng::Point p;
    if (!pointerPosition(p)) {
        stopStayTimer();
        return;
    }
    // From (100,100) a sample at (103,104) is 5 away and counts as movement, while (102,103) is
    // about 3.6 away and pauses the clip. Each sample replaces the last, so a drift of 4 per half
    // second still counts as staying.
    double d = eng::Point::distance(_currentStayPoint, p);
    if (d < STAY_DISTANCE && _ui->isPlaying()) {
        _ui->stop();
        stopProgress();
    } else if (d >= STAY_DISTANCE && !_ui->isPlaying()) {
        _ui->play();
        startProgress();
    }
    _currentStayPoint = p;
}

void CureItem::uiRemovedFromStageHandler(eng::Event&) { stopStayTimer(); }

void CureItem::stopStayTimer() {
    if (!_checkMovingTimer) return;
    _checkMovingTimer->stop();
    _checkMovingTimer->removeEventListener(eng::TimerEvent::TIMER, eng::on(this, &CureItem::checkMovingHandler));
    _checkMovingTimer.reset();
    _ui->removeEventListener(eng::Event::REMOVED_FROM_STAGE, eng::on(this, &CureItem::uiRemovedFromStageHandler));
}

void CureItem::dirtyReleasedHandler(CureEvent&) {
    // A tool lets go of its current spot right after it is cleaned; without this test that release
    // would turn cleaned back to normal.
    if (_status == CureItemStatus::CLEANED) return;
    stopStayTimer();
    // Without the auto-clean flag the clip halts where it is, so the next catch carries on from
    // that frame.
    if (!(_propertyValue & CureItemProperty::AUTO_CLEAN_WHEN_CATCHED)) {
        _status = CureItemStatus::NORMAL;
        _ui->stop();
        stopProgress();
    }
}

void CureItem::dirtyCleaneddHandler(CureEvent&) {
    if (_status == CureItemStatus::CLEANED) return;
    _status = CureItemStatus::CLEANED;
    // The count rises before the reset, which puts the status back to normal so that the spot can
    // be caught again.
    ++_cleanedTimes;
    stopStayTimer();
    if (_propertyValue & CureItemProperty::RESET_WHEN_CLEANED) reset();
    CureModule* module = cureModule();
    if (!module) return;
    if (module->showCleanedEffect) {
        auto registry = _registry.lock();
        if (!registry) registry = PropertyManager::current();
        registry->addProperty(_ui, std::make_shared<FlashEffectProperty>());
    }
    if (module->cureItemCleanedSound) module->cureItemCleanedSound->play(0);
}

}  // namespace tc
