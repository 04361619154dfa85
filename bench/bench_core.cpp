// Costs of the engine core that every frame pays: bubbling dispatch, tween updates, and one
// frame of a large tree with many playing clips (no renderer).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TimelineClip.h"
#include "engine/store/FileSharedObject.h"
#include "engine/store/StoreError.h"
#include "engine/time/FrameLoop.h"
#include "tests/engine/store/HostileAmf3.h"

using namespace eng;

namespace {

// A manual clock at 0 and nothing pending, as the tests have it.
std::shared_ptr<ManualClock> freshLoop() {
    // The frame loop and the tween manager are process-wide singletons, so whatever one benchmark
    // leaves in them would be measured by the next; this clears both.
    auto clock = std::make_shared<ManualClock>();
    auto& loop = FrameLoop::instance();
    loop.setFrameRate(30);
    loop.setClock(clock);
    loop.reset();
    TweenManager::instance().reset();
    return clock;
}

void BM_BubblingDispatch20Deep10ListenersPerNode(benchmark::State& state) {
    freshLoop();
    auto stage = std::make_shared<Stage>();
    std::vector<SpritePtr> chain;
    // A raw pointer is enough here, because the stage and the chain hold the shared pointers that
    // keep every node alive.
    Container* parent = stage.get();
    std::int64_t heard = 0;
    for (int depth = 0; depth < 20; ++depth) {
        auto s = std::make_shared<Sprite>();
        parent->addChild(s);
        for (int i = 0; i < 10; ++i)
            s->addEventListener("poke", on(s.get(), "l" + std::to_string(i), [&heard](Event&) { ++heard; }), i % 3);
        chain.push_back(s);
        parent = s.get();
    }
    Sprite& leaf = *chain.back();
    for (auto _ : state) {
        // A new event for each round, so that no dispatch starts from state left by the one
        // before; making it is part of the measured time.
        Event e("poke", true);
        leaf.dispatchEvent(e);
    }
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(state.iterations());
    // Shows that the bubbling took place: 20 nodes with 10 listeners each give 200 calls per
    // event. A lower figure would mean that the timing covers less than the whole chain.
    state.counters["listenersPerEvent"] = double(heard) / double(state.iterations());
}
BENCHMARK(BM_BubblingDispatch20Deep10ListenersPerNode);

void BM_TenThousandTweensOneFrame(benchmark::State& state) {
    auto clock = freshLoop();
    std::vector<SpritePtr> targets;
    TweenOptions forever;
    // The tweens must outlast the run, whose number of rounds the benchmark library picks; tweens
    // that ended would leave later rounds with less to update.
    forever.repeat = -1;
    for (int i = 0; i < 10000; ++i) {
        auto s = std::make_shared<Sprite>();
        // Seven different lengths, from 1.0 (i = 0) to 2.5 (i = 6), keep the tweens from all
        // starting over in the same frame.
        TweenManager::instance().to(s, 1.0 + (i % 7) * 0.25, {{"x", 300}, {"alpha", 0.2}}, forever);
        targets.push_back(std::move(s));
    }
    // Time is passed straight to update() in steps of one frame at 30 a second, about 33.3 ms, so
    // the manual clock stays at 0 throughout.
    double now = 0;
    for (auto _ : state) {
        now += 1000.0 / 30;
        TweenManager::instance().update(now);
    }
    benchmark::DoNotOptimize(targets.front()->x());
    // Read before the reset below, which would empty the count. The reset then keeps these tweens
    // out of the benchmarks that follow.
    state.counters["tweens"] = double(TweenManager::instance().activeCount());
    TweenManager::instance().reset();
}
BENCHMARK(BM_TenThousandTweensOneFrame)->Unit(benchmark::kMicrosecond);

// A tree of 5,000 display objects: 500 playing clips of 12 frames, each with a timeline child
// and some shapes, spread under groups; half of the clips carry a frame action.
void BM_FrameOf5000ObjectsWith500PlayingClips(benchmark::State& state) {
    auto clock = freshLoop();
    auto stage = std::make_shared<Stage>();
    // Counts what hangs under the stage, not the stage itself. A group adds 1 + 10 * (3 + 4) + 20
    // = 91 objects, so 50 groups make 4,550.
    int objects = 0;
    std::int64_t actions = 0;
    std::vector<TimelineClipPtr> clips;
    for (int g = 0; g < 50; ++g) {
        auto group = std::make_shared<Sprite>();
        group->setX(g * 7);
        stage->addChild(group);
        ++objects;
        for (int c = 0; c < 10; ++c) {
            auto clip = std::make_shared<TimelineClip>();
            clip->setTotalFrames(12);
            auto moving = std::make_shared<Shape>();
            moving->graphics().beginFill(0x3366aa);
            moving->graphics().drawRect(0, 0, 10, 10);
            TimelineKey a, b;
            a.frame = 1;
            a.tween = true;
            b.frame = 12;
            b.x = 40;
            clip->addTimelineChild(moving, 1, 12, 0, {a, b});
            auto blink = std::make_shared<Sprite>();
            blink->setName("blink");
            // Given 4 and 8 where the moving shape has 1 and 12, so it is there for only part of
            // the clip's frames, and its four shapes come and go with it.
            clip->addTimelineChild(blink, 4, 8, 1);
            objects += 3;
            for (int k = 0; k < 4; ++k) {
                auto deco = std::make_shared<Shape>();
                deco->graphics().beginFill(0xaa6633);
                deco->graphics().drawEllipse(k * 3, 0, 6, 6);
                blink->addChild(deco);
                ++objects;
            }
            // Five clips in each group, 250 in all, run an action on their last frame.
            if (c % 2 == 0) clip->setFrameAction(12, [&actions] { ++actions; });
            group->addChild(clip);
            clips.push_back(clip);
        }
        for (int k = 0; k < 20; ++k) {
            auto filler = std::make_shared<Shape>();
            filler->graphics().beginFill(0x999999);
            filler->graphics().drawRect(0, k * 2, 5, 2);
            group->addChild(filler);
            ++objects;
        }
    }
    // Plain shapes directly on the stage fill the remaining 450 places.
    while (objects < 5000) {
        stage->addChild(std::make_shared<Shape>());
        ++objects;
    }
    auto& loop = FrameLoop::instance();
    for (auto _ : state) loop.stepFrames(1);
    benchmark::DoNotOptimize(actions);
    state.counters["objects"] = objects;
    state.counters["playingClips"] = double(TimelineClip::playingClipCount());
}
BENCHMARK(BM_FrameOf5000ObjectsWith500PlayingClips)->Unit(benchmark::kMicrosecond);

}  // namespace

