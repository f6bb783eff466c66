// Every test in this binary runs with the loopback guard on and an
// application object.
#include "tests/support/LoopbackEnvironment.h"

namespace {

[[maybe_unused]] const auto *registered = ::testing::AddGlobalTestEnvironment(new testsupport::LoopbackEnvironment);

} // namespace
