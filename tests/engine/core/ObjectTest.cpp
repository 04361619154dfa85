/*
 * Checks how an object gives out a shared pointer to itself. pin() throws a GameError when no
 * shared_ptr owns the object, while pinIfOwned() answers with null. AskingSprite asks during its
 * own construction and destruction, when it exists without an owner, and passes the answers out
 * through pointers given by the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameError.h"
#include "engine/display/Sprite.h"

namespace {

// The message of the GameError that fn throws, or "" when it throws none.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const eng::GameError& e) {
        return e.what();
    }
    return "";
}

// A sprite that asks for itself while it is being built and while it is being destroyed.
class AskingSprite : public eng::Sprite {
public:
    // The body runs inside make_shared, before any shared_ptr to the sprite exists, so asking the
    // child for its parent has to fail here.
    explicit AskingSprite(std::string* built, bool* emptyWhenDying = nullptr) : _emptyWhenDying(emptyWhenDying) {
        setName("asker");
        auto part = std::make_shared<eng::Sprite>();
        part->setName("part");
        addChild(part);
        *built = errorOf([&] { part->parent(); });
        // Kept so that the destructor can ask this same child for its parent again.
        _part = part;
    }
    ~AskingSprite() override {
        // This runs before the base class's destructor, while the child has not yet been removed
        // by it. Both questions must give null, and neither may throw.
        if (_emptyWhenDying) *_emptyWhenDying = pinIfOwned() == nullptr && _part->parent() == nullptr;
    }

private:
    bool* _emptyWhenDying;
    std::shared_ptr<eng::Sprite> _part;
};

// Each case makes and destroys its objects inside its own lambda and gives back only the text of
// the error.
TEST(ObjectPin, AnObjectNothingOwnsThrowsAnErrorNamingItsClassAndName) {
    struct Case {
        const char* name;
        std::function<std::string()> ask;
        std::string expected;
    };
    const Case cases[] = {
        {"a sprite on the stack",
         [] {
             eng::Sprite box;
             box.setName("box");
             return errorOf([&] { box.pin(); });
         },
         "Sprite \"box\""},
        {"an unnamed sprite on the stack",
         [] {
             eng::Sprite box;
             return errorOf([&] { box.pin(); });
         },
         "an unnamed Sprite"},
        {"the parent of a child, asked for while the parent is still being built",
         [] {
             std::string built;
             (void)std::make_shared<AskingSprite>(&built);
             return built;
         },
         "AskingSprite \"asker\""},
        {"the parent of a child of a sprite on the stack",
         [] {
             eng::Sprite box;
             box.setName("box");
             auto tool = std::make_shared<eng::Sprite>();
             tool->setName("tool1");
             box.addChild(tool);
             return errorOf([&] { tool->parent(); });
         },
         "Sprite \"box\""},
    };
    for (const auto& c : cases) {
        std::string message = c.ask();
        // The message has to say who could not be pinned, and the next check wants the reason as
        // well.
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find("nothing owns it yet"), std::string::npos) << c.name << ": " << message;
    }
}

TEST(ObjectPin, AnOwnedObjectAnswersWithItselfAndItsChildrenFindIt) {
    auto box = std::make_shared<eng::Sprite>();
    EXPECT_EQ(box->pin(), box);
    EXPECT_EQ(box->pinIfOwned(), box);
    std::string built;
    auto asker = std::make_shared<AskingSprite>(&built);
    ASSERT_EQ(asker->numChildren(), 1);
    // Once shared, the child that was added in the constructor finds its parent.
    EXPECT_EQ(asker->getChildAt(0)->parent(), asker);
    // Removal starts from the child, so it only works if the link up to the parent does.
    asker->getChildAt(0)->removeFromParent();
    EXPECT_EQ(asker->numChildren(), 0);
}

TEST(ObjectPin, TheNonThrowingFormIsEmptyWhereNothingOwnsTheObject) {
    eng::Sprite box;
    EXPECT_EQ(box.pinIfOwned(), nullptr);
    // In the middle of its destruction an object and its parent link are gone, quietly.
    bool emptyWhenDying = false;
    std::string built;
    // The only owner is let go at once, so the destructor has written the flag before the next
    // line reads it. The flag started as false, so an answer never written would fail.
    std::make_shared<AskingSprite>(&built, &emptyWhenDying).reset();
    EXPECT_TRUE(emptyWhenDying);
}

}  // namespace
