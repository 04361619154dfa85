/*
 * Gives each store test its own folder under the system's temporary directory, with short ways to
 * name, list and read the files in it.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Value.h"
#include "engine/store/AtomicFile.h"

namespace test {

// A fresh folder for one test, removed at its end.
class StoreTestFolder {
public:
    StoreTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tinyclinic-store-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) _path = made;
    }
    ~StoreTestFolder() {
        // The hook is static and may capture a test's locals, so it must not outlive the test.
        eng::AtomicFile::setBeforeRenameHookForTests(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + "/" + name; }
    // Directory order is unspecified; sort before comparing several names.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(_path)) out.push_back(e.path().filename().string());
        return out;
    }
    // A missing file reads as empty bytes.
    eng::Bytes bytes(const std::string& name) const { return eng::AtomicFile::read(file(name)).value_or(eng::Bytes{}); }

private:
    std::string _path;
};

}  // namespace test
