/*
 * Follows the tool statuses sent by a cure module and runs the patient through a zoom in and a
 * zoom back. The last counted status and the zoomed flag decide which step is due, and the size
 * noted at the zoom in is the target of the zoom back. The module is held weakly, and listening
 * again first drops the earlier listener.
 */
#include "levels/common/PatientZoom.h"

#include "engine/anim/TweenManager.h"
#include "modules/cure/ToolItemStatus.h"

namespace tc {

PatientZoom::PatientZoom(const PatientZoomFigures& figures, eng::DisplayObjectPtr patient, eng::ContainerPtr strip)
    : _figures(figures), _patient(std::move(patient)), _strip(std::move(strip)) {}

PatientZoom::~PatientZoom() { release(); }

void PatientZoom::listen(const CureModulePtr& module) {
    if (!module) return;
    release();
    _module = module;
    module->addEventListener(CureEvent::TOOL_STATUS_CHANGE, eng::on(this, &PatientZoom::onToolStatusChange));
}

void PatientZoom::release() {
    if (auto module = _module.lock())
        module->removeEventListener(CureEvent::TOOL_STATUS_CHANGE, eng::on(this, &PatientZoom::onToolStatusChange));
    _module.reset();
}

void PatientZoom::onToolStatusChange(CureEvent& e) {
    const auto& tool = e.toolItem();
    if (!tool || !_patient) return;
    if (counts && !counts(*tool)) return;
    std::string status = tool->status();
    // Repeated statuses change nothing. In the run dragging, cleaning, dragging, normal, the first
    // zooms in, the middle two leave the zoom alone and the last zooms back.
    if (status == _lastStatus) return;
    if (status == ToolItemStatus::DRAGGING && _lastStatus != ToolItemStatus::CLEANING && !_zoomed) zoomIn();
    else if (status == ToolItemStatus::NORMAL && _zoomed) zoomBack();
    _lastStatus = status;
}

void PatientZoom::zoomIn() {
    if (onZoomIn) onZoomIn();
    // Noted before the growth starts, because zoomBack() returns to this size: with factor 1.2 a
    // width of 500 grows to 600 and then goes back to 500.
    _width = _patient->width();
    _height = _patient->height();
    setStripInput(false);
    _zoomed = true;
    auto& tweens = eng::TweenManager::instance();
    tweens.killTweensOf(_patient.get(), true);
    tweens.to(_patient, _figures.inSeconds,
              {{"scaleX", _patient->scaleX() * _figures.factor}, {"scaleY", _patient->scaleY() * _figures.factor}});
}

void PatientZoom::zoomBack() {
    // Cleared at the start of the way back, not at its end, so zoomed() is already false while the
    // patient is still shrinking.
    _zoomed = false;
    if (onZoomBack) onZoomBack();
    eng::TweenOptions o;
    o.onComplete = eng::guarded(this, [this] {
        if (_figures.inputOnFirst) setStripInput(true);
        eng::TweenManager::instance().killTweensOf(_patient.get(), true);
        if (!_figures.inputOnFirst) setStripInput(true);
    });
    eng::TweenManager::instance().to(_patient, _figures.backSeconds, {{"width", _width}, {"height", _height}}, o);
}

void PatientZoom::setStripInput(bool on) {
    if (_strip) _strip->setInputEnabled(on);
}

}  // namespace tc
