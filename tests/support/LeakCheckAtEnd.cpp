#include <gtest/gtest.h>

#include "engine/core/LeakCheck.h"

namespace {

// The sanitizer run's leak check, once the tests are over and before the process ends.
class LeakCheckAtEnd : public ::testing::Environment {
public:
    void TearDown() override { eng::checkLeaksNow(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new LeakCheckAtEnd);

}  // namespace
