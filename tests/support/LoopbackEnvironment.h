#pragma once
// For test programs whose tests use sockets and timers: every test runs with
// the loopback guard on (no traffic leaves this machine) and an application
// object, so sockets can deliver through the event loop. Register it once
// per program:
//   const auto *registered = ::testing::AddGlobalTestEnvironment(new testsupport::LoopbackEnvironment);
// The tests that use it link platform_net.

#include "platform/net/LoopbackGuard.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class LoopbackEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        platform::SetLoopbackGuard(true);
        static int argc = 1;
        static char name[] = "test";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QCoreApplication> m_app;
};

} // namespace testsupport
