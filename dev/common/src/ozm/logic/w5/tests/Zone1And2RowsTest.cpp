/*
 * Compares the class tables of two zones of world w5 with lists written out by hand: the rows'
 * names, their order and the class each creator really makes. The tables come straight from the
 * Rows functions, while the creators are looked up after InitAi_w5 has run, so a row that is
 * listed but never registered fails too. The registry is cleared before that call, so that earlier
 * registrations cannot answer for it.
 */
#include "../core/ZoneTables.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/Registration.h>

#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w5/w5_z01.h>
#include <ozm_ai_w5/w5_z02.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

class Zone1And2RowsTest : public Bench {};

struct Row {
    const char* name;
    // Whether the object made is of the row's class.
    std::function<bool(ai::Ai&)> isOfClass;
};

template <class T>
Row RowOf(const char* name)
{
    // Casting a pointer gives null on a mismatch instead of throwing, so a wrong class shows as a
    // failed expectation. An object of a class derived from T passes as well.
    return {name, [](ai::Ai& made) { return dynamic_cast<T*>(&made) != nullptr; }};
}

// The two zones' rows in their registration order, each making an object of
// its class (node 110's gecko is node 160's), every one found in any case
// after the world's entry ran.
TEST_F(Zone1And2RowsTest, TheZonesRegisterTheirClassesInOrder)
{
    const std::vector<std::vector<Row>> zones = {
        {RowOf<ai::w5_z01_n010>("w5_z01_n010"), RowOf<ai::w5_z01_n020>("w5_z01_n020"),
         RowOf<ai::w5_z01_n040>("w5_z01_n040"), RowOf<ai::w5_z01_n050>("w5_z01_n050"),
         RowOf<ai::w5_z01_n050_libellule>("w5_z01_n050_libellule"), RowOf<ai::w5_z01_n110>("w5_z01_n110"),
         RowOf<ai::w5_z01_n130>("w5_z01_n130"), RowOf<ai::w5_z01_n140_piaf>("w5_z01_n140_piaf"),
         RowOf<ai::w5_z01_n140_manette>("w5_z01_n140_manette"), RowOf<ai::w5_z01_n160>("w5_z01_n160"),
         RowOf<ai::w5_z01_n190>("w5_z01_n190"), RowOf<ai::w5_z01_n200>("w5_z01_n200"),
         RowOf<ai::w5_z01_n290>("w5_z01_n290")},
        {RowOf<ai::w5_z02_n020>("w5_z02_n020"), RowOf<ai::w5_z02_n060>("w5_z02_n060"),
         RowOf<ai::w5_z02_n140>("w5_z02_n140"), RowOf<ai::w5_z02_n130>("w5_z02_n130"),
         RowOf<ai::w5_z02_n070>("w5_z02_n070")}};
    const ai::CreatorTable tables[] = {ai::detail::Rows_w5_z01(), ai::detail::Rows_w5_z02()};
    ai::CreatorRegistry::Instance().Clear();
    ai::InitAi_w5();
    for (size_t z = 0; z < zones.size(); ++z) {
        // Asserted, because the loop below indexes both lists with the same i and a shorter table
        // would be read past its end.
        ASSERT_EQ(zones[z].size(), tables[z].size()) << "zone " << z + 1;
        for (size_t i = 0; i < zones[z].size(); ++i) {
            const Row& row = zones[z][i];
            EXPECT_EQ(std::string(row.name), tables[z][i].name) << "zone " << z + 1 << " row " << i;
            for (const std::string& asked : {std::string(row.name), Upper(row.name)}) {
                const ai::Ai::Creator creator = Registered(asked);
                ASSERT_NE(nullptr, creator) << asked;
                std::unique_ptr<ai::Ai> made(creator());
                ASSERT_NE(nullptr, made) << asked;
                EXPECT_TRUE(row.isOfClass(*made)) << asked;
                // The made objects all report the base's static type, so GetType cannot tell the
                // classes apart; the cast in isOfClass does that.
                EXPECT_EQ(ai::Ai::GetStaticType(), made->GetType()) << asked;
            }
        }
    }
    EXPECT_EQ(nullptr, Registered("w5_elevator_lever")) << "the lever base is no node's class";
}

} // namespace
} // namespace ai_bench
