#pragma once
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace eng {

// Whole files of the app, kept under files/ in the app's data folder (apart from the stores'
// own files). Names are relative paths; an empty or absolute name, or one containing "..",
// is refused.
class AppFiles {
public:
    static constexpr const char* SUBFOLDER = "files";

    static bool write(const std::string& name, const Bytes& bytes);
    static std::optional<Bytes> read(const std::string& name);
    static bool remove(const std::string& name);

    // The full path for a name, or none when the name is refused.
    static std::optional<std::string> resolve(const std::string& name);
};

}  // namespace eng