// Reading the saved-data file at start: a player's usual file against a few hundred bytes of
// references that would stand for 2^24 records. The second must cost no more than the first.
static void BM_ReadSharedObjectFile(benchmark::State& state) {
    eng::Bytes file;
    if (state.range(0) == 0) {
        eng::Record data;
        // Six level entries and three tips: nine true values in all.
        for (int level = 1; level <= 6; ++level) data.set("__plovanti__level" + std::to_string(level) + "_completed", true);
        for (const char* tip : {"TIP__finger", "TIP__tool", "TIP__drag"}) data.set(tip, true);
        file = eng::FileSharedObject::serialise(data);
    } else {
        // Put together by hand, since serialise() writes out a record and this content has to be
        // raw references. Each of the 24 steps doubles the count, which ends at 16,777,216.
        file = {'T', 'C', 'S', 'O', 1};
        eng::Bytes chain = test::doublingChain(24);
        file.insert(file.end(), chain.begin(), chain.end());
    }
    // The file is built before the loop, so only reading is timed. A StoreError counts as a valid
    // outcome, and the cost of throwing and catching it is included; any other exception ends the
    // run.
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(eng::FileSharedObject::deserialise(file));
        } catch (const eng::StoreError&) {
        }
    }
    state.SetLabel(state.range(0) == 0 ? "usual file" : "doubling references");
}
BENCHMARK(BM_ReadSharedObjectFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
