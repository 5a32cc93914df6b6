/*
 * Tests two name-based registries: class descriptors, which register themselves for their
 * lifetime, and the factory, which maps names to creators. Both registries are shared by the whole
 * process, so each test uses its own names and leaves none behind.
 */
#include <base/ClassDescriptor.h>
#include <base/Exception.h>
#include <base/Factory.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The smallest concrete descriptor: it inherits the constructors that register the name and stubs
// out serialization.
class TestDescriptor : public oxa::ClassDescriptor {
public:
    using oxa::ClassDescriptor::ClassDescriptor;
    void SerializeInstance(oxa::Serializer&, void*&) override {}
};

TEST(ClassDescriptor, RegistersFindsAndUnregistersByName)
{
    EXPECT_EQ(oxa::ClassDescriptor::Find("TestClassA"), nullptr);
    {
        TestDescriptor descriptor("TestClassA");
        // A separate copy of the text has another address, so the lookup succeeds only if names
        // are compared by content.
        const std::string sameNameElsewhere = "TestClassA";
        EXPECT_EQ(oxa::ClassDescriptor::Find(sameNameElsewhere.c_str()), &descriptor);
        EXPECT_EQ(oxa::ClassDescriptor::Find("testclassa"), nullptr);
        EXPECT_STREQ(descriptor.GetClassName(), "TestClassA");
    }
    // The end of the inner scope destroyed the descriptor, which must have removed its name.
    EXPECT_EQ(oxa::ClassDescriptor::Find("TestClassA"), nullptr);
}

TEST(ClassDescriptor, SecondDescriptorOfOneNameIsRefused)
{
    TestDescriptor first("TestClassB");
    try {
        // The exception has to come from this constructor; reaching the next line fails the test.
        TestDescriptor second("TestClassB");
        FAIL() << "a second descriptor of one name must be refused";
    } catch (const oxa::Exception& error) {
        EXPECT_STREQ(error.GetReason(), "ClassDescriptor is already registered!");
    }
    // The refused attempt must leave the first registration in place.
    EXPECT_EQ(oxa::ClassDescriptor::Find("TestClassB"), &first);
}

TEST(ClassDescriptor, RegistryRefusesUnregisteringAnUnknownName)
{
    oxa::ClassDescriptorRegistry* registry = oxa::GetClassDescriptorRegistry();
    ASSERT_NE(registry, nullptr);
    TestDescriptor descriptor("TestClassC");
    const TestDescriptor copy(descriptor); // shares the name, not registered itself
    registry->Unregister(copy);            // removes the original's registration
    EXPECT_EQ(oxa::ClassDescriptor::Find("TestClassC"), nullptr);
    try {
        // The name is already gone, so a second removal must throw.
        registry->Unregister(copy);
        FAIL();
    } catch (const oxa::Exception& error) {
        EXPECT_STREQ(error.GetReason(), "ClassDescriptor isn't currently registered!");
    }
    // Destroying `descriptor` now finds nothing to unregister and must not throw.
}

struct Widget : oxa::Interface {
    explicit Widget(int kind = 0) : m_Kind(kind) {}
    int m_Kind;
};
// The kind tells the two classes apart: 2 here, 0 for a default Widget.
struct Gadget : Widget {
    Gadget() : Widget(2) {}
};

TEST(Factory, FirstCreatorStaysAndUnknownNamesCreateNothing)
{
    oxa::Factory* factory = oxa::Factory::GetSingletonInstance();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(oxa::Factory::GetSingletonInstanceFast(), factory);

    oxa::Creator<Widget> widgets;
    oxa::Creator<Gadget> gadgets;
    factory->Register("Thing", &widgets);
    factory->Register("Thing", &gadgets);

    std::unique_ptr<oxa::Interface> made(factory->Create("Thing"));
    ASSERT_NE(made, nullptr);
    // Kind 0 shows that the first creator made the object and the second Register did not replace
    // it.
    EXPECT_EQ(dynamic_cast<Widget&>(*made).m_Kind, 0);

    EXPECT_EQ(factory->Create("thing"), nullptr);
    // Removing a name that was never registered must pass without an exception.
    factory->Unregister("Absent");
    // The factory was given the addresses of local creators, so the name must go before they leave
    // scope.
    factory->Unregister("Thing");
    EXPECT_EQ(factory->Create("Thing"), nullptr);
}

} // namespace
