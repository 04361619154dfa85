/*
 * Supplies the names, sounds and flags with which the inherited game runs as a second module.
 */
#include "minigames/XY001/XY001__quib_79.h"

#include "minigames/XY001/XY001Musics__quib_67.h"

namespace tc {

namespace {

MusicTable& secondBuildMusics() { return XY001Musics__quib_67::instance(); }

}  // namespace

// MODULE_ID here is this class's own constant, which hides the inherited one. The record is static
// because the base class keeps a reference to it.
const LeftRightBuild& XY001__quib_79::SECOND_BUILD() {
    static const LeftRightBuild build{
        MODULE_ID,
        "XY001_LeftRightClick__quib_73",
        "XY001_fail__quib_74",
        "XY001_left_mc__quib_75",
        "XY001_propmetPanel_leftRight__quib_76",
        "XY001_right_mc__quib_77",
        "XY001_success__quib_78",
        XY001Musics__quib_67::FX_PENG,
        XY001Musics__quib_67::FX_BI,
        XY001Musics__quib_67::FX_READY_GO,
        XY001Musics__quib_67::FX_BG_SOUND,
        true,
        &secondBuildMusics,
    };
    return build;
}

}  // namespace tc
