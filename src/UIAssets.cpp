/*
 * Creates the shared pictures by class name from the main class space. Nothing is cached, so a
 * caller can move or change its picture without affecting another caller's.
 */
#include "UIAssets.h"

#include "engine/assets/ClassSpace.h"

namespace tc {

std::shared_ptr<eng::Sprite> UIAssets::lockImage() { return eng::ClassSpace::main()->create<eng::Sprite>("LockImage_C"); }

std::shared_ptr<eng::TimelineClip> UIAssets::loadingMC() { return eng::ClassSpace::main()->create<eng::TimelineClip>("Loading_C"); }

std::shared_ptr<eng::Sprite> UIAssets::circleTip() {
    auto tip = eng::ClassSpace::main()->create<eng::Sprite>("CircleTip_C");
    // Set on this instance alone, so a caller may choose another alpha without changing later
    // circles.
    tip->setAlpha(CIRCLE_TIP_ALPHA);
    return tip;
}

std::shared_ptr<eng::Sprite> UIAssets::fingerTapTip() { return eng::ClassSpace::main()->create<eng::Sprite>("FingerTapTip_C"); }

std::shared_ptr<eng::TimelineClip> UIAssets::flashEffect() { return eng::ClassSpace::main()->create<eng::TimelineClip>("FlashEffect_C"); }

std::shared_ptr<eng::TimelineClip> UIAssets::flashEffect2() { return eng::ClassSpace::main()->create<eng::TimelineClip>("FlashEffect2_C"); }

}  // namespace tc
