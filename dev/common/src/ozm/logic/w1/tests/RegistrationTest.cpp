/*
 * Checks the plug-in's zone tables against a written list, and then checks that registration makes
 * each listed class available by name. The list fixes the order of zones and of rows within a
 * zone, so adding, removing or moving a row means changing it here too. InitAi_w1 fills the shared
 * registry, after which each name is looked up, matched with its row's creator and used to build
 * an object.
 */
#include "world/LogicWorld.h"

#include "../core/ZoneTables.h"

#include <ozm_ai_testbench/Registration.h>
#include <ozm_ai_w1/Init.h>

#include <cctype>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai_bench::Registered;
using ai_bench::Upper;

// Adds nothing to its base; it gives the tests a suite name of their own.
class W1RegistrationTest : public LogicWorld {};

TEST_F(W1RegistrationTest, ZonesRegisterInOrderEachRowInAnyCase)
{
    // One expected zone: its number and its class names in registration order.
    struct Zone {
        uint32_t zone;
        std::vector<const char*> names;
    };
    // The zones' rows built so far, in registration order.
    const Zone zones[] = {{1,
                           {
                               "w1_z01_n020",
                               "w1_z01_n021",
                               "w1_z01_n040",
                               "w1_z01_n140",
                               "w1_z01_n190",
                               "w1_z01_n200",
                               "w1_z01_n210",
                               "w1_z01_n230",
                               "w1_z01_n250",
                               "w1_z01_n270",
                               "w1_z01_n290",
                               "w1_z01_drowsy",
                           }},
                          {2,
                           {
                               "w1_z02_n010",
                               "w1_z02_n030",
                               "w1_z02_n041",
                               "w1_z02_n060",
                               "w1_z02_n120",
                               "w1_z02_n150",
                               "w1_z02_n160",
                               "w1_z02_n170",
                           }},
                          {3,
                           {
                               "w1_z03_n010",
                               "w1_z03_n050",
                               "w1_z03_n060",
                               "w1_z03_n090",
                               "w1_z03_oil_lamp_effect",
                               "w1_z03_lampe_livre",
                           }},
                          {4,
                           {
                               "w1_z04_n110",
                               "w1_z04_n110a",
                               "w1_z04_n112",
                               "w1_z04_n120",
                               "w1_z04_n130",
                               "w1_z04_n131",
                           }},
                          {5,
                           {
                               "w1_z05_n020",
                               "w1_z05_n040",
                               "w1_z05_n050",
                               "w1_z05_n052",
                               "w1_z05_n060",
                               "w1_z05_oven",
                           }},
                          {6, {"w1_z06_n010", "w1_z06_n020", "w1_z06_n040", "w1_z06_n050"}},
                          {7, {"w1_z07_n020", "w1_z07_n030", "w1_z07_n040"}},
                          {9,
                           {"w1_z09_n010", "w1_z09_n020", "w1_z09_n021", "w1_z09_n030", "w1_z09_n040", "w1_z09_n041",
                            "w1_z09_n050", "w1_z09_n060", "w1_z09_n061", "w1_z09_n062", "w1_z09_n063", "w1_z09_n070",
                            "w1_z09_plants"}}};
    // Stops the test on a different count, since the loop below indexes both lists with the same
    // z.
    ASSERT_EQ(std::size(zones), ai::detail::W1ZoneCount());
    // Without this, a creator left over from earlier could satisfy the lookups even if InitAi_w1
    // had not registered it.
    ai::CreatorRegistry::Instance().Clear();
    ai::InitAi_w1();
    for (size_t z = 0; z < std::size(zones); ++z) {
        const ai::detail::W1Zone& zone = ai::detail::W1Zones()[z];
        // The number is compared separately because it is not the index + 1 throughout: zone 8 has
        // no entry, so index 7 holds zone 9.
        EXPECT_EQ(zones[z].zone, zone.zone);
        // Has to stop the test as well, because the row loop runs to the table's size and would
        // read past the end of a shorter list of names.
        ASSERT_EQ(zones[z].names.size(), zone.rows.size()) << "zone " << zone.zone;
        for (size_t i = 0; i < zone.rows.size(); ++i) {
            // Compares the text of the names, not the addresses of the two strings.
            EXPECT_STREQ(zones[z].names[i], zone.rows[i].name);
            // Asks for each name as written and in capitals, such as w1_z01_n020 and W1_Z01_N020;
            // both have to lead to the same creator.
            for (const std::string& asked : {std::string(zones[z].names[i]), Upper(zones[z].names[i])}) {
                const ai::Ai::Creator creator = Registered(asked);
                ASSERT_EQ(zone.rows[i].create, creator) << asked;
                // The creator returns a raw pointer which the caller owns. The unique_ptr destroys
                // the object at the end of each pass, so the classes must allow being built and
                // destroyed without a node.
                std::unique_ptr<ai::Ai> made(creator());
                EXPECT_NE(nullptr, made) << asked;
            }
        }
    }
    // Another world's class is none of this plug-in's.
    EXPECT_EQ(nullptr, Registered("w6_z01_n021"));
}

} // namespace
} // namespace ai_logic_test
