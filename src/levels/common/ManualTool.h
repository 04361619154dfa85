#pragma once
#include "engine/events/Subscriptions.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Stage.h"
#include "engine/display/TimelineClip.h"

namespace tc {

// How a level uses it: collect the versions of the tool (the plain one first, the badge
// version "..._2" with its "getfree_mc" after it) and their spot(s), make a ManualTool with the
// level's row of manual_tools, fill in the hooks it needs (plate down/up, what the finished tool
// leads to), and call release() in the teardown. The spot is a plain timeline clip the treatment
// module does not know; the tool plays it while it covers the spot's origin.

struct ManualToolSpec {
    enum class Variant {
        // The spot plays only while the tool covers its point.
        Hold,
        // The first covering lets go of the tool, hides it, and the spot plays on to its end.
        Touch,
    };
    Variant variant;
    // Tool frames: at rest, after the badge's tap, after a release, pressed, covering.
    int restFrame;
    int activatedFrame;
    int releasedFrame;
    int pressedFrame;
    int coveringFrame;
    // Sound-effect ids at a press and a release; null: none.
    const char* pressSound;
    const char* releaseSound;
    // Sub-object whose box is tested instead of the tool's ("hitMc"); null: the tool's box.
    const char* hitName;
    // The target point is taken once when the tool is made (else at every press).
    bool targetAtBuild;
    // The tool is held by its reference point (else by the offset at which it was grabbed).
    bool holdByOrigin;
    // Seconds of the glide back after a release; 0: back at once.
    double backSeconds;
    // The circle hint on the spot while the tool is in use.
    bool circleTip;
    // The finished tool is put back at once (else it stays hidden until putBack).
    bool putBackAtEnd;
};

namespace manual_tools {
using V = ManualToolSpec::Variant;
inline constexpr ManualToolSpec ZL02_BODY{.variant = V::Hold, .restFrame = 1, .activatedFrame = 2, .releasedFrame = 2, .pressedFrame = 4,
                                          .coveringFrame = 5, .pressSound = "ZL031_heart_4_downbookl_fx", .releaseSound = nullptr,
                                          .hitName = nullptr, .targetAtBuild = false, .holdByOrigin = false, .backSeconds = 0,
                                          .circleTip = true, .putBackAtEnd = true};
inline constexpr ManualToolSpec ZL02_HEART{.variant = V::Touch, .restFrame = 1, .activatedFrame = 2, .releasedFrame = 4, .pressedFrame = 4,
                                           .coveringFrame = 5, .pressSound = "ZL031_heart_4_downbookl_fx", .releaseSound = nullptr,
                                           .hitName = nullptr, .targetAtBuild = false, .holdByOrigin = false, .backSeconds = 0,
                                           .circleTip = true, .putBackAtEnd = true};
inline constexpr ManualToolSpec ZL05_EAR{.variant = V::Touch, .restFrame = 1, .activatedFrame = 2, .releasedFrame = 3, .pressedFrame = 4,
                                         .coveringFrame = 5, .pressSound = "ZL032_ears_sound_downTool",
                                         .releaseSound = "ZL032_ears_sound_letGoTool", .hitName = nullptr, .targetAtBuild = false,
                                         .holdByOrigin = false, .backSeconds = 0, .circleTip = true, .putBackAtEnd = false};
inline constexpr ManualToolSpec ZL05_SPRAY{.variant = V::Hold, .restFrame = 1, .activatedFrame = 1, .releasedFrame = 1, .pressedFrame = 2,
                                           .coveringFrame = 2, .pressSound = nullptr, .releaseSound = nullptr, .hitName = "hitMc",
                                           .targetAtBuild = true, .holdByOrigin = true, .backSeconds = 0.2, .circleTip = true, .putBackAtEnd = true};
}  // namespace manual_tools

// A tool the level drags itself, in one or more versions (one of them may carry the advert
// badge); while one version is in use the others are hidden. With one spot per version, the
// pressed version's spot is shown and the others' hidden; with one spot, all share it.
class ManualTool : public eng::Object {
public:
    // The badge version's picture.
    static constexpr const char* BADGE = "getfree_mc";

    ManualTool(const ManualToolSpec& spec, std::vector<eng::TimelineClipPtr> versions, std::vector<eng::TimelineClipPtr> spots);
    ~ManualTool() override;

    // A version became the tool (plate down).
    std::function<void()> onPress;
    // The tool was put back (plate up), at a release and at the end.
    std::function<void()> onPutBack;
    // Touch variant: the first covering (the tool is let go and hidden).
    std::function<void()> onFirstCover;
    // Every frame while the tool is in use, before the covering test.
    std::function<void()> onEachFrame;
    // The spot reached its last frame; the tool has been put back.
    std::function<void()> onFinished;

    const ManualToolSpec& spec() const { return _spec; }
    const std::vector<eng::TimelineClipPtr>& versions() const { return _versions; }
    // The version in use (downMc), its spot (dirty1Mc) and the point tested (dirtty1Point).
    const eng::TimelineClipPtr& downMc() const { return _downMc; }
    const eng::TimelineClipPtr& dirty1Mc() const { return _dirty1Mc; }
    const eng::Point& dirtty1Point() const { return _target; }
    const eng::DisplayObjectPtr& circleTip() const { return _circleTip; }
    bool inUse() const { return _downMc != nullptr; }
    bool covered() const { return _covered; }
    bool finished() const { return _finished; }
    // The spot of a version.
    eng::TimelineClipPtr spotOf(const eng::TimelineClipPtr& version) const;

    // Puts the tool back as a release does (ontool1Over) and lets it be used again, also after
    // it finished (a level whose next step failed).
    void putBack();
    // Takes every listener and the hint off; the tool stays where it is.
    void release();

private:
    void addToolMc(const eng::TimelineClipPtr& version);
    void onTool1Click(eng::MouseEvent& e);
    void onTool1Down(eng::MouseEvent& e);
    void onStageMove(eng::MouseEvent& e);
    void onDownMcFrame(eng::Event& e);
    void onStageUP(eng::MouseEvent& e);
    void ontool1Over(int frame);
    void finish();
    void follow(double stageX, double stageY);
    bool covers() const;
    eng::Point spotPoint(const eng::TimelineClipPtr& spot) const;
    void stopListening();

    const ManualToolSpec& _spec;
    std::vector<eng::TimelineClipPtr> _versions;
    std::vector<eng::TimelineClipPtr> _spots;
    eng::TimelineClipPtr _downMc;
    eng::TimelineClipPtr _dirty1Mc;
    eng::Point _downMcPoint;
    eng::Point _target;
    eng::Point _grabOffset;
    eng::DisplayObjectPtr _circleTip;
    // The versions' press and badge taps, until release(); the stage's move and release, only
    // while a version is held; the held version's frames, until it is put back or done.
    eng::Subscriptions _subs;
    eng::Subscriptions _stageSubs;
    eng::Subscriptions _frameSubs;
    bool _covered = false;
    bool _finished = false;
};

}  // namespace tc
