#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"

namespace eng {

struct FrameLabel {
    std::string name;
    int frame;
};

// Placement of a timeline child on one keyframe; frames between keyframes interpolate linearly
// when `tween` is set on the earlier one.
struct TimelineKey {
    int frame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool tween = false;
};

// A timeline clip: frames from 1, labels, frame actions, play/stop/goto. Children placed on the
// timeline appear only on their frame span and are one object per instance across it, so
// references stay valid. A new clip stands on frame 1 and plays unless frame 1 stops it.
class TimelineClip : public Sprite {
public:
    using FrameAction = std::function<void()>;

    TimelineClip();
    ~TimelineClip() override;

    // Building.
    void setTotalFrames(int n);
    void addLabel(const std::string& name, int frame);
    // Sets (replaces) the action of a frame; an empty function removes it.
    void setFrameAction(int frame, FrameAction fn);
    // Places a child on frames [first, last] at depth order `depth` (higher is on top). Keys,
    // when given, move it per frame; otherwise its present placement is kept.
    void addTimelineChild(const DisplayObjectPtr& child, int first, int last, int depth, std::vector<TimelineKey> keys = {});

    int currentFrame() const { return _frame; }
    int totalFrames() const { return _total; }
    // The label on exactly the current frame, or empty.
    std::string currentFrameLabel() const;
    // The latest label at or before the current frame, or empty.
    std::string currentLabel() const;
    const std::vector<FrameLabel>& currentLabels() const { return _labels; }
    int frameOfLabel(const std::string& label) const;  // 0 when missing
    bool isPlaying() const { return _playing; }

    void play();
    void stop();
    // A goto from code runs the target frame's action at once; a goto to the current frame runs nothing.
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();

    // Frame loop phases (a) and (c).
    static void advancePlayingClips();
    static void runEnteredFrameActions();
    static std::size_t playingClipCount();

protected:
    void childRemoved(DisplayObject& child) override;

private:
    struct Placed {
        DisplayObjectPtr child;
        int first, last, depth;
        std::vector<TimelineKey> keys;
        bool released = false;  // code took it out of the clip: the timeline leaves it alone
        bool moved = false;     // code changed its placement: the keys no longer move it
        bool placedOnce = false;
        TimelineKey lastPlaced;
    };
    void showFrame(int frame);
    void place(Placed& p);
    void runAction(int frame);
    void registerPlaying();
    std::vector<std::shared_ptr<Placed>> _placed;
    std::vector<FrameLabel> _labels;
    std::map<int, FrameAction> _actions;  // by frame; sparse, as few frames carry one
    int _frame = 1;
    int _total = 1;
    bool _playing = true;
    bool _pendingAction = true;  // frame 1's action waits for the first action phase
    bool _inPlayingList = false;
    bool _placing = false;  // the timeline itself is adding or removing children
};

using TimelineClipPtr = std::shared_ptr<TimelineClip>;

}  // namespace eng
