/*
 * Swaps a placeholder child of a clip for a newly made promotion widget sized for the device, and
 * hands the widget back so that the caller can lay it out.
 */
#include "game/t/PromoWidgets.h"

#include "layout/GameInfo.h"
#include "modules/ad/AppStoreButton.h"
#include "modules/ad/MiniGame.h"

namespace tc {

namespace {
int miniGameIconSize() { return GameInfo::isPad ? 65 : 50; }
// On a pad 45 * 1.3 = 58.5 is cut to 58.
int appStoreIconSize() { return GameInfo::isPad ? static_cast<int>(45 * 1.3) : 45; }
}  // namespace

eng::DisplayObjectPtr PromoWidgets::replace(eng::Container& clip, const std::string& placeholder,
                                           const eng::DisplayObjectPtr& widget) {
    auto spot = clip.getChildByName(placeholder);
    if (!spot) return nullptr;
    clip.removeChild(spot);
    widget->setX(spot->x());
    widget->setY(spot->y());
    clip.addChild(widget);
    return widget;
}

eng::DisplayObjectPtr PromoWidgets::replaceMiniGame(eng::Container& clip) {
    // Looked up here before replace does so again, so that no widget is built for a clip without
    // the placeholder.
    if (!clip.getChildByName(MINI_GAME_PLACEHOLDER)) return nullptr;
    return replace(clip, MINI_GAME_PLACEHOLDER, std::make_shared<MiniGame>(miniGameIconSize()));
}

eng::DisplayObjectPtr PromoWidgets::replaceAppStore(eng::Container& clip) {
    if (!clip.getChildByName(APP_STORE_PLACEHOLDER)) return nullptr;
    return replace(clip, APP_STORE_PLACEHOLDER, std::make_shared<AppStoreButton>(appStoreIconSize()));
}

}  // namespace tc
