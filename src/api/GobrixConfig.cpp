#include "api/GobrixConfig.h"

#include "api/HostValues.h"
#include "api/UtilsAPI.h"
#include "engine/core/GameError.h"
#include "engine/core/WeakRef.h"

namespace tc {

namespace {
GobrixConfig* _current = nullptr;
std::shared_ptr<GobrixConfig>& owned() {
    static std::shared_ptr<GobrixConfig> p;
    return p;
}
}  // namespace

GobrixConfig& GobrixConfig::instance() {
    if (!_current) owned() = std::make_shared<GobrixConfig>();
    return *_current;
}

GobrixConfig::GobrixConfig() {
    if (_current) throw eng::GameError("Please use static instance property");
    _current = this;
    UtilsAPI::registerRemoteConfigCallback([self = eng::WeakRef<GobrixConfig>(this)](const eng::ValueList& args) -> eng::Value {
        if (GobrixConfig* config = self.get()) config->configDataChangeCallback(args.empty() ? eng::Value() : args.front());
        return {};
    });
}

GobrixConfig::~GobrixConfig() {
    if (_current == this) _current = nullptr;
}

void GobrixConfig::configDataChangeCallback(const eng::Value& data) {
    _isRemoteData = true;
    // A delivery that is not a record (none, a text, a number) stops the copying before the first
    // field, as a failed read would.
    if (data.isRecord()) {
        miniGameLink = HostValues::text(data["mgLink"]);
        miniGameLogo = HostValues::text(data["mgLogo"]);
        adDataURL = HostValues::text(data["adData"]);
        const eng::Value& av = data["moduleAv"];
        moduleAvailable = av.isBool() && av.asBool();
        if (HostValues::truthy(data["scLogo"])) shortcutLogo = HostValues::text(data["scLogo"]);
        if (HostValues::truthy(data["scLink"])) shortcutLink = *HostValues::text(data["scLink"]);
        if (HostValues::truthy(data["scName"])) shortcutName = *HostValues::text(data["scName"]);
        // An icon of the wrong kind stops the copying; it is the last field.
        if (HostValues::truthy(data["scIcon"]) && data["scIcon"].isBytes()) shortcutIcon = data["scIcon"].asBytes();
    }
    auto keep = pin();
    dispatch(eng::Event::COMPLETE);
}

void GobrixConfig::resetForTests() {
    _current = nullptr;
    owned().reset();
}

}  // namespace tc
