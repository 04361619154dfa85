/*
 * Sets up the record lists of three levels: each row names a panel class and its sounds, and each
 * alias binds one row to the template, which gives that level a static name list of its own. Only
 * the ZL05 alias has recordPushName.
 */
#pragma once
#include "levels/kit/RecordToolOverOf.h"
#include "levels/kit/RecordToolOverSpec.h"

namespace tc {

// The record lists of the three levels that keep one, as rows of one design.
namespace record_lists {
inline constexpr RecordToolOverSpec ZL02{.panelClass = "ZL031_heart_4_recordPanel", .popupSound = "ZL031_heart_4_sound_panel",
                                         .openEffectId = nullptr, .closeEffectId = nullptr};
// Here openPanel plays the opening sound itself by id; the other rows hand theirs to the popup.
inline constexpr RecordToolOverSpec ZL05{.panelClass = "ZL032_ears_mc_recordPanel", .popupSound = nullptr,
                                         .openEffectId = "ZL032_ears_sound_panelOut", .closeEffectId = "ZL032_ears_sound_panelClose"};
inline constexpr RecordToolOverSpec ZL06{.panelClass = "ZL004_record_Panel", .popupSound = "ZL004_sound_panel",
                                         .openEffectId = nullptr, .closeEffectId = nullptr};
}  // namespace record_lists

using ZL031_heart_4_RecordToolOver = RecordToolOverOf<record_lists::ZL02>;
using ZL032_ears_RecordToolOver = RecordToolOverOf<record_lists::ZL05, true>;
using ZL004RecordToolOver = RecordToolOverOf<record_lists::ZL06>;

}  // namespace tc
