/*
 * Plays clips frame by frame, placing their keyed children and running frame actions. A tick has
 * two phases: advancePlayingClips moves the playing clips and queues them, then
 * runEnteredFrameActions runs what was queued. _pendingAction joins the phases, since a clip that
 * has it set is not advanced. The goto methods bypass the queue by showing the frame and running
 * its action at once.
 */
#include "engine/display/TimelineClip.h"

#include <algorithm>

#include "engine/time/ErrorBoundary.h"

namespace eng {

namespace {
// Destroyed clips are not taken off the lists, so clip may be used only after checking that life
// has not expired.
struct ClipRef {
    TimelineClip* clip;
    std::weak_ptr<void> life;
};
// Clips that may advance: playing ones. Off-stage clips advance too.
std::vector<ClipRef>& playingList() {
    static std::vector<ClipRef> list;
    return list;
}
// Clips that entered a new frame during phase (a) (or were just made) and owe their action.
std::vector<ClipRef>& pendingList() {
    static std::vector<ClipRef> list;
    return list;
}
}  // namespace

TimelineClip::TimelineClip() {
    registerPlaying();
    // The action is looked up when the queue runs, so one set for frame 1 after construction is
    // still found.
    pendingList().push_back({this, lifeToken()});
}

TimelineClip::~TimelineClip() = default;

void TimelineClip::registerPlaying() {
    // A second entry would advance the clip twice per tick. stop leaves the entry in place until
    // the next sweep, so stop followed by play must not add another.
    if (_inPlayingList) return;
    _inPlayingList = true;
    playingList().push_back({this, lifeToken()});
}

void TimelineClip::setTotalFrames(int n) {
    _total = std::max(1, n);
    // Actions beyond the new end are dropped. Shrinking from 10 frames to 5 while on frame 8 shows
    // frame 5 without running its action.
    _actions.erase(_actions.upper_bound(_total), _actions.end());
    if (_frame > _total) showFrame(_total);
}

void TimelineClip::addLabel(const std::string& name, int frame) {
    _labels.push_back({name, frame});
    // The order matters to the lookups: currentLabel takes the last label at or before the frame.
    // When two labels share a frame, currentFrameLabel returns the first added and currentLabel
    // the last.
    std::stable_sort(_labels.begin(), _labels.end(), [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
}

void TimelineClip::setFrameAction(int frame, FrameAction fn) {
    if (frame < 1) return;
    if (frame > _total) setTotalFrames(frame);
    if (fn) _actions[frame] = std::move(fn);
    else _actions.erase(frame);
}

void TimelineClip::addTimelineChild(const DisplayObjectPtr& child, int first, int last, int depth, std::vector<TimelineKey> keys) {
    // Entries are shared so that the list copied in showFrame sees a released flag set on the
    // original.
    auto p = std::make_shared<Placed>();
    p->child = child;
    p->first = first;
    p->last = last;
    p->depth = depth;
    p->keys = std::move(keys);
    _placed.push_back(std::move(p));
    std::stable_sort(_placed.begin(), _placed.end(),
                     [](const std::shared_ptr<Placed>& a, const std::shared_ptr<Placed>& b) { return a->depth < b->depth; });
    if (last > _total) setTotalFrames(last);
    // Shows the current frame again so that the new child appears at once if its span covers it.
    showFrame(_frame);
}

std::string TimelineClip::currentFrameLabel() const {
    for (const auto& l : _labels)
        if (l.frame == _frame) return l.name;
    return {};
}

std::string TimelineClip::currentLabel() const {
    std::string best;
    for (const auto& l : _labels)
        if (l.frame <= _frame) best = l.name;
    return best;
}

int TimelineClip::frameOfLabel(const std::string& label) const {
    for (const auto& l : _labels)
        if (l.name == label) return l.frame;
    return 0;
}

void TimelineClip::play() {
    _playing = true;
    registerPlaying();
}

void TimelineClip::stop() { _playing = false; }

void TimelineClip::childRemoved(DisplayObject& child) {
    // showFrame removes children itself, and that must not count as code taking them. Any other
    // removal releases the child, and showFrame then skips it.
    if (_placing) return;
    for (auto& p : _placed)
        if (p->child.get() == &child) p->released = true;
}

void TimelineClip::place(Placed& p) {
    if (p.keys.empty() || p.moved) return;
    DisplayObject& c = *p.child;
    if (p.placedOnce) {
        // A difference from what was last set here means code has changed the child. Its keys are
        // then ignored, though its span still decides when it is shown.
        const TimelineKey& l = p.lastPlaced;
        if (c.x() != l.x || c.y() != l.y || c.scaleX() != l.scaleX || c.scaleY() != l.scaleY ||
            c.rotation() != l.rotation || c.alpha() != l.alpha) {
            p.moved = true;
            return;
        }
    }
    const TimelineKey* a = &p.keys.front();
    const TimelineKey* b = nullptr;
    // Keys must be in ascending frame order: a ends as the last key at or before the frame and b
    // as the next one. Before the first key both point to it, so there is no tween and its values
    // are held.
    for (const auto& k : p.keys) {
        if (k.frame <= _frame) a = &k;
        else {
            b = &k;
            break;
        }
    }
    TimelineKey v = *a;
    if (a->tween && b && b->frame > a->frame) {
        // With keys at frame 1 (x = 0) and frame 5 (x = 100), frame 2 gives t = 0.25 and x = 25.
        // Rotation is mixed as a plain number, so 170 to -170 turns back through 0.
        double t = double(_frame - a->frame) / double(b->frame - a->frame);
        auto mix = [t](double u, double w) { return u + (w - u) * t; };
        v.x = mix(a->x, b->x), v.y = mix(a->y, b->y), v.scaleX = mix(a->scaleX, b->scaleX);
        v.scaleY = mix(a->scaleY, b->scaleY), v.rotation = mix(a->rotation, b->rotation), v.alpha = mix(a->alpha, b->alpha);
    }
    c.setX(v.x);
    c.setY(v.y);
    c.setScaleX(v.scaleX);
    c.setScaleY(v.scaleY);
    c.setRotation(v.rotation);
    c.setAlpha(v.alpha);
    // Remember what the setters made of it (rotation is normalised, alpha clamped).
    p.lastPlaced = {v.frame, c.x(), c.y(), c.scaleX(), c.scaleY(), c.rotation(), c.alpha(), v.tween};
    p.placedOnce = true;
}

void TimelineClip::showFrame(int frame) {
    _frame = std::clamp(frame, 1, _total);
    // Timeline children: take away those off their span, put the others in depth order below
    // any children added by code. Children that code took out of the clip stay where code put them.
    auto keep = pinIfOwned();  // also shown from constructors
    auto placed = _placed;  // listeners of the add and remove events may build onto the clip
    // Saved and restored, not simply cleared, because a listener may call showFrame again while an
    // outer call is still placing.
    bool wasPlacing = _placing;
    _placing = true;
    for (auto& p : placed) {
        if (p->released) continue;
        bool on = _frame >= p->first && _frame <= p->last;
        if (!on && p->child->parentRaw() == this) removeChild(p->child.get());
    }
    int index = 0;
    for (auto& p : placed) {
        if (p->released) continue;
        bool on = _frame >= p->first && _frame <= p->last;
        if (!on) continue;
        place(*p);
        DisplayObject* parent = p->child->parentRaw();
        if (parent && parent != this) {
            // Code put it elsewhere since the last frame change.
            p->released = true;
            continue;
        }
        // index counts only the children shown on this frame, so they fill the lowest slots in
        // depth order. A child already in its slot is not added again.
        if (parent != this || getChildIndex(p->child.get()) != index) addChildAt(p->child, index);
        ++index;
    }
    _placing = wasPlacing;
}

void TimelineClip::runAction(int frame) {
    if (frame < 1 || frame > _total) return;
    auto it = _actions.find(frame);
    if (it == _actions.end()) return;
    // Copy: the action may replace itself.
    FrameAction fn = it->second;
    // Actions that keep sending each other to their frames would never end; past a few levels
    // the target frame's action waits for the next action phase instead.
    static int depth = 0;
    // The count is shared by all clips, so chains running across several clips are caught too.
    // Sixteen nested actions run and the seventeenth is queued.
    if (depth >= 16) {
        if (!_pendingAction) {
            _pendingAction = true;
            pendingList().push_back({this, lifeToken()});
        }
        return;
    }
    auto keep = pinIfOwned();
    ++depth;
    try {
        fn();
    } catch (...) {
        // Without this, each throwing action would leave the count one higher until every action
        // was deferred.
        --depth;
        throw;
    }
    --depth;
}

void TimelineClip::gotoAndStop(int frame) {
    _playing = false;
    frame = std::clamp(frame, 1, _total);
    // Going to the current frame does not run its action again; only the playing state changes.
    if (frame == _frame) return;
    showFrame(frame);
    // Drops an action still owed for the frame just left. It must precede runAction, which may set
    // the flag again when it defers.
    _pendingAction = false;
    runAction(frame);
}

void TimelineClip::gotoAndStop(const std::string& label) {
    int f = frameOfLabel(label);
    if (f > 0) gotoAndStop(f);
}

void TimelineClip::gotoAndPlay(int frame) {
    play();
    frame = std::clamp(frame, 1, _total);
    if (frame == _frame) return;
    showFrame(frame);
    _pendingAction = false;
    runAction(frame);
}

void TimelineClip::gotoAndPlay(const std::string& label) {
    int f = frameOfLabel(label);
    // An unknown label is ignored entirely, so the clip does not start playing either.
    if (f > 0) gotoAndPlay(f);
}

void TimelineClip::nextFrame() { gotoAndStop(std::min(_frame + 1, _total)); }
void TimelineClip::prevFrame() { gotoAndStop(std::max(_frame - 1, 1)); }

void TimelineClip::advancePlayingClips() {
    auto& list = playingList();
    // Showing a frame can create clips and grow the real list, which would invalidate the loop.
    // Clips made during the pass wait for the next one.
    auto copy = list;
    for (auto& r : copy) {
        // Checked at each step, because showing an earlier clip's frame may have destroyed this
        // one.
        if (r.life.expired()) continue;
        TimelineClip* c = r.clip;
        if (!c->_playing) continue;
        // A clip still owing its first frame's action does not move yet, so a stop there holds.
        if (c->_pendingAction) continue;
        if (c->_total <= 1) continue;
        // The last frame wraps to the first: in a 5-frame clip, 4 goes to 5 and 5 to 1.
        int next = c->_frame >= c->_total ? 1 : c->_frame + 1;
        c->showFrame(next);
        c->_pendingAction = true;
        pendingList().push_back({c, c->lifeToken()});
    }
    std::erase_if(list, [](const ClipRef& r) {
        // Must come first, as r.clip dangles once the token has expired. Clearing _inPlayingList
        // below lets a later play register the clip again.
        if (r.life.expired()) return true;
        if (!r.clip->_playing) {
            r.clip->_inPlayingList = false;
            return true;
        }
        return false;
    });
}

void TimelineClip::runEnteredFrameActions() {
    // The queue is taken over whole, so actions deferred or clips created while it runs wait for
    // the next call instead of extending this one.
    auto pending = std::move(pendingList());
    pendingList().clear();
    for (auto& r : pending) {
        if (r.life.expired()) continue;
        TimelineClip* c = r.clip;
        // A goto may have settled the debt already, and a clip queued twice runs only once because
        // the first entry clears the flag.
        if (!c->_pendingAction) continue;
        c->_pendingAction = false;
        ErrorBoundary::run("a frame action", [c] { c->runAction(c->_frame); });
    }
}

std::size_t TimelineClip::playingClipCount() {
    std::size_t n = 0;
    for (auto& r : playingList())
        if (!r.life.expired() && r.clip->_playing) ++n;
    return n;
}

}  // namespace eng
