#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/display/DisplayObject.h"
#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"

namespace eng {

// Code classes by name: the main program's and one registry per module id. Module code is
// compiled into the program, so each module has a registration function that the game calls at
// start-up, e.g. registerZL01Classes(ClassRegistry::forModule("ZL01")). Explicit calls, because a
// static library drops registration objects that nothing references.
class ClassRegistry {
public:
    struct Entry {
        std::string name;
        std::function<DisplayObjectPtr()> make;
        // Runs after the object is made and filled from its symbol (the class's symbolBuilt()).
        std::function<void(DisplayObject&)> built;
        std::type_index type = typeid(void);
        bool isContainer = false;
        bool isClip = false;
    };

    static ClassRegistry& main();
    static ClassRegistry& forModule(const std::string& moduleId);
    static bool hasModule(const std::string& moduleId);

    // Registers (or replaces) T under name. T derives from DisplayObject and is default
    // constructible; a public symbolBuilt() member, if any, runs once its symbol's children are in.
    template <class T>
    void registerClass(const std::string& name) {
        static_assert(std::is_base_of_v<DisplayObject, T>, "code classes are display objects");
        Entry e;
        e.name = name;
        e.make = [] { return std::static_pointer_cast<DisplayObject>(std::make_shared<T>()); };
        if constexpr (requires(T& t) { t.symbolBuilt(); })
            e.built = [](DisplayObject& o) { static_cast<T&>(o).symbolBuilt(); };
        e.type = typeid(T);
        e.isContainer = std::is_base_of_v<Container, T>;
        e.isClip = std::is_base_of_v<TimelineClip, T>;
        add(std::move(e));
    }
    void add(Entry e);
    void remove(const std::string& name);

    const Entry* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    const std::string& moduleId() const { return _module; }

    // The registered name of an object's own class (main registry first), or empty.
    static std::string classNameOf(const DisplayObject& obj);

private:
    explicit ClassRegistry(std::string module) : _module(std::move(module)) {}
    std::string _module;
    std::map<std::string, Entry> _entries;
    std::map<std::type_index, std::string> _names;
};

}  // namespace eng
