#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace tc {

// Host requests that are neither adverts nor the app wall: platform facts, pages, messages,
// analytics, alerts, local notifications and the callbacks the host calls on its own.
class UtilsAPI {
public:
    static std::optional<std::string> platformID();
    static bool isAmazon();
    static bool isTV();
    static void navigateToIndex();
    static void rateMe();
    static void showInfo(const std::string& info, int delay = 3000);
    static void track(const std::string& key, eng::Value data = {}, bool toGobrix = false);
    static void showAppDetail(const std::string& id);
    static void vibrate();
    static void alert(const std::string& title, const std::string& message, const std::string& yesLabel = "YES",
                      std::optional<std::string> noLabel = std::nullopt, eng::Callback handler = nullptr);
    static void setLocalNotification(std::int32_t id, double seconds, const std::string& title, const std::string& message,
                                     std::optional<std::string> alertLabel = std::nullopt, eng::Value extraData = {});
    static eng::Value getLocalNotificationData();
    static void cancelLocalNotification(std::int32_t id);
    static void cancelAllLocalNotification();
    static void registerDeviceMessageCallback(eng::Callback handler);
    static void registerRemoteConfigCallback(eng::Callback handler);
    static void createShortcut(const std::string& name, const std::string& url, eng::Bytes icon);
};

}  // namespace tc
