/*
 * Binds the popup's four buttons to the children of its clip; a null clip throws, and a button the
 * clip lacks stays null.
 */
#include "game/t/WellDoneUI.h"

#include "engine/core/GameError.h"

namespace tc {

WellDoneUI::WellDoneUI(eng::ContainerPtr clip) : ui(std::move(clip)) {
    if (!ui) throw eng::GameError("WellDoneUI: no popup clip");
    addChild(ui);
    replayMC = ui->child<eng::TimelineClip>(REPLAY);
    homeMC = ui->child<eng::TimelineClip>(HOME);
    nextMC = ui->child<eng::TimelineClip>(NEXT);
    closeMC = ui->child<eng::TimelineClip>(CLOSE);
}

}  // namespace tc
