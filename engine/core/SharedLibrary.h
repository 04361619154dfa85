#pragma once
#include <string>

namespace eng {

// A shared library opened at run time, for dependencies the program does not need at start
// (audio decoding, downloads): linking them would make every start load and relocate them and
// everything they pull in before the first frame.
class SharedLibrary {
public:
    // Opens the first of the names that loads; not loaded when none does.
    explicit SharedLibrary(std::initializer_list<const char*> names);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return _handle != nullptr; }
    // The symbol's address, or null when it or the library is missing.
    void* symbol(const char* name) const;
    // Looks up every member of a table of function pointers; false when any is missing.
    template <class F>
    bool bind(F& fn, const char* name) const {
        fn = reinterpret_cast<F>(symbol(name));
        return fn != nullptr;
    }

private:
    void* _handle = nullptr;
};

}  // namespace eng
