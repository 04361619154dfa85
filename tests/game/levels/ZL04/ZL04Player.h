#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "levels/ZL04/ZL013.h"
#include "support/TestWorld.h"

namespace test {

// The waits of the level's play, named after what they wait for (ms of the manual clock).
struct ZL04Waits {
    static constexpr double JUST_BEFORE_MS = 100;  // a little before a due time
    static constexpr double JUST_AFTER_MS = 100;   // a little past one
    // A spot has played its clean and the tool has gone home.
    static constexpr double SPOT_DONE_MS = 1500;
    // A strip page has slid (0.5 s) and its arrows woke.
    static constexpr double PAGE_TURNED_MS = 600;
    // The patient has grown under a tool held over him; he is back to his size and the strip awake.
    static constexpr double ZOOMED_IN_MS = 300;
    static constexpr double ZOOMED_OUT_MS = 400;
    // The record panel has zoomed in; it has zoomed out.
    static constexpr double PANEL_OPEN_MS = 700;
    static constexpr double PANEL_SHUT_MS = 400;
    // A pop-up has zoomed out and been discarded (300 ms after its close).
    static constexpr double POPUP_GONE_MS = 600;
    // Longer than any pop-up's own wait: whatever it still had to say, it has said.
    static constexpr double POPUP_QUIET_MS = 2000;
    // After a right plate: its tick has played and the next plates have slid in.
    static constexpr double NEXT_PLATES_MS = 2000;
    // After a wrong plate: it has wobbled and the answers rested (800 ms).
    static constexpr double PLATES_REST_MS = 900;
    // The boy's cheer after the cross-hair test has played.
    static constexpr double CHEER_PLAYED_MS = 1500;
    // A wrong lens has gone back to its place and the lenses rested (500 ms).
    static constexpr double LENS_REST_MS = 800;
    // The right lens has gone home from the first eye (0.3 s); the chart has played its end and
    // the scene slid away.
    static constexpr double SECOND_EYE_MS = 600;
    static constexpr double CHART_PLAYED_MS = 2500;
    // The photo frame has zoomed in (0.3 s); it has zoomed out and the screen gone.
    static constexpr double PHOTO_FRAME_MS = 400;
    static constexpr double PHOTO_CLOSED_MS = 600;
    // Longer than any wait of the level: nothing more is due.
    static constexpr double NOTHING_DUE_MS = 3000;
};

// Plays level ZL04 through the pointer, as a child would: turn the strip's pages with the arrows,
// lift a tool onto its spots, play the pop-ups and the vision chart, take the photo.
class ZL04Player : public ZL04Waits {
public:
    ZL04Player(TestWorld& world, std::function<std::shared_ptr<tc::ZL013>()> level);

    // A tool onto a spot (following the spot while the patient grows), kept there holdMs, let go;
    // then time for the spot and the tool to finish.
    void treat(const eng::DisplayObjectPtr& tool, const eng::DisplayObjectPtr& spot, double holdMs = 0);
    // Turns the strip with its arrows until the page (1 to 4) shows.
    void toPage(int page);
    // Tool k on each of its spots, from its page (its advert badge tapped first).
    void useTool(int k);
    // The pop-ups, played to their result.
    void cleanGlasses();
    // wrongFirst: one wrong plate in the first turn.
    void playColourPlates(bool wrongFirst = false);
    void playCrossHair();
    // Steers the cross-hair onto the star; the pop-up then plays its end.
    void playCrossHairUntilWon();
    void choose(int number);
    // The vision chart with the right lens on each eye; wrongFirst: a wrong lens before the first.
    void playVisionChart(bool wrongFirst = false);
    // Takes the photo and closes its screen.
    void takePhoto();
    // Every tool, pop-up and the chart, in the strip's order, then the photo.
    void playToTheEnd();

    eng::DisplayObjectPtr stripTool(const std::string& name) const;
    eng::DisplayObjectPtr patientPart(const std::string& name) const;
    eng::DisplayObjectPtr inPlane(const std::string& path) const;
    eng::DisplayObjectPtr inChart(const std::string& name) const;
    // Drags an object onto a stage point and lets go there.
    void dragTo(const eng::DisplayObjectPtr& obj, eng::Point to);
    void settle(double ms = SPOT_DONE_MS) { _world.advance(ms); }

    static constexpr double HOLD_MS = 1200;

private:
    std::shared_ptr<tc::ZL013> level() const;
    TestWorld& _world;
    std::function<std::shared_ptr<tc::ZL013>()> _level;
};

}  // namespace test
