#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Pack;
using PackPtr = std::shared_ptr<Pack>;

// The files of one module: a zip archive (as installed beside the program) or, for art work in
// progress, a plain folder. Paths are relative, with "/" separators.
class Pack {
public:
    virtual ~Pack() = default;

    // Each throws GameError naming the pack when it cannot be opened.
    static PackPtr openZip(const std::string& path);
    static PackPtr fromZipBytes(std::string name, std::vector<std::uint8_t> bytes);
    static PackPtr openFolder(const std::string& dir);
    // A zip file or a folder, whichever the path is.
    static PackPtr open(const std::string& path);

    // The folder the program was installed in (where "swfs/" lives); tests may point it elsewhere.
    static std::string appFolder();
    static void setAppFolder(std::string dir);  // empty: back to the program's own folder
    // A path relative to the app folder ("swfs/ZL01.swf") as a full path.
    static std::string resolve(const std::string& relativePath);

    const std::string& name() const { return _name; }
    virtual bool has(const std::string& path) const = 0;
    // The file's bytes; throws GameError when it is missing or unreadable.
    virtual std::vector<std::uint8_t> read(const std::string& path) const = 0;
    virtual std::vector<std::string> list() const = 0;

    // A path is safe when it stays inside the pack: relative, no "..", no empty parts.
    static bool safePath(const std::string& path);

protected:
    explicit Pack(std::string name) : _name(std::move(name)) {}

private:
    std::string _name;
};

}  // namespace eng
