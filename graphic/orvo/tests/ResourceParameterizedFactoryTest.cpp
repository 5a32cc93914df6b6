/*
 * Checks a static registry of creators with two stubs that count their calls and return null, so a
 * counter rather than a result tells which creator ran. The fixture brackets every test with Init
 * and Shutdown because the registry belongs to the class, not to an object. Listings are flattened
 * to group/name strings and compared in order.
 */
#include <orvo/ResourceParameterizedFactory.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Factory = orvo::ResourceParameterizedFactory;

int g_firstCalls = 0;
int g_secondCalls = 0;
orvo::ResourceParameterized* CreateFirst()
{
    ++g_firstCalls;
    return nullptr;
}
orvo::ResourceParameterized* CreateSecond()
{
    ++g_secondCalls;
    return nullptr;
}

class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override { Factory::Init(); }
    void TearDown() override { Factory::Shutdown(); }

    // Names are copied into strings before the listing is destroyed, and a null group name becomes
    // "-". Destroying also nulls the caller's pointer.
    static std::vector<std::string> Listing(uint32_t category)
    {
        Factory::InfoVector* listing = Factory::CreateVectorOfResourceInfo(category);
        std::vector<std::string> keys;
        for (const Factory::Info& info : *listing)
            keys.push_back(std::string(info.m_groupName ? info.m_groupName : "-") + "/" + info.m_name);
        Factory::DestroyVectorOfResourceInfo(listing);
        EXPECT_EQ(listing, nullptr);
        return keys;
    }
};

TEST_F(FactoryTest, RegistrationOverwritesAndUnregistrationRemoves)
{
    g_firstCalls = g_secondCalls = 0;
    Factory::Register(10, "ten", &CreateFirst, true, 0);
    Factory::Register(10, "ten again", &CreateSecond, true, 0);
    EXPECT_TRUE(Factory::IsRegistered(10));
    Factory::Create(10);
    EXPECT_EQ(g_firstCalls, 0);
    EXPECT_EQ(g_secondCalls, 1);
    EXPECT_EQ(Listing(0), std::vector<std::string>{"-/ten again"});

    Factory::Unregister(10);
    EXPECT_FALSE(Factory::IsRegistered(10));
    EXPECT_EQ(Factory::Create(10), nullptr);
    // The stub returns null as well, so the unchanged counter is what shows that Create did not
    // reach it.
    EXPECT_EQ(g_secondCalls, 1);

    // Unregistering an unknown id is an error that changes nothing.
    Factory::Register(11, "eleven", &CreateFirst, true, 0);
    EXPECT_THROW(Factory::Unregister(10), std::out_of_range);
    EXPECT_TRUE(Factory::IsRegistered(11));
}

TEST_F(FactoryTest, ListingFiltersByCategoryAndFlagAndSortsDescendingWithoutCase)
{
    Factory::Register(1, "early", &CreateFirst, true, 1); // before any group name
    Factory::SetGroupName("B");
    Factory::Register(2, "x", &CreateFirst, true, 1);
    Factory::SetGroupName("a");
    Factory::Register(3, "y", &CreateFirst, true, 1);
    Factory::Register(4, "x", &CreateFirst, true, 1);
    Factory::Register(5, "zz hidden", &CreateFirst, false, 1);
    Factory::Register(6, "zz light", &CreateFirst, true, 2);

    // A null group comes first. Ignoring case, B sorts above a; by character code a (97) would
    // beat B (66). Within group a, y precedes x.
    const std::vector<std::string> expected{"-/early", "B/x", "a/y", "a/x"};
    EXPECT_EQ(Listing(1), expected);
    EXPECT_EQ(Listing(2), std::vector<std::string>{"a/zz light"}); // the group name stays set
    EXPECT_TRUE(Listing(7).empty());

    Factory::InfoVector* none = nullptr;
    Factory::DestroyVectorOfResourceInfo(none);
    EXPECT_EQ(none, nullptr);
}

} // namespace
