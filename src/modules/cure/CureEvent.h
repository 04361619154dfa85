/*
 * Carries one report between spots, tools and the module that re-sends them. A tool sends the
 * aimed, caught and released types from the spot they concern, the spot sends its progress and
 * cleaned types itself, and the tool types come from the tool. Listeners choose a type by its
 * string and then read the spot, tool and data that fit it.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Value.h"
#include "engine/events/Event.h"

namespace tc {

class CureItem;
class ToolItem;

// The event of the treatment engine. The module re-sends item events as clones, so a listener on
// the module sees the same spot, tool and data as one on the item.
class CureEvent : public eng::EventOf<CureEvent> {
public:
    static constexpr const char* DIRTY_AIMED = "dirtyAimed";
    static constexpr const char* DIRTY_CATCHED = "dirtyCatched";
    static constexpr const char* DIRTY_RELEASED = "dirtyReleased";
    static constexpr const char* DIRTY_CLEANING_PROGRESS = "dirtyCleaningProgress";
    static constexpr const char* DIRTY_CLEANED = "dirtyCleaned";
    static constexpr const char* TOOL_STATUS_CHANGE = "toolStatusChange";
    static constexpr const char* TOOL_CURRENT_DIRTY_CHANGE = "toolCurrentDirtyChange";
    static constexpr const char* TOOL_CLEANING_PROGRESS = "toolCleaningProgress";
    static constexpr const char* TOOL_ALL_DIRTY_CLEANED = "toolAllDirtyCleaned";
    static constexpr const char* MODULE_ALL_DIRTY_CLEANED = "moduleAllDirtyCleaned";

    // A spot's own progress and cleaned reports leave the tool null, and the module's all-clean
    // report leaves both null, so a listener has to test before it dereferences. Data holds a
    // fraction in the two progress types.
    explicit CureEvent(std::string type, std::shared_ptr<CureItem> cureItem = nullptr, std::shared_ptr<ToolItem> toolItem = nullptr,
                       eng::Value data = {}, bool bubbles = false, bool cancelable = false)
        : EventOf(std::move(type), bubbles, cancelable),
          _cureItem(std::move(cureItem)),
          _toolItem(std::move(toolItem)),
          _data(std::move(data)) {}

    const std::shared_ptr<CureItem>& cureItem() const { return _cureItem; }
    const std::shared_ptr<ToolItem>& toolItem() const { return _toolItem; }
    const eng::Value& data() const { return _data; }

private:
    std::shared_ptr<CureItem> _cureItem;
    std::shared_ptr<ToolItem> _toolItem;
    eng::Value _data;
};

}  // namespace tc
