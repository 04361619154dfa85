/*
 * Checks how the data folder is chosen: an absolute XDG_DATA_HOME comes first, then HOME, and a
 * folder given to setFolder overrides both. The environment is shared by the whole process, so
 * EnvVar objects in nested blocks restore it before the next case begins.
 */
#include "engine/store/AppData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : _name(name) {
        // Copied into a string, since setenv may overwrite the buffer that getenv points to.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvVar() {
        if (_old) ::setenv(_name, _old->c_str(), 1);
        else ::unsetenv(_name);
    }

private:
    // Held as a bare pointer, so the name must outlive the object, as the literals here do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(AppDataTest, TheFolderFollowsXdgDataHomeOrElseTheHomeFolder) {
    eng::AppData::setFolder("");
    {
        EnvVar xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(eng::AppData::folder(), "/data/xdg/tinyclinic");
    }
    {
        EnvVar xdg("XDG_DATA_HOME", "relative/path");
        EnvVar home("HOME", "/home/kid");
        EXPECT_EQ(eng::AppData::folder(), "/home/kid/.local/share/tinyclinic");
    }
    {
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EnvVar home("HOME", "/home/kid");
        EXPECT_EQ(eng::AppData::folder(), "/home/kid/.local/share/tinyclinic");
    }
    eng::AppData::setFolder("/somewhere/else");
    EXPECT_EQ(eng::AppData::folder(), "/somewhere/else");
    eng::AppData::setFolder("");
}

}  // namespace
