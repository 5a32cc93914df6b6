#include "../core/Sections.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/Registration.h>

#include <ozm_ai_w2/Init.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using ai_bench::Registered;

class W2RegistrationTest : public ai_bench::Bench {};

using Section = ai_bench::ExpectedSection;

// Every class of the world in registration order, section by section: the
// world-wide classes, then zones 1 to 7 and 12.
const Section kOrder[] = {
    {0, {"w2_instrument_music", "w2_joyride", "w2_telescope", "w2_poison"}},
    {1,
     {"w2_z01_n010", "w2_z01_n030", "w2_z01_n040", "w2_z01_n050", "w2_z01_n070", "w2_z01_n080", "w2_z01_n090",
      "w2_z01_n100", "w2_z01_n140", "w2_z01_n150", "w2_z01_n160", "w2_z01_n170", "w2_z01_n190", "w2_z01_flyscav",
      "w2_z01_tangage"}},
    {2,
     {"w2_z02_n010", "w2_z02_n012", "w2_z02_n020", "w2_z02_n070", "w2_z02_n100", "w2_z02_n190", "w2_z02_n230",
      "w2_z02_breaking_wall", "w2_z02_electricsnd"}},
    {3, {"w2_z03_n030", "w2_z03_n050", "w2_z03_n070", "w2_z03_n071", "w2_z03_n072", "w2_z03_n073", "w2_z03_n020_070_072"}},
    {4, {"w2_z04_n010", "w2_z04_n030", "w2_z04_n080", "w2_z04_n060", "w2_z04_n070", "herbivore_click"}},
    {5,
     {"w2_z05_n040", "w2_z05_n060", "w2_z05_n080", "w2_z05_n08x", "w2_z05_n090", "w2_z05_n110", "w2_z05_n130",
      "w2_z05_n140", "w2_z05_n150", "w2_z05_n160", "w2_z05_n170", "w2_z05_n171"}},
    {6,
     {"w2_z06_n010", "w2_z06_n020", "w2_z06_n040", "w2_z06_n050", "w2_z06_n060", "w2_z06_n090", "w2_z06_n120",
      "w2_z06_n140", "w2_z06_n150", "w2_z06_n170", "w2_z06_n180"}},
    {7, {"w2_z07_n010", "w2_z07_n020", "w2_z07_n021", "w2_z07_n060"}},
    {12,
     {"w2_z12_n100", "w2_z12_n120", "w2_z12_n130", "w2_z12_n140", "w2_z12_n150", "w2_z12_n151", "w2_z12_n190",
      "w2_z12_n200", "w2_z12_n210", "w2_z12_timer"}},
};

// The table grows class by class: each section's rows must keep the world's
// order (so a later row never replaces an earlier one), each resolves in any
// case to its creator, which makes an object, and every class not in the
// table yet resolves to nothing.
TEST_F(W2RegistrationTest, SectionsRegisterInTheWorldsOrderEachRowInAnyCase)
{
    size_t all = 0;
    for (const Section& section : kOrder)
        all += section.names.size();
    ASSERT_EQ(78u, all);
    ASSERT_EQ(std::size(kOrder), ai::detail::W2SectionCount());
    ai::CreatorRegistry::Instance().Clear();
    ai::InitAi_w2();
    std::set<std::string> tabled;
    for (size_t s = 0; s < std::size(kOrder); ++s) {
        const ai::detail::W2Section& section = ai::detail::W2Sections()[s];
        ASSERT_EQ(kOrder[s].zone, section.zone);
        ASSERT_NO_FATAL_FAILURE(ai_bench::ExpectRowsInOrder(kOrder[s], section.rows, tabled));
    }
    ai_bench::ExpectUntabledUnregistered(kOrder, tabled);
    // Another world's class is none of this plug-in's.
    EXPECT_EQ(nullptr, Registered("w1_z01_n040"));
}

} // namespace
