/*
 * Builds the start scene from its clip in the main pack and gives two optional buttons a click
 * sound and a handler. A child the clip lacks is skipped. Both handlers do their action first and
 * report a tracking key afterwards.
 */
#include "StartScene.h"

#include "api/AppWallAPI.h"
#include "api/UtilsAPI.h"
#include "engine/assets/ClassSpace.h"
#include "property/PropertyManager.h"
#include "property/core/ClickSoundProperty.h"

namespace tc {

StartScene::StartScene() : StartSceneBase(eng::ClassSpace::main()->create<eng::Container>(CLIP_CLASS)) {}

void StartScene::init() {
    StartSceneBase::init();
    if (auto velkarn = ui->getChildByName(VELKARN)) {
        PropertyManager::addProperty(velkarn, std::make_shared<ClickSoundProperty>());
        velkarn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &StartScene::onVelkarnClick));
    }
    if (auto appWall = ui->getChildByName(APP_WALL)) {
        PropertyManager::addProperty(appWall, std::make_shared<ClickSoundProperty>());
        appWall->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &StartScene::onAppWallClick));
    }
}

void StartScene::onVelkarnClick(eng::MouseEvent&) {
    // Listeners of the event may release the scene, so the pin holds it until the tracking call is
    // done.
    auto keep = pin();
    dispatch(TO_VELKARN_DRESSUP);
    UtilsAPI::track(VELKARN_TRACK_KEY);
}

void StartScene::onAppWallClick(eng::MouseEvent&) {
    AppWallAPI::open();
    UtilsAPI::track(APP_WALL_TRACK_KEY);
}

}  // namespace tc
