#include "../core/ZoneTables.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/Registration.h>

#include <ozm_ai_w3/Init.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using ai_bench::Registered;

class W3RegistrationTest : public ai_bench::Bench {};

using Section = ai_bench::ExpectedSection;

// Every class of the world in registration order: the world-wide classes
// (zone 0 here), then zones 1 to 6 and 12.
const Section kOrder[] = {
    {0,
     {"w3_rockship", "w3_tutorial_device", "w3_debug", "w3_ascenseur", "w3_ascenseur_static", "w3_circuit_book_open",
      "check_w3_zip"}},
    {1,
     {"w3_z01_n080", "w3_z01_n100", "w3_z01_n110", "w3_z01_n190", "w3_z01_n200", "w3_z01_n251", "w3_z01_n252",
      "w3_z01_n271", "w3_z01_n122"}},
    {2,
     {"w3_z02_n020", "w3_z02_n060", "w3_z02_n070", "w3_z02_n101", "w3_z02_n104", "w3_z02_n201", "w3_z02_n202",
      "w3_z02_n210", "w3_z02_n230", "w3_z02_n500", "w3_z02_tutor_state"}},
    {3, {"w3_z03_n050", "w3_z03_n053"}},
    {4,
     {"w3_z04_n010", "w3_z04_n100", "w3_z04_n110", "w3_z04_n120", "w3_z04_n130", "w3_z04_n140", "w3_z04_n150",
      "w3_z04_n160", "w3_z04_n170", "w3_z04_n180", "w3_z04_n190", "w3_z04_n200", "w3_z04_n210"}},
    {5,
     {"w3_z05_n020", "w3_z05_n030", "w3_z05_n050", "w3_z05_n070", "w3_z05_n080", "w3_vantrel_lights",
      "w3_vt_music_instrument", "w3_vt_locks", "w3_vt_manager", "w3_vt_utils", "w3_vt_figurines", "w3_vt_subnodes"}},
    {6,
     {"w3_z06_n020", "w3_z06_n030", "w3_z06_n040", "w3_z06_n050", "w3_z06_n060", "w3_z06_n070", "w3_z06_n071",
      "w3_z06_n080", "w3_z06_n090", "w3_z06_n091"}},
    {12, {"w3_z12_n010"}},
};

// The tables grow class by class: each keeps the world's order, each row
// resolves in any case to its creator, which makes an object, and every
// class not in a table yet, and every base, resolves to nothing.
TEST_F(W3RegistrationTest, ZonesRegisterInTheWorldsOrderEachRowInAnyCase)
{
    size_t all = 0;
    for (const Section& section : kOrder)
        all += section.names.size();
    ASSERT_EQ(65u, all);
    ai::CreatorRegistry::Instance().Clear();
    ai::InitAi_w3();
    std::vector<std::pair<uint32_t, ai::CreatorTable>> tables = {{0, ai::detail::W3WorldRows()}};
    for (const ai::ZoneRegistration& zone : ai::detail::W3Zones())
        tables.emplace_back(zone.zone, zone.rows());
    ASSERT_EQ(std::size(kOrder), tables.size());
    std::set<std::string> tabled;
    for (size_t s = 0; s < tables.size(); ++s) {
        ASSERT_EQ(kOrder[s].zone, tables[s].first);
        ASSERT_NO_FATAL_FAILURE(ai_bench::ExpectRowsInOrder(kOrder[s], tables[s].second, tabled));
    }
    ai_bench::ExpectUntabledUnregistered(kOrder, tabled);
    for (const char* base : {"w3_vantrel", "w3_LC_base", "w3_LC_RC_base"})
        EXPECT_EQ(nullptr, Registered(base)) << base;
}

} // namespace
