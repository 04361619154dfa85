#pragma once
#include "levels/kit/GuideHandOf.h"
#include "levels/kit/GuideHandSpec.h"

namespace tc {

// The guide hands of the six levels, as rows of one design.
namespace guide_hands {
using K = GuideHandSpec::Kind;
using D = GuideHandSpec::Dismiss;
//                                           kind        hand picture                  pad  phone delay dismissed by                 guide takes presses
inline constexpr GuideHandSpec ZL01{K::Container, nullptr, 30, 15, 1.0, D::ContainerPress, false};
inline constexpr GuideHandSpec ZL02{K::Stage, "ZL031_heart_4_handTip", 0, 0, 0.1, D::StagePressOrReleaseLater, false};
inline constexpr GuideHandSpec ZL03{K::Container, nullptr, 30, 15, 1.0, D::ContainerPress, false};
inline constexpr GuideHandSpec ZL04{K::Container, nullptr, 30, 30, 1.0, D::ContainerPress, true};
inline constexpr GuideHandSpec ZL05{K::Stage, "ZL032_ears_handTip", 0, 0, 0.1, D::StagePressOrReleaseLater, false};
inline constexpr GuideHandSpec ZL06{K::Stage, "ZL004_handTip", 30, 30, 1.0, D::StagePressAtOnce, false};
}  // namespace guide_hands

using PlayerGuide = GuideHandOf<guide_hands::ZL01>;
using ZL031_heart_4_PlayerGuide = GuideHandOf<guide_hands::ZL02>;
using PlayerGuide__quib_90 = GuideHandOf<guide_hands::ZL03>;
using PlayerGuide__quib_94 = GuideHandOf<guide_hands::ZL04>;
using ZL032_ears_PlayerGuide = GuideHandOf<guide_hands::ZL05>;
using ZL004PlayerGuide = GuideHandOf<guide_hands::ZL06>;

}  // namespace tc
