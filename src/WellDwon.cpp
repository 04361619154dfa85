/*
 * Adds an optional promotion button to the well-done popup. If the clip has the child, init gives
 * it button behaviour and a click handler, which opens the store address for the platform and then
 * reports the click.
 */
#include "WellDwon.h"

#include "api/UtilsAPI.h"
#include "engine/device/UrlOpener.h"
#include "layout/GameInfo.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

WellDwon::WellDwon(eng::ContainerPtr clip) : WellDoneBase(std::move(clip)) {}

void WellDwon::init() {
    WellDoneBase::init();
    if (auto xiaoYu = ui->getChildByName(XIAO_YU)) {
        PropertyManager::addProperty(xiaoYu, std::make_shared<ButtonProperty>());
        xiaoYu->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &WellDwon::onXiaoYuClick));
    }
}

void WellDwon::onXiaoYuClick(eng::MouseEvent&) {
    eng::UrlOpener::open(GameInfo::isiOS ? XIAO_YU_STORE_URL_IOS : XIAO_YU_STORE_URL);
    UtilsAPI::track(XIAO_YU_TRACK_KEY);
}

}  // namespace tc
