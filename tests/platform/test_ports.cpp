// A port left unregistered fails loudly, by name; an override in a test restores the wiring.
#include "platform/port.h"

#include <gtest/gtest.h>

namespace {

struct Greeting_Port {
    virtual ~Greeting_Port() = default;
    virtual QString Hello() = 0;
};

struct Named final : Greeting_Port {
    explicit Named(QString n) : name(std::move(n)) {}
    QString Hello() override { return name; }
    QString name;
};

}  // namespace

TEST(Ports, AnUnregisteredPortIsNamedAndItsUseThrows) {
    // Declared here, not at namespace scope: the program's own start-up check must not see it.
    static ports::Slot<Greeting_Port> greeting("greeting");
    EXPECT_TRUE(ports::Unregistered().contains(QStringLiteral("greeting")));
    try {
        ports::Check_All_Registered();
        ADD_FAILURE() << "the check passed with a port unregistered";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("greeting"), std::string::npos) << e.what();
    }
    EXPECT_THROW(greeting().Hello(), std::logic_error);

    Named program(QStringLiteral("program"));
    greeting.Register(program);
    EXPECT_FALSE(ports::Unregistered().contains(QStringLiteral("greeting")));
    EXPECT_NO_THROW(ports::Check_All_Registered());
    {
        Named recorder(QStringLiteral("recorder"));
        ports::Slot<Greeting_Port>::Override swap(greeting, recorder);
        EXPECT_EQ(greeting().Hello(), QStringLiteral("recorder"));
    }
    EXPECT_EQ(greeting().Hello(), QStringLiteral("program"));
}
