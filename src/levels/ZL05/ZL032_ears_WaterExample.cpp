/*
 * Moves one droplet by frame events, with no timer or tween. Size, tilt, height and opacity are
 * drawn at random once; after that the path is fixed, until the picture is dropped and the frame
 * listener goes with it.
 */
#include "levels/ZL05/ZL032_ears_WaterExample.h"

#include "engine/assets/ClassSpace.h"
#include "engine/core/Random.h"

namespace tc {

ZL032_ears_WaterExample::ZL032_ears_WaterExample() {
    auto& random = eng::Random::instance();
    _picture = eng::ClassSpace::current()->create(PICTURE_CLASS);
    _picture->setX(0);
    _picture->setY(random.nextInt(1, 11));
    double scale = 0.4 + random.next() * 0.4;
    _picture->setScaleX(scale);
    _picture->setScaleY(scale);
    _picture->setAlpha(0.6 + random.next() * 0.4);
    _picture->setRotation(random.nextInt(1, 181));
    _picture->setInputEnabled(false);
    addChild(_picture);
    setInputEnabled(false);
    _subs.add(*this, eng::Event::ENTER_FRAME, eng::on(this, &ZL032_ears_WaterExample::onFrame));
}

ZL032_ears_WaterExample::~ZL032_ears_WaterExample() = default;

// After nine frames x is -72, past the limit of -70, and the picture has fallen 54 in all. Opacity
// has lost 0.63 by then, so a droplet that began at 1 ends near 0.37.
void ZL032_ears_WaterExample::onFrame(eng::Event&) {
    if (!_picture) return;
    _picture->setX(_picture->x() - STEP_X);
    _picture->setY(_picture->y() + 5 * _speed);
    _picture->setAlpha(_picture->alpha() - 0.07);
    // Raised after use, so the first frame moves the droplet sideways only.
    _speed += 0.3;
    if (_picture->x() > LEFT_LIMIT) return;
    removeChild(_picture);
    _picture.reset();
    _subs.clear();
}

}  // namespace tc
