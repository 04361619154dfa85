#include "engine/assets/ArtCheck.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ClassSpace.h"

namespace eng {

namespace {

// Registers a stand-in for every code class the library names but nobody registered: a clip for
// clip symbols and documents, a sprite for containers.
void assumeClasses(const PackPtr& pack, ClassRegistry& stubs, const ClassSpace* parent, std::vector<std::string>& assumed) {
    // A missing library.json is left for ArtLibrary::load, which throws with the pack's name. The
    // parse below likewise does not throw on bad JSON; it yields a value that is not an object.
    if (!pack->has("library.json")) return;
    auto bytes = pack->read("library.json");
    auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!j.is_object()) return;
    auto known = [&](const std::string& name) { return (parent && parent->hasClass(name)) || stubs.has(name); };
    auto stub = [&](const std::string& name, bool clip) {
        if (name.empty() || known(name)) return;
        ClassRegistry::Entry e;
        e.name = name;
        if (clip) e.make = [] { return std::static_pointer_cast<DisplayObject>(std::make_shared<TimelineClip>()); };
        else e.make = [] { return std::static_pointer_cast<DisplayObject>(std::make_shared<Sprite>()); };
        e.isContainer = true;
        e.isClip = clip;
        stubs.add(std::move(e));
        assumed.push_back(name);
    };
    const auto symbols = j.value("symbols", nlohmann::json::object());
    if (symbols.is_object())
        for (auto it = symbols.begin(); it != symbols.end(); ++it) {
            if (!it->is_object() || !it->contains("class") || !(*it)["class"].is_string()) continue;
            // A symbol without a kind counts as a clip.
            stub((*it)["class"].get<std::string>(), it->value("kind", std::string("clip")) != "container");
        }
    if (j.contains("document") && j["document"].is_string()) {
        std::string doc = j["document"].get<std::string>();
        if (!(symbols.is_object() && symbols.contains(doc))) stub(doc, true);
    }
}

}  // namespace

ArtCheck::Result ArtCheck::check(const std::string& packPath, const std::string& mainPackPath) {
    Result r;
    static int run = 0;
    std::string tag = "artcheck#" + std::to_string(++run);
    try {
        ClassSpacePtr parent;
        std::vector<std::string> ignored;
        if (!mainPackPath.empty()) {
            PackPtr mainPack = Pack::open(mainPackPath);
            ClassRegistry& mainStubs = ClassRegistry::forModule(tag + ":main");
            assumeClasses(mainPack, mainStubs, nullptr, ignored);
            parent = std::make_shared<ClassSpace>(nullptr, &mainStubs, ArtLibrary::load(mainPack, nullptr, &mainStubs));
        }
        PackPtr pack = Pack::open(packPath);
        ClassRegistry& stubs = ClassRegistry::forModule(tag);
        assumeClasses(pack, stubs, parent.get(), r.assumedClasses);
        auto lib = ArtLibrary::load(pack, parent.get(), &stubs);
        // Make every symbol once: what the loader accepts must also build.
        ClassSpace space(parent, &stubs, lib);
        for (const auto& name : lib->symbolNames()) space.create(name);
        // Filled in only after every symbol is built; on failure ok stays false and the count 0,
        // though assumedClasses may already hold names.
        r.moduleId = lib->moduleId();
        r.symbols = int(lib->symbolNames().size());
        r.ok = true;
    } catch (const std::exception& e) {
        r.error = e.what();
    }
    return r;
}

}  // namespace eng
