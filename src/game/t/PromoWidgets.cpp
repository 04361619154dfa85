#include "game/t/PromoWidgets.h"

#include "layout/GameInfo.h"

namespace tc {

namespace {
int miniGameIconSize() { return GameInfo::isPad ? 65 : 50; }
int appStoreIconSize() { return GameInfo::isPad ? static_cast<int>(45 * 1.3) : 45; }
}  // namespace

eng::DisplayObjectPtr PromoWidgets::replace(eng::Container& clip, const std::string& placeholder,
                                           const eng::DisplayObjectPtr& widget) {
    auto spot = clip.getChildByName(placeholder);
    if (!spot) return nullptr;
    clip.removeChild(spot);
    if (!widget) return nullptr;
    widget->setX(spot->x());
    widget->setY(spot->y());
    clip.addChild(widget);
    return widget;
}

eng::DisplayObjectPtr PromoWidgets::replaceMiniGame(eng::Container& clip) {
    (void)miniGameIconSize();
    return replace(clip, MINI_GAME_PLACEHOLDER, nullptr);
}

eng::DisplayObjectPtr PromoWidgets::replaceAppStore(eng::Container& clip) {
    (void)appStoreIconSize();
    return replace(clip, APP_STORE_PLACEHOLDER, nullptr);
}

}  // namespace tc
