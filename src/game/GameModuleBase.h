#pragma once
#include <string>

#include "engine/display/TimelineClip.h"
#include "engine/media/Sound.h"

namespace tc {

// The document base of every loaded module (and of the main document): its module id, and its
// background music, which is on the music stack exactly while the document is on the stage.
class GameModuleBase : public eng::TimelineClip {
public:
    // How many notifications documents have requested in this run.
    static inline int localNotificationIndex = 0;
    static constexpr const char* LOCAL_NOTIFICATION_KEY = "_LevelBase_LN_set_";

    // An empty id stands for the qualified name of the object's own class. Made inside a
    // module's scope, the document gives its module a behaviour registry of its own unless told
    // to share the main one.
    explicit GameModuleBase(std::string moduleID = {}, bool ownPropertyRegistry = true);
    ~GameModuleBase() override;

    const std::string& moduleID() const;

    // Throws "Has set the background sound!" the second time.
    void setBackgroundSound(const eng::SoundPtr& sound, double volume = 1);
    double getBackgroundSoundVolume() const { return bgSoundVolume; }
    const eng::SoundPtr& backgroundSound() const { return _backgroundSound; }

    // One notification per module id while the saved data lives.
    void setLocalNotification(const std::string& title, const std::string& message);

    // Called once by the loader module right after it has taken the document out.
    virtual void dispose() {}

    // The qualified class name of an object: its registered name, else its C++ name.
    static std::string qualifiedClassName(const eng::DisplayObject& obj);

    // Tests only.
    static void resetForTests() { localNotificationIndex = 0; }

protected:
    mutable std::string _moduleID;
    double bgSoundVolume = 1;

private:
    void onArrival(eng::Event& e);
    void onRemoval(eng::Event& e);
    eng::SoundPtr _backgroundSound;
};

using GameModuleBasePtr = std::shared_ptr<GameModuleBase>;

}  // namespace tc
