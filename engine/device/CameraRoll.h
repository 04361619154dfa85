#pragma once
#include <optional>
#include <string>

#include "engine/display/BitmapData.h"

namespace eng {

// The device's photo album. On the desktop it is the user's pictures folder (XDG_PICTURES_DIR,
// else the one named in user-dirs.dirs, else ~/Pictures), and every photo is a PNG file there.
class CameraRoll {
public:
    // Whether this device has a camera roll that takes bitmaps (a device profile may say no).
    static bool supportsAddBitmapData() { return _available; }
    static void setAvailable(bool available) { _available = available; }
    // A folder chosen by settings or tests instead of the user's pictures folder; empty: none.
    static void setFolder(std::string folder) { _folder = std::move(folder); }
    // The folder photos go to, or empty when none can be found.
    static std::string folder();

    // Writes the picture as a new PNG (never over an earlier photo); false when nothing was saved.
    bool addBitmapData(const BitmapData& picture);
    const std::string& lastSavedPath() const { return _lastSaved; }

private:
    static inline bool _available = true;
    static inline std::string _folder;
    std::string _lastSaved;
};

}  // namespace eng
