/*
 * Builds the spots and tools of a screen and relays their events. Adding a clip parses its name,
 * makes the item, ties it to the module, subscribes to its events and registers it;
 * buildCureSystem then rebinds the tools by key, so spots, tools and dependencies may be added in
 * any order. Later events from the items pass through the two handlers, and a cleaned spot also
 * triggers the all-clean test.
 */
#include "modules/cure/CureModule.h"

#include <algorithm>

#include "SoundAssets.h"
#include "engine/assets/ClassSpace.h"
#include "engine/core/GameError.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/CureName.h"
#include "modules/cure/MCToolItem.h"
#include "modules/cure/ToolItemProperty.h"

namespace tc {

namespace {
// The aimed type is left out, so it is heard on the spot but not on the module.
const char* const SPOT_EVENTS[] = {CureEvent::DIRTY_CLEANED, CureEvent::DIRTY_CLEANING_PROGRESS, CureEvent::DIRTY_CATCHED,
                                   CureEvent::DIRTY_RELEASED};
const char* const TOOL_EVENTS[] = {CureEvent::TOOL_ALL_DIRTY_CLEANED, CureEvent::TOOL_CLEANING_PROGRESS,
                                   CureEvent::TOOL_CURRENT_DIRTY_CHANGE, CureEvent::TOOL_STATUS_CHANGE};
// The shared circle hint's own class: a fresh instance keeps the picture's opacity.
constexpr const char* CIRCLE_TIP_CLASS = "CircleTip_C";

template <class T>
std::shared_ptr<T> findIn(const std::vector<std::pair<std::string, std::shared_ptr<T>>>& map, const std::string& key) {
    for (const auto& [k, v] : map)
        if (k == key) return v;
    return nullptr;
}
}  // namespace

CureModule::TipClass CureModule::defaultTipClass() {
    return []() -> eng::DisplayObjectPtr {
        try {
            return eng::ClassSpace::main()->create(CIRCLE_TIP_CLASS);
        } catch (const eng::GameError&) {
            // Without the main pack's hint the drag simply shows none.
            return nullptr;
        }
    };
}

CureModule::CureModule()
    : tipClass(defaultTipClass()), cureItemCleanedSound(SoundAssets::getEffectSound()), toolItemClickSound(SoundAssets::getClickSound()) {}

CureModule::~CureModule() = default;

std::shared_ptr<CureItem> CureModule::addCureItemUI(const eng::DisplayObjectPtr& clip, int flags) {
    if (!clip) return nullptr;
    CureName name = CureName::parse(clip->name());
    // Flag fields are not part of the key, so "dirtySoap_1" and "dirtySoap_1$1" collide. The
    // checks come before anything is registered, so a throw leaves the module as it was.
    if (findIn(_cureItemMap, name.key)) throw eng::GameError("存在相同命名的护理元素:" + name.key);
    auto timeline = std::dynamic_pointer_cast<eng::TimelineClip>(clip);
    if (!timeline) throw eng::GameError("art: the spot \"" + clip->name() + "\" is not a timeline clip");
    // The name "dirtySoap_1$0$1" with 8 passed in gives 10: field 2 adds RESET_WHEN_CLEANED to
    // STOP_CLEAN_WHEN_STAY.
    flags |= name.flags({CureItemProperty::AUTO_CLEAN_WHEN_CATCHED, CureItemProperty::RESET_WHEN_CLEANED});

    auto spot = CureItem::create(timeline, flags);
    spot->setModule(this);
    for (const char* type : SPOT_EVENTS) spot->addEventListener(type, eng::on(this, &CureModule::cureItemEventsHadnler));
    _cureItemMap.emplace_back(name.key, spot);
    buildCureSystem();
    return spot;
}

std::shared_ptr<ToolItem> CureModule::addToolItemUI(const eng::DisplayObjectPtr& clip, int flags, const std::vector<std::string>& dependKeys) {
    if (!clip) return nullptr;
    CureName name = CureName::parse(clip->name());
    // Fields 1 to 5 follow this order; HIDE_UNTILL_CLEANED_WHEN_CATCHED has no field and comes
    // only from the caller's flags.
    flags |= name.flags({ToolItemProperty::DISAPEAR_WHEN_CATCHED, ToolItemProperty::GO_BACK_WHEN_CLEANED, ToolItemProperty::GO_BACK_WHEN_CATCHED,
                         ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED, ToolItemProperty::ZOOM_OUT_WHEN_CATCHED});

    std::shared_ptr<ToolItem> tool;
    // A timeline clip is a container too, so it has to be tried first or it would become a plain
    // tool.
    if (auto timeline = std::dynamic_pointer_cast<eng::TimelineClip>(clip)) tool = MCToolItem::create(timeline, flags);
    else if (auto container = std::dynamic_pointer_cast<eng::Container>(clip)) tool = ToolItem::create(container, flags);
    else throw eng::GameError("art: the tool \"" + clip->name() + "\" is not a display container");

    tool->setModule(this);
    for (const char* type : TOOL_EVENTS) tool->addEventListener(type, eng::on(this, &CureModule::toolEventsHandler));

    auto slot = std::find_if(_toolItemMap.begin(), _toolItemMap.end(), [&](const auto& e) { return e.first == name.key; });
    if (slot != _toolItemMap.end()) slot->second = tool;
    else _toolItemMap.emplace_back(name.key, tool);

    // An empty list leaves the dependencies recorded for this key in force, also for a tool that
    // replaces another.
    if (!dependKeys.empty()) {
        auto dep = std::find_if(_toolDependMap.begin(), _toolDependMap.end(), [&](const auto& e) { return e.first == name.key; });
        if (dep != _toolDependMap.end()) dep->second = dependKeys;
        else _toolDependMap.emplace_back(name.key, dependKeys);
    }
    buildCureSystem();
    return tool;
}

std::shared_ptr<CureItem> CureModule::getCureItemByName(const std::string& key) const { return findIn(_cureItemMap, key); }
std::shared_ptr<ToolItem> CureModule::getToolItemByName(const std::string& key) const { return findIn(_toolItemMap, key); }

std::vector<std::shared_ptr<CureItem>> CureModule::cureItems() const {
    std::vector<std::shared_ptr<CureItem>> out;
    for (const auto& e : _cureItemMap) out.push_back(e.second);
    return out;
}

std::vector<std::shared_ptr<ToolItem>> CureModule::toolItems() const {
    std::vector<std::shared_ptr<ToolItem>> out;
    for (const auto& e : _toolItemMap) out.push_back(e.second);
    return out;
}

// Runs after each registration and only adds: bindings found before stay, and dependency keys that
// name nothing yet are looked up again next time. Setting the targets also makes each tool recheck
// whether it is available, even if no spot was new.
void CureModule::buildCureSystem() {
    auto keep = pin();
    // A listener of a status report may register more items; walk the registry as it stood.
    auto tools = _toolItemMap;
    for (const auto& [key, tool] : tools) {
        // A C++17 lambda cannot capture a structured binding by name, hence the capture with an
        // initializer.
        auto dep = std::find_if(_toolDependMap.begin(), _toolDependMap.end(), [&key = key](const auto& e) { return e.first == key; });
        if (dep != _toolDependMap.end()) {
            auto list = tool->dependToolItems();
            bool appended = false;
            for (const auto& depKey : dep->second) {
                auto other = getToolItemByName(depKey);
                if (other && std::find(list.begin(), list.end(), other) == list.end()) {
                    list.push_back(other);
                    appended = true;
                }
            }
            if (appended) tool->setDependToolItems(std::move(list));
        }

        // "toolSoap" gives "dirtySoap_", which takes "dirtySoap_1" but not "dirtySoapy_1"; the
        // underscore makes the difference.
        std::string prefix = CureName::targetPrefix(key);
        auto targets = tool->targetCureItems();
        for (const auto& [spotKey, spot] : _cureItemMap)
            if (spotKey.compare(0, prefix.size(), prefix) == 0 && std::find(targets.begin(), targets.end(), spot) == targets.end())
                targets.push_back(spot);
        tool->setTargetCureItems(std::move(targets));
    }
}

void CureModule::cureItemEventsHadnler(CureEvent& e) {
    auto keep = pin();
    // The dispatcher sends a copy of an event that was dispatched already.
    dispatchEvent(e);
    if (e.type() != CureEvent::DIRTY_CLEANED) return;
    // Uses cleaned() rather than the count, so a spot partway through another cleaning holds the
    // report back. Nothing records that the report was sent, so it can come again after a later
    // cleaning.
    bool all = std::all_of(_cureItemMap.begin(), _cureItemMap.end(), [](const auto& entry) { return entry.second->cleaned(); });
    if (!all) return;
    CureEvent done(CureEvent::MODULE_ALL_DIRTY_CLEANED);
    dispatchEvent(done);
}

void CureModule::toolEventsHandler(CureEvent& e) {
    auto keep = pin();
    dispatchEvent(e);
}

}  // namespace tc
