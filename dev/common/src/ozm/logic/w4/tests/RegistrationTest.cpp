/*
 * Checks which logic classes worlds 3, 4 and 5 register, against row lists written out by hand
 * here. CheckWorld does the common work: it empties the registry that the whole program shares,
 * runs the world's entry, and compares the world's tables with the list row by row, looking each
 * name up as it goes. The last two tests go further: one lets a context line create a class from a
 * name in another case, the other registers all six worlds together. Because the registry outlives
 * a test, a check that a name is absent needs the clearing first.
 */
#include "../core/ZoneTables.h"
#include "../../w3/core/ZoneTables.h"
#include "../../w5/core/ZoneTables.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/Registration.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/AiFire.h>
#include <ozm_ai_w4/w4_live_action.h>
#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w6/Init.h>

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

class WorldRegistrationTest : public Bench {};

// One world's rows as built so far: world-wide first (zone 0), then by zone.
struct ExpectedZone {
    // For the world-wide entry this 0 serves in failure messages and is not compared with a table.
    uint32_t zone;
    // Order counts: row i of the table must carry name i.
    std::vector<const char*> names;
};

// The world's tables hold exactly these rows in this order, and after its
// entry each is registered and found in any case.
void CheckWorld(const std::vector<ExpectedZone>& expected, ai::CreatorTable worldRows, ai::ZoneList zones,
                void (*entry)())
{
    // The extra one is the world-wide entry, so world 5 gives 5 entries for 4 zones. A mismatch
    // has to stop here, since the loop indexes zones by the expected size; it leaves this
    // function, but the calling test still runs its later lines.
    ASSERT_EQ(expected.size(), zones.size() + 1);
    // Rows left by an earlier test could otherwise satisfy the lookups below.
    ai::CreatorRegistry::Instance().Clear();
    entry();
    // A second run registers the same creators again and changes nothing.
    entry();
    for (size_t z = 0; z < expected.size(); ++z) {
        // Position and zone number differ: in world 3 the last entry has index 7 and reads
        // zones[6], whose zone must be 12.
        const ai::CreatorTable rows = z == 0 ? worldRows : zones[z - 1].rows();
        if (z > 0) {
            EXPECT_EQ(expected[z].zone, zones[z - 1].zone);
        }
        // Fatal as well, because names[i] below runs to the table's size.
        ASSERT_EQ(expected[z].names.size(), rows.size()) << "zone " << expected[z].zone;
        for (size_t i = 0; i < rows.size(); ++i) {
            // Compares the characters; equal names may be separate literals at different
            // addresses.
            EXPECT_STREQ(expected[z].names[i], rows[i].name);
            // The creator itself is compared, so a name registered with another class's creator
            // fails too.
            for (const std::string& asked : {std::string(rows[i].name), Upper(rows[i].name)})
                EXPECT_EQ(rows[i].create, Registered(asked)) << asked;
        }
    }
}

