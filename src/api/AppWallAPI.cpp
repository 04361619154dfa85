/*
 * Forwards app wall requests to the host: showing, opening and reading data are skipped until the
 * host is found, while hiding is queued for it.
 */
#include "api/AppWallAPI.h"

#include "api/API.h"

namespace tc {

void AppWallAPI::showLogo() {
    if (API::isReady()) API::apiCall("PLOVANTI_SHOW_APP_STORE_LOGO");
}

void AppWallAPI::hideLogo() { API::addAPICall("PLOVANTI_HIDE_APP_STORE_LOGO"); }

void AppWallAPI::open() {
    if (API::isReady()) API::apiCall("PLOVANTI_OPEN_APP_STORE");
}

eng::Value AppWallAPI::getData() {
    if (!API::isReady()) return {};
    return API::apiCall("PLOVANTI_GET_APP_STORE_DATA");
}

}  // namespace tc
