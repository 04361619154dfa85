#pragma once
#include "levels/kit/RecordToolOverOf.h"
#include "levels/kit/RecordToolOverSpec.h"

namespace tc {

// The record lists of the three levels that keep one, as rows of one design.
namespace record_lists {
//                                                panel picture                popup sound                   sound id on opening            sound id on closing
inline constexpr RecordToolOverSpec ZL02{"ZL031_heart_4_recordPanel", "ZL031_heart_4_sound_panel", nullptr, nullptr};
inline constexpr RecordToolOverSpec ZL05{"ZL032_ears_mc_recordPanel", nullptr, "ZL032_ears_sound_panelOut", "ZL032_ears_sound_panelClose"};
inline constexpr RecordToolOverSpec ZL06{"ZL004_record_Panel", "ZL004_sound_panel", nullptr, nullptr};
}  // namespace record_lists

using ZL031_heart_4_RecordToolOver = RecordToolOverOf<record_lists::ZL02>;
using ZL032_ears_RecordToolOver = RecordToolOverOf<record_lists::ZL05, true>;
using ZL004RecordToolOver = RecordToolOverOf<record_lists::ZL06>;

}  // namespace tc
