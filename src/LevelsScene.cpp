/*
 * Builds the level select from a clip in the main pack and wires up to four of its children, found
 * by name. Each lookup in init is tested, so a clip that lacks one of them still works without
 * that function. The click handlers open a store page, send an event or open the app wall, and
 * report the click to UtilsAPI last.
 */
#include "LevelsScene.h"

#include "api/AppWallAPI.h"
#include "api/UtilsAPI.h"
#include "engine/assets/ClassSpace.h"
#include "engine/device/UrlOpener.h"
#include "layout/GameInfo.h"
#include "property/PropertyManager.h"
#include "property/core/ClickSoundProperty.h"

namespace tc {

LevelsScene::LevelsScene() : LevelsSceneBase(eng::ClassSpace::main()->create<eng::Container>(CLIP_CLASS)) {}

void LevelsScene::init() {
    LevelsSceneBase::init();
    if (auto box = ui->getChildByName(BOX)) box->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &LevelsScene::onBoxClick));
    if (auto pop = ui->getChildByName(POP)) pop->setInputEnabled(false);
    if (auto velkarn = ui->getChildByName(VELKARN)) {
        PropertyManager::addProperty(velkarn, std::make_shared<ClickSoundProperty>());
        velkarn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &LevelsScene::onVelkarnClick));
    }
    if (auto appWall = ui->getChildByName(APP_WALL)) {
        PropertyManager::addProperty(appWall, std::make_shared<ClickSoundProperty>());
        appWall->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &LevelsScene::onAppWallClick));
    }
}

void LevelsScene::onBoxClick(eng::MouseEvent&) {
    eng::UrlOpener::open(GameInfo::isiOS ? BOX_STORE_URL_IOS : BOX_STORE_URL);
    UtilsAPI::track(BOX_TRACK_KEY);
}

void LevelsScene::onVelkarnClick(eng::MouseEvent&) {
    // A listener may let go of the scene while dispatch runs; the pin keeps it alive until this
    // handler returns.
    auto keep = pin();
    dispatch(TO_VELKARN_DRESSUP);
    UtilsAPI::track(VELKARN_TRACK_KEY);
}

void LevelsScene::onAppWallClick(eng::MouseEvent&) {
    AppWallAPI::open();
    UtilsAPI::track(APP_WALL_TRACK_KEY);
}

}  // namespace tc