TEST_F(WorldRegistrationTest, World3RegistersItsWorldRowsThenZones1To6And12)
{
    // Zones 7 to 11 have no entry, so a table that held one, even with no rows, would fail the
    // size check.
    CheckWorld({{0,
                 {"w3_rockship", "w3_tutorial_device", "w3_debug", "w3_ascenseur", "w3_ascenseur_static",
                  "w3_circuit_book_open", "check_w3_zip"}},
                {1,
                 {"w3_z01_n080", "w3_z01_n100", "w3_z01_n110", "w3_z01_n190", "w3_z01_n200", "w3_z01_n251",
                  "w3_z01_n252", "w3_z01_n271", "w3_z01_n122"}},
                {2,
                 {"w3_z02_n020", "w3_z02_n060", "w3_z02_n070", "w3_z02_n101", "w3_z02_n104", "w3_z02_n201",
                  "w3_z02_n202", "w3_z02_n210", "w3_z02_n230", "w3_z02_n500", "w3_z02_tutor_state"}},
                {3, {"w3_z03_n050", "w3_z03_n053"}},
                {4,
                 {"w3_z04_n010", "w3_z04_n100", "w3_z04_n110", "w3_z04_n120", "w3_z04_n130", "w3_z04_n140",
                  "w3_z04_n150", "w3_z04_n160", "w3_z04_n170", "w3_z04_n180", "w3_z04_n190", "w3_z04_n200",
                  "w3_z04_n210"}},
                {5,
                 {"w3_z05_n020", "w3_z05_n030", "w3_z05_n050", "w3_z05_n070", "w3_z05_n080", "w3_vantrel_lights",
                  "w3_vt_music_instrument", "w3_vt_locks", "w3_vt_manager", "w3_vt_utils", "w3_vt_figurines",
                  "w3_vt_subnodes"}},
                {6,
                 {"w3_z06_n020", "w3_z06_n030", "w3_z06_n040", "w3_z06_n050", "w3_z06_n060", "w3_z06_n070",
                  "w3_z06_n071", "w3_z06_n080", "w3_z06_n090", "w3_z06_n091"}},
                {12, {"w3_z12_n010"}}},
               ai::detail::W3WorldRows(), ai::detail::W3Zones(), &ai::InitAi_w3);
    // The bases serve derived nodes only.
    for (const char* base : {"w3_vantrel", "w3_LC_base", "w3_LC_RC_base"})
        EXPECT_EQ(nullptr, Registered(base)) << base;
}

TEST_F(WorldRegistrationTest, World4RegistersItsWorldRowsThenZones1To6)
{
    CheckWorld({{0, {"w4_irrigation", "w4_irrigation_roue", "w4_irrigation_chariot", "w4_live_action", "w4_ring_bell", "AiFire", "w4_zip_check"}},
                {1, {"w4_z01_n010", "w4_z01_n050", "w4_z01_n060", "w4_z01_n070", "w4_z01_irri3snd"}},
                {2, {"w4_z02_n010", "w4_z02_n110", "w4_z02_n160", "w4_z02_n190", "w4_z02_n200", "w4_z02_n201",
                     "w4_z02_n210", "w4_z02_n220", "w4_z02_n241", "w4_z02_n290", "w4_z02_n300", "w4_z02_small_flowers", "w4_z02_big_flowers"}},
                {3, {"w4_z03_n010", "w4_z03_n020", "w4_z03_n021", "w4_z03_n050", "w4_z03_n090", "w4_z03_bell",
                     "w4_z03_temple"}},
                {4, {"w4_z04_n020", "w4_z04_n050", "w4_z04_n090", "w4_z04_n200", "w4_z04_n230", "w4_z04_n250",
                     "w4_z04_mouth"}},
                {5, {"w4_z05_n030", "w4_z05_n040", "w4_z05_n050", "w4_z05_n060", "w4_z05_n120", "w4_z05_n121",
                     "w4_z05_n130", "w4_z05_stenope", "w4_z05_horn"}},
                {6, {"w4_z06_n010", "w4_z06_n020", "w4_z06_n030", "w4_z06_n060", "w4_z06_n061", "w4_z06_n070",
                     "w4_z06_n080", "w4_z06_n110", "w4_z06_n140", "w4_z06_n160", "w4_z06_n161", "w4_z06_n200",
                     "w4_z06_n210", "w4_z06_n220", "w4_z06_n230", "w4_z06_n240", "w4_z06_n250", "w4_z06_n260",
                     "w4_z06_n290", "w4_z06_n330", "w4_dreamworld_final_part_a", "w4_final_puzzle"}}},
               ai::detail::W4WorldRows(), ai::detail::W4Zones(), &ai::InitAi_w4);
    // Neither the row's own spelling nor all capitals, the two forms CheckWorld asks for, so the
    // lookup must really ignore case.
    EXPECT_EQ(&ai::AiFire::Create, Registered("aIfIrE"));
}

