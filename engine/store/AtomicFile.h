#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace eng {

// Whole-file reads and writes. A write goes to a temporary file beside the target, is synced
// and then renamed over it, so a crash at any moment leaves either the old file or the new one.
class AtomicFile {
public:
    // Throws StoreError on failure; the target is then unchanged and no temporary file is left.
    static void write(const std::string& path, const Bytes& bytes, unsigned mode = 0600);
    // None when the file is missing or unreadable (or larger than maxBytes). Only a regular file
    // is read: a pipe, device or folder in its place is unreadable and never waited on.
    static std::optional<Bytes> read(const std::string& path, std::size_t maxBytes = 256u << 20);

    // Removes the temporary files that writes of this target left when their process died
    // mid-way (a write of a process still running is left alone).
    static void removeStaleTemporaries(const std::string& path);
    // The same for every target in a folder and the folders below it (symbolic links are not
    // followed), for stores whose files are not known by name when they open.
    static void removeStaleTemporariesUnder(const std::string& folder);

    // Tests only: called with (temporary path, target path) after the temporary file is complete
    // and before the rename. Throwing from it behaves as a crash at that moment.
    using BeforeRenameHook = std::function<void(const std::string& temp, const std::string& target)>;
    static void setBeforeRenameHookForTests(BeforeRenameHook hook);
};

}  // namespace eng
