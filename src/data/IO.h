#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace tc {

class SOL;

// The one store of saved data: values under text keys in the encrypted store, with the
// shared-object store "__plovanti__" as fallback, and whole files in the app's data folder.
class IO {
public:
    static constexpr const char* FILE_NAME = "__plovanti__";
    static constexpr const char* DELETE_ALL_WARNING = "发布时请勿调用 IO.deleteAllData 方法";

    static void writeData(const std::string& key, const eng::Value& value);
    // None when the key was never written (or on failure in both stores).
    static eng::Value readData(const std::string& key);
    // Throws "Please set the key to delete!" for an empty key.
    static void deleteData(const std::string& key);
    // Wipes everything and warns the developer through the host 5000 ms after it is found.
    static void deleteAllData();

    // Names are taken under the app's data folder; absolute names and ".." are refused.
    static bool writeFile(const std::string& name, const eng::Bytes& bytes);
    static std::optional<eng::Bytes> readFile(const std::string& name);
    static bool deleteFile(const std::string& name);

    // Tests only: forget the open fallback store so the next use reopens it.
    static void resetForTests();

private:
    static SOL& sol();
    static void deleteAllDataTip();
    static std::string storedKey(const std::string& key) { return FILE_NAME + key; }
};

}  // namespace tc
