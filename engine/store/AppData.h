#pragma once
#include <string>

namespace eng {

// The app's own data folder: $XDG_DATA_HOME/tinyclinic (or ~/.local/share/tinyclinic), made
// owner-only on first use. Every store keeps its files here.
class AppData {
public:
    static constexpr const char* APP_FOLDER = "tinyclinic";

    static std::string folder();
    // Makes the folder (owner-only) when missing; throws StoreError when it cannot.
    static std::string ensureFolder();
    // Tests and settings point the folder elsewhere; the empty text goes back to the default.
    static void setFolder(std::string path);
};

}  // namespace eng
