/*
 * Moves the doctor in and out and runs the level's callbacks at the right moments. appear() stores
 * the callbacks and slides in; only when the slide ends is OK armed through _waiting and _subs.
 * onOk() disarms it, tells the level, slides out and then calls the stored onOut. comeBack() uses
 * the same slide but never arms OK, and release() cuts all of this short.
 */
#include "levels/common/DoctorDialog.h"

#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassSpace.h"
#include "engine/core/GameError.h"
#include "engine/media/SoundEffectManager.h"
#include "layout/LayoutUtils.h"
#include "levels/common/LevelSkeleton.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

std::shared_ptr<DoctorDialog> DoctorDialog::make(const DoctorVariant& variant) {
    auto doctor = eng::ClassSpace::current()->create<eng::Container>(variant.doctorClass);
    if (!doctor) throw eng::GameError("art: \"" + std::string(variant.doctorClass) + "\" is not a container");
    return std::make_shared<DoctorDialog>(variant, doctor);
}

// The variant is held by reference and must outlive the dialog.
DoctorDialog::DoctorDialog(const DoctorVariant& variant, eng::ContainerPtr doctor) : _variant(variant), _doctor(std::move(doctor)) {
    _dialogBox = _doctor->child<eng::Container>(DIALOG_BOX);
    if (!_dialogBox) throw eng::GameError("art: the doctor \"" + std::string(variant.doctorClass) + "\" has no \"dialogBox\"");
    _okBtn = _dialogBox->getChildByName(OK_BUTTON);
    // The size has to be adjusted first, since outX() and restY() are computed from the doctor's
    // width and height.
    LayoutUtils::adjustSize(*_doctor);
    _doctor->setX(outX());
    _doctor->setY(restY());
    _dialogBox->setVisible(false);
    if (_okBtn) PropertyManager::addProperty(_okBtn, std::make_shared<ButtonProperty>());
}

DoctorDialog::~DoctorDialog() = default;

std::shared_ptr<eng::TimelineClip> DoctorDialog::juMc() const { return _dialogBox->child<eng::TimelineClip>(SENTENCE); }

// With restShare 0.7 a doctor 200 high gets y = H - 140; with 0 it gets y = H.
double DoctorDialog::restY() const { return LevelSkeleton::H() - _variant.restShare * _doctor->height(); }

double DoctorDialog::outX() const { return -_doctor->width(); }

void DoctorDialog::slide(double toX, double delay, eng::EaseFn ease, std::function<void()> done) {
    eng::TweenOptions o;
    o.delay = delay;
    o.ease = ease;
    o.onComplete = eng::guarded(this, [this, done = std::move(done)] {
        // The kill comes before done(), because done() may start a new slide that a later kill
        // would stop.
        eng::TweenManager::instance().killTweensOf(_doctor.get());
        if (done) done();
    });
    eng::TweenManager::instance().to(_doctor, SLIDE_SECONDS, {{"x", toX}}, o);
}

void DoctorDialog::appear(const Appearance& a, std::function<void()> onOk, std::function<void()> onOut) {
    _onOk = std::move(onOk);
    _onOut = std::move(onOut);
    _okSound = a.okSound ? a.okSound : _variant.okSound;
    _doctor->setVisible(true);
    _dialogBox->setVisible(false);
    // The sentence and tick name are copied, since the Appearance may be gone by the time the
    // slide ends.
    int sentence = a.sentence;
    std::string tick = a.tickClip ? a.tickClip : "";
    slide(0, a.inDelay, eng::Ease::defaultEase, [this, sentence, tick] {
        if (sentence > 0)
            if (auto ju = juMc()) ju->gotoAndStop(sentence);
        if (!tick.empty())
            if (auto ticks = _doctor->child<eng::TimelineClip>(tick)) ticks->gotoAndPlay(2);
        _dialogBox->setVisible(true);
        _waiting = true;
        _subs.add(_okBtn, eng::MouseEvent::CLICK, eng::on(this, &DoctorDialog::onOk));
    });
}

void DoctorDialog::onOk(eng::MouseEvent&) {
    // A second press before the next arrival finds _waiting false and does nothing.
    if (!_waiting) return;
    _waiting = false;
    _subs.clear();
    if (_okSound) eng::SoundEffectManager::instance().play(_okSound);
    // A copy is called, so the callback stays alive even if it calls release() or appear(), which
    // replace _onOk.
    auto onOkNow = _onOk;
    if (onOkNow) onOkNow();
    slide(outX(), OUT_DELAY_SECONDS, _variant.backEaseOut ? eng::Ease::backInOut : eng::Ease::defaultEase, [this] {
        _dialogBox->setVisible(false);
        if (_variant.hideWhenOut) _doctor->setVisible(false);
        if (_variant.soundAgainWhenOut && _okSound) eng::SoundEffectManager::instance().play(_okSound);
        // The callback is moved out and the member emptied before the call, so onOut may call
        // appear() and its new _onOut is not wiped afterwards.
        auto done = std::move(_onOut);
        _onOut = nullptr;
        if (done) done();
    });
}

void DoctorDialog::showAgain(int sentence) {
    if (sentence > 0)
        if (auto ju = juMc()) ju->gotoAndStop(sentence);
    _doctor->setVisible(true);
    _dialogBox->setVisible(true);
}

void DoctorDialog::comeBack(int sentence, std::function<void()> onArrived) {
    showAgain(sentence);
    slide(0, 0, eng::Ease::defaultEase, std::move(onArrived));
}

// Dropping the callbacks also frees whatever they captured from the level.
void DoctorDialog::release() {
    _waiting = false;
    eng::TweenManager::instance().killTweensOf(_doctor.get());
    _subs.clear();
    _onOk = nullptr;
    _onOut = nullptr;
}

}  // namespace tc
