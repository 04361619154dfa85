#include "modules/cure/MCToolItem.h"

namespace tc {

std::shared_ptr<MCToolItem> MCToolItem::create(eng::TimelineClipPtr clip, int propertyValue) {
    return made(std::shared_ptr<MCToolItem>(new MCToolItem(std::move(clip), propertyValue)));
}

MCToolItem::MCToolItem(eng::TimelineClipPtr clip, int propertyValue) : ToolItem(clip, propertyValue), _clip(std::move(clip)) {}

void MCToolItem::init() {
    ToolItem::init();
    _clip->gotoAndStop(1);
}

void MCToolItem::setStatus(const std::string& status) {
    // A binding that leaves the status as it was leaves the clip's frame and input alone too.
    if (status == this->status()) return;
    ToolItem::setStatus(status);
    _clip->setInputEnabled(true);
    if (status == ToolItemStatus::UNAVAILABLE) {
        _clip->gotoAndStop(2);
        _clip->setInputEnabled(false);
    } else if (status == ToolItemStatus::DRAGGING) {
        _clip->gotoAndStop(3);
    } else if (status == ToolItemStatus::CLEANING) {
        _clip->gotoAndStop(4);
    } else {
        _clip->gotoAndStop(1);
    }
}

}  // namespace tc
