#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Value.h"

namespace eng {

// A local shared object: a named record of values kept on disk between runs. Changes stay in
// memory until flush().
class SharedObject {
public:
    virtual ~SharedObject() = default;

    virtual Value get(const std::string& key) const = 0;  // none when absent
    virtual bool has(const std::string& key) const = 0;
    // Throws StoreError for a value that could not be kept (one that cannot be serialised).
    virtual void set(const std::string& key, Value value) = 0;
    virtual void remove(const std::string& key) = 0;
    virtual void clear() = 0;
    // Throws StoreError when the platform refuses the write.
    virtual void flush() = 0;

    // Opens the object of that name (one per name for the run); throws StoreError on failure.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name);

    using Factory = std::function<std::shared_ptr<SharedObject>(const std::string& name)>;
    // Tests put in-memory objects here; null goes back to files in the data folder.
    static void setFactory(Factory factory);
    // Forgets the objects opened so far.
    static void closeAll();
};

}  // namespace eng
