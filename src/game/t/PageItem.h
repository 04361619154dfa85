#pragma once
#include <memory>

#include "engine/display/TimelineClip.h"
#include "engine/events/EventDispatcher.h"

namespace tc {

// One page of the level select, as the layouts see it.
class PageItem : public eng::EventDispatcher {
public:
    explicit PageItem(eng::TimelineClipPtr ui) : _ui(std::move(ui)) {}
    const eng::TimelineClipPtr& ui() const { return _ui; }

private:
    eng::TimelineClipPtr _ui;
};

using PageItemPtr = std::shared_ptr<PageItem>;

}  // namespace tc
