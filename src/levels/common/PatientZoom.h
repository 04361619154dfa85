#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Container.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"
#include "modules/cure/ToolItem.h"

namespace tc {

// A level's zoom figures.
struct PatientZoomFigures {
    double factor;
    double inSeconds;
    double backSeconds;
    // At the end of the zoom back the strip takes input again before the tweens are stopped.
    bool inputOnFirst;
};

// The patient grows while a tool is dragged and shrinks back when the tool is "normal" again;
// the tool strip takes no input from the zoom in until the zoom back has ended.
class PatientZoom : public eng::Object {
public:
    static constexpr PatientZoomFigures ZL01{1.1, 0.2, 0.2, false};
    static constexpr PatientZoomFigures ZL03{1.1, 0.2, 0.2, false};
    static constexpr PatientZoomFigures ZL04{1.1, 0.2, 0.2, false};
    static constexpr PatientZoomFigures ZL06{1.2, 0.6, 0.5, true};

    PatientZoom(const PatientZoomFigures& figures, eng::DisplayObjectPtr patient, eng::ContainerPtr strip);
    ~PatientZoom() override;

    // Which tools count (all by default); only they update the last status seen.
    std::function<bool(const ToolItem&)> counts;
    // Level extras: run first when the zoom in starts, and when the zoom back starts.
    std::function<void()> onZoomIn;
    std::function<void()> onZoomBack;

    void listen(const CureModulePtr& module);
    void release();

    bool zoomed() const { return _zoomed; }
    const std::string& lastStatus() const { return _lastStatus; }

private:
    void onToolStatusChange(CureEvent& e);
    void zoomIn();
    void zoomBack();
    void setStripInput(bool on);

    PatientZoomFigures _figures;
    eng::DisplayObjectPtr _patient;
    eng::ContainerPtr _strip;
    std::weak_ptr<CureModule> _module;
    std::string _lastStatus;
    bool _zoomed = false;
    double _width = 0, _height = 0;
};

}  // namespace tc
