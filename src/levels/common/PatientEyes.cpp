/*
 * Turns pointer moves on the stage into a single look angle, measured from the right eye area, and
 * places both pupils, the brow and the mouth from it. Without a right area nothing moves, even if
 * the left one was found. The stage is held weakly, and the destructor also releases the listener.
 */
#include "levels/common/PatientEyes.h"

#include <cmath>

namespace tc {

PatientEyes::PatientEyes(const eng::ContainerPtr& eyeContainer, const std::string& leftArea, const std::string& rightArea,
                         double offsetX, double offsetY)
    : _offsetX(offsetX), _offsetY(offsetY) {
    if (!eyeContainer) return;
    _leftArea = eyeContainer->child<eng::Container>(leftArea);
    _rightArea = eyeContainer->child<eng::Container>(rightArea);
    if (_leftArea) _leftPupil = _leftArea->getChildByName(PUPIL);
    if (_rightArea) _rightPupil = _rightArea->getChildByName(PUPIL);
}

PatientEyes::~PatientEyes() { release(); }

void PatientEyes::setBrowAndMouth(eng::DisplayObjectPtr brow, eng::DisplayObjectPtr mouth) {
    _brow = std::move(brow);
    _mouth = std::move(mouth);
}

// Releasing first leaves one listener when the stage changes; a null stage returns earlier and
// keeps the current one.
void PatientEyes::listen(const std::shared_ptr<eng::Stage>& stage) {
    if (!stage) return;
    release();
    _stage = stage;
    stage->addEventListener(eng::MouseEvent::MOUSE_MOVE, eng::on(this, &PatientEyes::onPointerMove));
}

void PatientEyes::release() {
    if (auto stage = _stage.lock()) stage->removeEventListener(eng::MouseEvent::MOUSE_MOVE, eng::on(this, &PatientEyes::onPointerMove));
    _stage.reset();
}

void PatientEyes::onPointerMove(eng::MouseEvent& e) { lookAt(e.stageX, e.stageY); }

void PatientEyes::lookAt(double stageX, double stageY) {
    if (!_rightArea) return;
    eng::Point p = _rightArea->globalToLocal({stageX, stageY});
    // The axes are crossed on purpose: the look has always been worked out this way.
    double a = std::atan2(_rightArea->y() - p.x, _rightArea->x() - p.y);
    // Only the angle counts, not the distance, so pupils sit on an ellipse with radii _offsetX and
    // _offsetY. At a = 0 they are at (0, -_offsetY), the brow at y = 3 and the mouth at y = -2.
    for (const auto& pupil : {_leftPupil, _rightPupil}) {
        if (!pupil) continue;
        pupil->setX(-std::sin(a) * _offsetX);
        pupil->setY(-std::cos(a) * _offsetY);
    }
    if (_brow) _brow->setY(std::cos(a) * BROW_RANGE);
    if (_mouth) _mouth->setY(-std::cos(a) * MOUTH_RANGE);
}

}  // namespace tc
