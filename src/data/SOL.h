#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace eng {
class SharedObject;
}

namespace tc {

// The fallback store of IO: a local shared object opened by name. Every failure inside is
// swallowed; a read that fails gives none.
class SOL {
public:
    explicit SOL(const std::string& name);
    ~SOL();
    void setData(const std::string& key, const eng::Value& value);
    eng::Value getData(const std::string& key);
    // With a key, deletes that key; without one, clears everything. Then flushes.
    void clear(const std::optional<std::string>& key = std::nullopt);

private:
    std::shared_ptr<eng::SharedObject> so;
};

}  // namespace tc
