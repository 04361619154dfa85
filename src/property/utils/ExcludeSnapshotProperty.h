#pragma once
#include "property/inner/PropertyBase.h"

namespace tc {

// Hides the target while the stage is photographed, then gives it back the visibility it had;
// the behaviour ends itself when the target leaves the stage.
class ExcludeSnapshotProperty : public PropertyBase {
public:
    ExcludeSnapshotProperty() = default;

    bool visibleValue = false;

protected:
    void init() override;
    void dispose() override;

private:
    void onSnapshotStart(eng::Event& e);
    void onSnapshotEnd(eng::Event& e);
    void onRemovedFromStage(eng::Event& e);
};

}  // namespace tc
