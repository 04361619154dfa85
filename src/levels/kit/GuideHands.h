/*
 * Defines one constant row per level and turns each into its own guide type. GuideHandOf takes the
 * row by reference as a template argument, so the row's identity, not its values, selects the type
 * and with it the single static instance. ZL01 and ZL03 hold equal values and still give two
 * separate guides.
 */
#pragma once
#include "levels/kit/GuideHandOf.h"
#include "levels/kit/GuideHandSpec.h"

namespace tc {

// The guide hands of the six levels, as rows of one design.
namespace guide_hands {
using K = GuideHandSpec::Kind;
using D = GuideHandSpec::Dismiss;
// showGuideHand reads dismiss only for the Stage kind; for a Container row the press on the
// container ends the guide whatever stands here.
inline constexpr GuideHandSpec ZL01{.kind = K::Container, .handClass = nullptr, .size = 15,
                                    .startDelaySeconds = 1.0, .dismiss = D::ContainerPress, .guideTakesPresses = false};
// Size 0 skips the sizing in makeHand. One round takes 0.1 + 3 + 0.7 = 3.8 seconds.
inline constexpr GuideHandSpec ZL02{.kind = K::Stage, .handClass = "ZL031_heart_4_handTip", .size = 0,
                                    .startDelaySeconds = 0.1, .dismiss = D::StagePressOrReleaseLater, .guideTakesPresses = false};
inline constexpr GuideHandSpec ZL03{.kind = K::Container, .handClass = nullptr, .size = 15,
                                    .startDelaySeconds = 1.0, .dismiss = D::ContainerPress, .guideTakesPresses = false};
inline constexpr GuideHandSpec ZL04{.kind = K::Container, .handClass = nullptr, .size = 30,
                                    .startDelaySeconds = 1.0, .dismiss = D::ContainerPress, .guideTakesPresses = true};
inline constexpr GuideHandSpec ZL05{.kind = K::Stage, .handClass = "ZL032_ears_handTip", .size = 0,
                                    .startDelaySeconds = 0.1, .dismiss = D::StagePressOrReleaseLater, .guideTakesPresses = false};
// Has both a picture of its own and a size, so that picture is resized to hintSize(30).
inline constexpr GuideHandSpec ZL06{.kind = K::Stage, .handClass = "ZL004_handTip", .size = 30,
                                    .startDelaySeconds = 1.0, .dismiss = D::StagePressAtOnce, .guideTakesPresses = false};
}  // namespace guide_hands

using PlayerGuide = GuideHandOf<guide_hands::ZL01>;
using ZL031_heart_4_PlayerGuide = GuideHandOf<guide_hands::ZL02>;
using PlayerGuide__quib_90 = GuideHandOf<guide_hands::ZL03>;
using PlayerGuide__quib_94 = GuideHandOf<guide_hands::ZL04>;
using ZL032_ears_PlayerGuide = GuideHandOf<guide_hands::ZL05>;
using ZL004PlayerGuide = GuideHandOf<guide_hands::ZL06>;

}  // namespace tc