TEST_F(WorldRegistrationTest, World5RegistersZones1249AndNothingWorldWide)
{
    // The empty first list demands that the world-wide table has no rows at all. The zone numbers
    // jump, so index 3 must be zone 4 and index 4 zone 9.
    CheckWorld({{0, {}},
                {1,
                 {"w5_z01_n010", "w5_z01_n020", "w5_z01_n040", "w5_z01_n050", "w5_z01_n050_libellule",
                  "w5_z01_n110", "w5_z01_n130", "w5_z01_n140_piaf", "w5_z01_n140_manette", "w5_z01_n160",
                  "w5_z01_n190", "w5_z01_n200", "w5_z01_n290"}},
                {2, {"w5_z02_n020", "w5_z02_n060", "w5_z02_n140", "w5_z02_n130", "w5_z02_n070"}},
                {4,
                 {"w5_z04_n040", "w5_z04_n050", "w5_z04_n090", "w5_z04_n100", "w5_z04_n110", "w5_z04_n130",
                  "w5_z04_n140", "w5_z04_incub"}},
                {9, {"w5_z09_n010", "w5_z09_n020", "w5_z09_n030", "w5_z09_n040", "w5_z09_n050", "w5_z09_n060",
                     "w5_z09_n070"}}},
               ai::detail::W5WorldRows(), ai::detail::W5Zones(), &ai::InitAi_w5);
    // Asked after CheckWorld has cleared the registry and filled it from world 5, so no other
    // world's rows can answer.
    EXPECT_EQ(nullptr, Registered("w5_elevator_lever")) << "the lever base serves derived nodes only";
}

TEST_F(WorldRegistrationTest, AContextLineInAnyCaseCreatesTheClass)
{
    MakeStandardGlobal(*this, "w4_z02_n020");
    ai::InitAi_w4();
    Describe(ContextTable("global").Add("state.live_action_main_age.ilvanne_dead", "variable", {{"type", "bool"}}));
    // The class is written W4_Live_Action here while its row says w4_live_action, so the scene
    // exists only if creation goes through the lookup that ignores case.
    ContextTable node("w4_z02_n030");
    node.Add("seen", "variable", {{"type", "bool"}})
        .Add("scene", "ai", {{"class", "W4_Live_Action"}, {"init", "m_firstTimeInNodeVariable(string, w4_z02_n030.seen)\n"}});
    Describe(node);
    Enter("w4_z02_n030");
    // Logic is asked for the concrete type, so this covers the object made from the context line
    // and not just the registry entry.
    EXPECT_NO_THROW(Logic<ai::w4_live_action>("w4_z02_n030.scene"));
}

// Every world's logic in one program: the zone registrations carry their
// world in their names, and each entry registers what it holds.
TEST_F(WorldRegistrationTest, EveryWorldLinksAndRegistersInOneProgram)
{
    // From here the registry holds what the calls below put in, so the null check at the end means
    // something.
    ai::CreatorRegistry::Instance().Clear();
    for (void (*entry)() : {&ai::InitAi_w1, &ai::InitAi_w2, &ai::InitAi_w3, &ai::InitAi_w4, &ai::InitAi_w5,
                            &ai::InitAi_w6})
        entry();
    // These are the first and last zones of worlds 3, 4 and 5. Naming the functions makes the
    // linker resolve each of them, so two worlds sharing a zone function's name would show up when
    // the program is built.
    for (void (*zone)() : {&ai::RegisterZone_w3_z01, &ai::RegisterZone_w3_z12, &ai::RegisterZone_w4_z01,
                           &ai::RegisterZone_w4_z06, &ai::RegisterZone_w5_z01, &ai::RegisterZone_w5_z09})
        zone();
    // One sample each from worlds 1, 4 and 6; the full lists of worlds 3 to 5 are checked above.
    EXPECT_NE(nullptr, Registered("w1_z01_n040"));
    EXPECT_NE(nullptr, Registered("w4_z02_n010"));
    EXPECT_NE(nullptr, Registered("w6_z01_n021"));
    EXPECT_EQ(nullptr, Registered("w5_elevator_lever"));
}

} // namespace
} // namespace ai_bench
