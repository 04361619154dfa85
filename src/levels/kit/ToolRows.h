#pragma once
#include <memory>
#include <span>
#include <string>

#include "engine/display/Container.h"
#include "modules/cure/CureModule.h"

namespace tc {

// A level's tools as rows of one table, added to its treatment in one loop:
//
//     constexpr ToolRow TOOLS[] = {
//         {"tool1", HIDE | LOCK},
//         {"tool3", HIDE | LOCK, "tool1"},        // waits for tool1
//         {"tool4", LOCK, nullptr, true},         // wears the free-tool badge
//     };
//     addToolRows(*_cureModule, *_toolMc, TOOLS);
//
// Each child of the tool holder whose key (its instance name up to "$", see CureName) has a row
// becomes a tool with the row's flags; children without a row are left to the level.
struct ToolRow {
    const char* key;
    int flags = 0;
    // The tool this one waits for; null: none.
    const char* after = nullptr;
    // The tool wears the advert badge ("getfree_mc") of a tool that is free after an advert.
    bool badge = false;
};

// The key a treatment reads from an instance name.
std::string keyOf(const eng::DisplayObject& obj);
// The row of a key, or null.
const ToolRow* toolRowOf(std::span<const ToolRow> rows, const std::string& key);
// Gives a tool its advert badge, when its art has one ("getfree_mc").
void addAdvertBadge(const eng::DisplayObjectPtr& tool);
// Adds every tool of `holder` that has a row, in the holder's order.
void addToolRows(CureModule& cure, const eng::Container& holder, std::span<const ToolRow> rows);

}  // namespace tc
