#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameError.h"

namespace tc {

// A level's sound table: the ids the level plays through the sound-effect manager, each backed
// by a sound class of the level's own art.
class LevelSoundTable {
public:
    struct Row {
        const char* id;
        const char* soundClass;
    };

    static constexpr const char* SECOND_INSTANCE = "Please use the static instance property.";

    virtual ~LevelSoundTable() = default;

    // Registers every id, in table order, with a sound of its class from the module that is
    // running; an id whose sound the art lacks is taken out rather than left pointing elsewhere.
    void initMusics();
    const std::vector<Row>& rows() const { return _rows; }

    // Plays exactly one of the ids, the k-th with k = trunc(random * n) + 1.
    static void playOneOf(const std::vector<const char*>& ids);

protected:
    explicit LevelSoundTable(std::vector<Row> rows) : _rows(std::move(rows)) {}

private:
    std::vector<Row> _rows;
};

// The single instance of a table class T, made on first use; constructing another throws.
template <class T>
class SingleSoundTable : public LevelSoundTable {
public:
    static T& instance() {
        if (!_instance) _instance.reset(new T());
        return *_instance;
    }
    static bool made() { return _instance != nullptr; }

protected:
    explicit SingleSoundTable(std::vector<Row> rows) : LevelSoundTable(std::move(rows)) {
        if (_instance) throw eng::GameError(SECOND_INSTANCE);
    }

private:
    static inline std::unique_ptr<T> _instance;
};

}  // namespace tc
