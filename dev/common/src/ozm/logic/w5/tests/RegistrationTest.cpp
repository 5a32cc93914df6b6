#include "world/LogicWorld.h"

#include "../core/ZoneTables.h"

#include <ozm_ai_w5/Init.h>

#include <iterator>
#include <vector>

namespace ai_logic_test {
namespace {

class W5RegistrationTest : public LogicWorld {};

ai::Ai::Creator Registered(const char* name)
{
    oxa::BasicString lowered;
    return ai::CreatorRegistry::LowerName(name, lowered) ? ai::CreatorRegistry::Instance().Find(lowered) : nullptr;
}

TEST_F(W5RegistrationTest, WorldRowsThenZonesInOrderAndTheBasesStayUnregistered)
{
    struct Zone {
        uint32_t zone;
        std::vector<const char*> names;
    };
    // The rows built so far, none world-wide (zone 0), then by zone.
    const Zone expected[] = {{0, {}}, {1, {}}, {2, {}}, {4, {}}, {9, {}}};
    const ai::ZoneList zones = ai::detail::W5Zones();
    ASSERT_EQ(std::size(expected), zones.size() + 1);
    for (size_t z = 0; z < std::size(expected); ++z) {
        const ai::CreatorTable rows = z == 0 ? ai::detail::W5WorldRows() : zones[z - 1].rows();
        if (z > 0) {
            EXPECT_EQ(expected[z].zone, zones[z - 1].zone);
        }
        ASSERT_EQ(expected[z].names.size(), rows.size()) << "zone " << expected[z].zone;
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_STREQ(expected[z].names[i], rows[i].name);
    }
    ai::CreatorRegistry::Instance().Clear();
    ai::InitAi_w5();
    ai::InitAi_w5();
    for (const Zone& zone : expected)
        for (const char* name : zone.names)
            EXPECT_NE(nullptr, Registered(name)) << name;
    // The lever base serves derived nodes only.
    for (const char* base : {"w5_elevator_lever"})
        EXPECT_EQ(nullptr, Registered(base)) << base;
}

} // namespace
} // namespace ai_logic_test
