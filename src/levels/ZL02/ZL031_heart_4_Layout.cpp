/*
 * Creates the home, app wall and record buttons of a scene, sizes and places them at the top
 * corners, and returns them so the caller can attach its own listeners. Vertical gaps go through
 * pixelsDown(), which turns pixels into stage units.
 */
#include "levels/ZL02/ZL031_heart_4_Layout.h"

#include "engine/assets/ClassSpace.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "levels/common/LevelSkeleton.h"
#include "modules/ad/AppStoreButton.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

// Scales by the screen density before converting: at a factor of 2, 10 pixels are converted as 20.
double ZL031_heart_4_Layout::pixelsDown(double pixels) { return LayoutUtils::screenHeightToFlashHeight(pixels * GameInfo::dpiScaleFactor); }

ZL031_heart_4_Layout::Buttons ZL031_heart_4_Layout::placeButtons(eng::Container& scene) {
    auto space = eng::ClassSpace::current();
    Buttons b;
    b.home = space->create("ZL031_heart_4_homeBtn");
    // Must come before the placing, which reads the adjusted width and height.
    LayoutUtils::adjustSize(*b.home);
    // With a centred origin, a button 100 wide sits at W - 60, leaving 10 units to the right edge.
    b.home->setX(LevelSkeleton::W() - 0.6 * b.home->width());
    b.home->setY(b.home->height() / 2 + pixelsDown(TOP_PIXELS));
    PropertyManager::addProperty(b.home, std::make_shared<ButtonProperty>());
    scene.addChild(b.home);

    b.appWall = std::make_shared<AppStoreButton>(GameInfo::isPad ? APP_WALL_PAD : APP_WALL_PHONE);
    b.appWall->setX(b.home->x());
    // Measured from the home button: at y 70 and height 100, this gives 170 plus the gap.
    b.appWall->setY(b.home->y() + b.home->height() + pixelsDown(APP_WALL_GAP_PIXELS));
    scene.addChild(b.appWall);

    b.record = space->create("ZL031_heart_4_record_icon");
    LayoutUtils::adjustSize(*b.record);
    // Mirrors the home button on the left: 100 wide gives x 60.
    b.record->setX(0.6 * b.record->width());
    b.record->setY(b.record->height() / 2 + pixelsDown(TOP_PIXELS));
    PropertyManager::addProperty(b.record, std::make_shared<ButtonProperty>());
    scene.addChild(b.record);
    return b;
}

}  // namespace tc
