#pragma once
#include <memory>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Stage.h"

namespace tc {

// The patient's eyes follow the pointer: two eye areas of an eye container, each with a pupil
// "eye", and in some levels a brow and a mouth that move with the look. The level registers the
// stage listener when it builds the patient and releases it in its teardown.
class PatientEyes : public eng::Object {
public:
    static constexpr const char* PUPIL = "eye";
    static constexpr double BROW_RANGE = 3;
    static constexpr double MOUTH_RANGE = 2;

    // Missing areas or pupils are skipped, so a patient without eyes simply does not look.
    PatientEyes(const eng::ContainerPtr& eyeContainer, const std::string& leftArea, const std::string& rightArea, double offsetX,
                double offsetY);
    ~PatientEyes() override;

    void setBrowAndMouth(eng::DisplayObjectPtr brow, eng::DisplayObjectPtr mouth);

    void listen(const std::shared_ptr<eng::Stage>& stage);
    void release();
    bool listening() const { return !_stage.expired(); }

    // Turns the pupils (and brow and mouth) towards a stage point.
    void lookAt(double stageX, double stageY);

private:
    void onPointerMove(eng::MouseEvent& e);

    eng::ContainerPtr _leftArea, _rightArea;
    eng::DisplayObjectPtr _leftPupil, _rightPupil;
    eng::DisplayObjectPtr _brow, _mouth;
    double _offsetX, _offsetY;
    std::weak_ptr<eng::Stage> _stage;
};

}  // namespace tc
