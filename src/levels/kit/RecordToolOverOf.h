#pragma once
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "levels/kit/RecordToolOver.h"
#include "levels/kit/RecordToolOverSpec.h"

namespace tc {

// One level's record list of finished tools: all static, one list per level.
template <const RecordToolOverSpec& Spec, bool HasPushName = false>
class RecordToolOverOf {
public:
    RecordToolOverOf() = delete;

    // Names of the finished tools, "tool" and the tool's number, each at most once.
    static inline std::vector<std::string> toolOverArr;

    static void ToolOverFalse() { toolOverArr = std::vector<std::string>(); }
    static void GetToolData() { RecordToolOver::openPanel(Spec, toolOverArr); }
    static void recordPushName(const std::string& name, const eng::DisplayObjectPtr& recordIcon)
        requires HasPushName
    {
        RecordToolOver::pushName(toolOverArr, name, recordIcon);
    }
    // For a level that closes a side panel before its task is done.
    static void removeToolName(const std::string& name) { RecordToolOver::removeName(toolOverArr, name); }
};

}  // namespace tc
