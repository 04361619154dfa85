#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Pack.h"
#include "engine/assets/Symbol.h"
#include "engine/display/BitmapData.h"
#include "engine/display/Picture.h"
#include "engine/media/Sound.h"

namespace eng {

class ClassSpace;
class ClassRegistry;
class ArtLibrary;
using ArtLibraryPtr = std::shared_ptr<ArtLibrary>;

// The checked contents of one pack's library.json with its pictures and sounds in memory; the
// pack itself is not needed after loading. Instances are made through a ClassSpace, which
// resolves symbol references with the main space first (see docs/ART_FORMAT.md).
class ArtLibrary {
public:
    // Reads and checks the pack's library.json and every file it names. Names the library uses
    // resolve against `parent` first (null for the main pack), then the module's own code classes
    // (`classes`; by default the main registry for the main pack, else the module id's registry)
    // and its own symbols. Throws GameError naming the pack, the file and the symbol.
    static ArtLibraryPtr load(const PackPtr& pack, const ClassSpace* parent = nullptr, const ClassRegistry* classes = nullptr);
    // The same from library.json text, with the files taken from `files` (may be null).
    static ArtLibraryPtr fromJson(const std::string& packName, const std::string& json, const PackPtr& files,
                                  const ClassSpace* parent = nullptr, const ClassRegistry* classes = nullptr);

    const std::string& packName() const { return _pack; }
    const std::string& moduleId() const { return _module; }
    const std::string& documentClass() const { return _document; }

    const Symbol* symbol(const std::string& name) const;
    // The symbol whose "class" names the code class (or that is named after it), or null.
    const Symbol* symbolBoundTo(const std::string& className) const;
    std::vector<std::string> symbolNames() const;

    bool hasSound(const std::string& id) const { return _soundBytes.count(id) > 0; }
    // Decoded at the first request, the same object afterwards; null when it cannot be decoded.
    SoundPtr sound(const std::string& id);

    // Fills an object made by code with a symbol's children, labels and actions; nested symbol
    // references resolve through `space`. Throws GameError when the object is of the wrong kind.
    void buildInto(DisplayObject& obj, const Symbol& sym, const ClassSpace& space) const;
    // A fresh plain object for a symbol without a code class (TimelineClip, Sprite or picture).
    DisplayObjectPtr makePlain(const Symbol& sym, const ClassSpace& space) const;

private:
    friend class LibraryReader;
    DisplayObjectPtr makeItem(const Symbol::Item& item, const ClassSpace& space) const;
    DisplayObjectPtr makePicture(const std::string& path) const;
    std::string where(const Symbol& sym) const;

    std::string _pack;
    std::string _module;
    std::string _document;
    std::map<std::string, Symbol> _symbols;
    std::map<std::string, std::string> _boundClasses;  // class name -> symbol name
    std::map<std::string, std::shared_ptr<const Picture::Source>> _svgs;
    std::map<std::string, BitmapDataPtr> _pngs;
    std::map<std::string, std::vector<unsigned char>> _soundBytes;
    std::map<std::string, SoundPtr> _sounds;
};

}  // namespace eng
