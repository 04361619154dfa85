#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

namespace test {

// A row of a table-driven test. Derive the case type from it and put the name first
// (`MyCase{"emptyList", ...}`); the name is what a failure prints and what ctest calls the test.
// The name converts into the case's first member on its own, so a table needs no braces around it.
struct NamedCase {
    NamedCase() = default;
    NamedCase(const char* n) : name(n) {}  // NOLINT: implicit on purpose, see above
    NamedCase(std::string n) : name(std::move(n)) {}  // NOLINT
    std::string name;
};

std::ostream& operator<<(std::ostream& os, const NamedCase& c);

// Turns a case's printed form into a test name: words joined in lowerCamel form, letters and
// digits only ("a second level" -> "aSecondLevel", "-41" -> "minus41").
std::string testNameOf(const std::string& printed);

// The name generator for INSTANTIATE_TEST_SUITE_P: named cases by their name, plain values
// (numbers) by their printed value, after an optional prefix. Names never carry raw bytes, so
// they are the same from build to build.
struct CaseName {
    const char* prefix = "";
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return testNameOf(prefix + ::testing::PrintToString(info.param));
    }
};

}  // namespace test
