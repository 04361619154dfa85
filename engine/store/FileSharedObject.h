#pragma once
#include <string>

#include "engine/core/Value.h"
#include "engine/store/SharedObject.h"

namespace eng {

// A shared object kept in one file: "TCSO", a version byte, then the record in AMF 3. Every
// flush rewrites the file atomically. A file that cannot be read back (damaged bytes, a value
// past the decoder's budget, anything but a regular file) is moved aside rather than
// overwritten: the first to ".bad", later ones to ".bad.2", ".bad.3"..., of which the latest
// MAX_BAD_COPIES are kept. Opening also removes the temporary files of writes whose process
// died mid-way.
class FileSharedObject : public SharedObject {
public:
    static constexpr const char* EXTENSION = ".sol";
    static constexpr int MAX_BAD_COPIES = 4;

    // Throws StoreError for a name that is not a plain file name.
    static std::string pathFor(const std::string& folder, const std::string& name);

    explicit FileSharedObject(std::string path);

    Value get(const std::string& key) const override;
    bool has(const std::string& key) const override;
    void set(const std::string& key, Value value) override;
    void remove(const std::string& key) override;
    void clear() override;
    void flush() override;

    const std::string& path() const { return _path; }

    static Bytes serialise(const Record& data);
    // Throws StoreError when the bytes are not a shared-object file.
    static Record deserialise(const Bytes& bytes);

private:
    void setAside() const;

    std::string _path;
    Record _data;
};

}  // namespace eng
