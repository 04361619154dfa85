#pragma once
#include "engine/core/Value.h"

namespace tc {

// Host requests for the host's own wall of other apps.
class AppWallAPI {
public:
    static void showLogo();
    static void hideLogo();
    static void open();
    // The list of app entries (records with an "icon" address), or none.
    static eng::Value getData();
};

}  // namespace tc
