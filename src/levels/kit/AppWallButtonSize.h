#pragma once

namespace tc {

// The size, in points, to make an app-wall button (AppStoreButton) that takes `units` of the
// design's width on this screen: the units are counted whole, turned into whole screen pixels
// and divided by the density factor, as every level's corner button does.
//     _appWall = std::make_shared<AppStoreButton>(appWallButtonSize(_homeBtn->width() * 0.8));
int appWallButtonSize(double units);

}  // namespace tc
