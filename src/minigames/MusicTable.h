#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameError.h"

namespace tc {

// A mini-game's sound table: the sound ids it registers with the sound-effect manager, in order,
// each taken from the sound of the same name in the module that is running.
class MusicTable {
public:
    virtual ~MusicTable() = default;

    void initMusics();
    const std::vector<std::string>& ids() const { return _ids; }

protected:
    explicit MusicTable(std::vector<std::string> ids) : _ids(std::move(ids)) {}

private:
    std::vector<std::string> _ids;
};

// The one table of class T, made by instance(); making a second one throws.
template <class T>
class SingleMusicTable : public MusicTable {
public:
    static constexpr const char* SECOND_INSTANCE = "Please use the static instance property.";

    static T& instance() {
        if (!_instance) _owned = std::make_unique<T>();
        // Cast here, once the table is whole: inside the base constructor it is not a T yet.
        return static_cast<T&>(*_instance);
    }

protected:
    explicit SingleMusicTable(std::vector<std::string> ids) : MusicTable(std::move(ids)) {
        if (_instance) throw eng::GameError(SECOND_INSTANCE);
        _instance = this;
    }
    ~SingleMusicTable() override {
        if (_instance == this) _instance = nullptr;
    }

private:
    static inline SingleMusicTable* _instance = nullptr;
    static inline std::unique_ptr<T> _owned;
};

}  // namespace tc
