/*
 * Matches the children of a tool holder against a level's table and hands those with a row to the
 * treatment, with their flags, badge and the tool they wait for.
 */
#include "levels/kit/ToolRows.h"

#include <vector>

#include "modules/cure/CureName.h"
#include "property/PropertyManager.h"
#include "property/core/GetFreeProperty.h"

namespace tc {

std::string keyOf(const eng::DisplayObject& obj) { return CureName::parse(obj.name()).key; }

// The first matching row wins. The result points into the caller's table, so it is valid only as
// long as that table.
const ToolRow* toolRowOf(std::span<const ToolRow> rows, const std::string& key) {
    for (const auto& row : rows)
        if (key == row.key) return &row;
    return nullptr;
}

void addAdvertBadge(const eng::DisplayObjectPtr& tool) {
    if (auto c = std::dynamic_pointer_cast<eng::Container>(tool))
        if (auto badge = c->getChildByName("getfree_mc")) PropertyManager::addProperty(tool, std::make_shared<GetFreeProperty>(badge));
}

void addToolRows(CureModule& cure, const eng::Container& holder, std::span<const ToolRow> rows) {
    // A copy of the child list, so changes to the holder during the loop do not disturb it.
    auto tools = holder.children();
    for (const auto& tool : tools) {
        const ToolRow* row = toolRowOf(rows, keyOf(*tool));
        if (!row) continue;
        if (row->badge) addAdvertBadge(tool);
        std::vector<std::string> after;
        // A null name must not reach the string constructor; such a tool gets an empty list and
        // waits for none.
        if (row->after) after.emplace_back(row->after);
        cure.addToolItemUI(tool, row->flags, after);
    }
}

}  // namespace tc
