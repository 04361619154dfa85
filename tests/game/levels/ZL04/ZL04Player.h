#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "levels/ZL04/ZL013.h"
#include "support/TestWorld.h"

namespace test {

// Plays level ZL04 through the pointer, as a child would: turn the strip's pages with the arrows,
// lift a tool onto its spots, play the pop-ups and the vision chart, take the photo.
class ZL04Player {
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
    void settle(double ms = 1500) { _world.advance(ms); }

    static constexpr double HOLD_MS = 1200;

private:
    std::shared_ptr<tc::ZL013> level() const;
    TestWorld& _world;
    std::function<std::shared_ptr<tc::ZL013>()> _level;
};

}  // namespace test
