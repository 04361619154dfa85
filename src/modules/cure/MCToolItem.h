#pragma once
#include <memory>

#include "engine/display/TimelineClip.h"
#include "modules/cure/ToolItem.h"

namespace tc {

// A tool drawn as a timeline clip, which shows its status by frame: 1 normal, 2 unavailable
// (pointer input off), 3 dragging, 4 cleaning.
class MCToolItem : public ToolItem {
public:
    static std::shared_ptr<MCToolItem> create(eng::TimelineClipPtr clip, int propertyValue = 0);

    const eng::TimelineClipPtr& clip() const { return _clip; }

protected:
    MCToolItem(eng::TimelineClipPtr clip, int propertyValue);
    void setStatus(const std::string& status) override;
    void init() override;

private:
    eng::TimelineClipPtr _clip;
};

}  // namespace tc
