// Every test in this binary runs with the loopback guard on and an
// application object, so sockets can deliver through the event loop.
#include "platform/net/LoopbackGuard.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

class NetEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        platform::SetLoopbackGuard(true);
        static int argc = 1;
        static char name[] = "platform_net_tests";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QCoreApplication> m_app;
};

[[maybe_unused]] const auto *registered = ::testing::AddGlobalTestEnvironment(new NetEnvironment);

} // namespace
