#pragma once
#include <string>

#include "engine/display/Container.h"

namespace tc {

// The two cross-promotion widgets that the start scene and the level select put in place of
// their placeholders "miniGame_mc" and "appStore_mc".
class PromoWidgets {
public:
    static constexpr const char* MINI_GAME_PLACEHOLDER = "miniGame_mc";
    static constexpr const char* APP_STORE_PLACEHOLDER = "appStore_mc";

    // Takes the placeholder out of the clip and adds the widget at its place, on top of the
    // clip's other children. Null when the clip has no such placeholder.
    static eng::DisplayObjectPtr replaceMiniGame(eng::Container& clip);
    static eng::DisplayObjectPtr replaceAppStore(eng::Container& clip);

private:
    static eng::DisplayObjectPtr replace(eng::Container& clip, const std::string& placeholder, const eng::DisplayObjectPtr& widget);
};

}  // namespace tc
