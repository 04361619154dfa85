#pragma once
#include <limits>
#include <memory>

#include "engine/core/Value.h"
#include "engine/display/Container.h"
#include "engine/display/Geometry.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Stage.h"
#include "property/PropertyEvent.h"
#include "property/inner/PropertyBase.h"

namespace tc {

// Lets the player drag the target (a display container) with the pointer: a press on it starts
// the drag, a release anywhere ends it (also outside the window or on a lost focus), and the
// target may then jump back. Sends "dragStart" and "dragRelease", to the target first.
class DragableProperty : public PropertyBase {
public:
    explicit DragableProperty(bool moveToStage = false, bool releaseAndBack = false, eng::Value dragData = {},
                              bool zoominWhenStartDrag = false);

    bool moveToStage;
    bool releaseAndBack;
    bool zoominWhenStartDrag;

    bool isDragging() const { return _isDragging; }
    const eng::Value& dragData() const { return _dragData; }
    // Ends the drag in progress; nothing when idle or disposed.
    void stopDragging(bool goBack);

protected:
    void init() override;
    void dispose() override;
    bool _isDragging = false;

private:
    void onPress(eng::MouseEvent& e);
    void onStageRelease(eng::MouseEvent& e);
    void onStageMove(eng::MouseEvent& e);
    void stopListeningToStage();

    eng::Value _dragData;
    std::weak_ptr<eng::Container> _originalParent;
    eng::Point _originalPosition;
    double _originalWidth = std::numeric_limits<double>::quiet_NaN();
    double _originalHeight = std::numeric_limits<double>::quiet_NaN();
    std::weak_ptr<eng::Stage> _dragStage;
    // Pointer-to-origin offset in the parent's space, for targets that are not sprites.
    eng::Point _followOffset;
};

}  // namespace tc
