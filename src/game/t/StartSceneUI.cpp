/*
 * Binds the start scene's parts to the children of its clip and swaps in the promotion widgets; a
 * null clip throws, while a missing child leaves its member null for the subclass to check.
 */
#include "game/t/StartSceneUI.h"

#include "engine/core/GameError.h"
#include "game/t/PromoWidgets.h"

namespace tc {

StartSceneUI::StartSceneUI(eng::ContainerPtr clip) : ui(std::move(clip)) {
    if (!ui) throw eng::GameError("StartSceneUI: no scene clip");
    addChild(ui);
    renMC = ui->child<eng::Container>(REN);
    titleMC = ui->child<eng::Container>(TITLE);
    startMC = ui->child<eng::TimelineClip>(START);
    muteMC = ui->child<eng::TimelineClip>(MUTE);
    rateMeMC = ui->child<eng::TimelineClip>(RATE_ME);
    miniGame = PromoWidgets::replaceMiniGame(*ui);
    appStore = PromoWidgets::replaceAppStore(*ui);
}

}  // namespace tc
