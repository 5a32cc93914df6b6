#include "../core/ZoneTables.h"

#include <ozm_ai_testbench/Bench.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/AiFire.h>
#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w6/Init.h>

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

ai::Ai::Creator Registered(const std::string& name)
{
    oxa::BasicString lowered;
    return ai::CreatorRegistry::LowerName(name.c_str(), lowered) ? ai::CreatorRegistry::Instance().Find(lowered)
                                                                  : nullptr;
}

class W4RegistrationTest : public Bench {};

TEST_F(W4RegistrationTest, WorldRowsThenZonesInOrderEachFoundInAnyCase)
{
    struct Zone {
        uint32_t zone;
        std::vector<const char*> names;
    };
    // The rows built so far: world-wide first (zone 0), then by zone.
    const Zone expected[] = {
        {0, {"w4_live_action", "w4_ring_bell", "AiFire", "w4_zip_check"}},
        {1, {}},
        {2, {"w4_z02_n010", "w4_z02_small_flowers", "w4_z02_big_flowers"}},
        {3, {}},
        {4, {}},
        {5, {}},
        {6, {}},
    };
    const ai::ZoneList zones = ai::detail::W4Zones();
    ASSERT_EQ(std::size(expected), zones.size() + 1);
    ai::CreatorRegistry::Instance().Clear();
    ai::InitAi_w4();
    for (size_t z = 0; z < std::size(expected); ++z) {
        const ai::CreatorTable rows = z == 0 ? ai::detail::W4WorldRows() : zones[z - 1].rows();
        if (z > 0) {
            EXPECT_EQ(expected[z].zone, zones[z - 1].zone);
        }
        ASSERT_EQ(expected[z].names.size(), rows.size()) << "zone " << expected[z].zone;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_STREQ(expected[z].names[i], rows[i].name);
            for (const std::string& asked : {std::string(rows[i].name), Upper(rows[i].name)})
                EXPECT_EQ(rows[i].create, Registered(asked)) << asked;
        }
    }
    EXPECT_EQ(&ai::AiFire::Create, Registered("aIfIrE"));
}

// Every world's logic in one program: the zone registrations carry their
// world in their names, and each entry registers what it holds.
TEST_F(W4RegistrationTest, EveryWorldLinksAndRegistersInOneProgram)
{
    ai::CreatorRegistry::Instance().Clear();
    for (void (*entry)() : {&ai::InitAi_w1, &ai::InitAi_w2, &ai::InitAi_w3, &ai::InitAi_w4, &ai::InitAi_w5,
                            &ai::InitAi_w6})
        entry();
    for (void (*zone)() : {&ai::RegisterZone_w3_z01, &ai::RegisterZone_w3_z12, &ai::RegisterZone_w4_z01,
                           &ai::RegisterZone_w4_z06, &ai::RegisterZone_w5_z01, &ai::RegisterZone_w5_z09})
        zone();
    EXPECT_NE(nullptr, Registered("w1_z01_n040"));
    EXPECT_NE(nullptr, Registered("w4_z02_n010"));
    EXPECT_NE(nullptr, Registered("w6_z01_n021"));
    EXPECT_EQ(nullptr, Registered("w5_elevator_lever"));
}

} // namespace
} // namespace ai_bench
