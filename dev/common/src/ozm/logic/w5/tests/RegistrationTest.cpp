/*
 * Holds the class tables of zones 4 and 9 against the shared registry. The expected names are
 * written out by hand, so adding, dropping or moving a class in a table needs the same change
 * here.
 */
#include "../core/ZoneTables.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/Registration.h>

#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w5/w5_z04.h>
#include <ozm_ai_w5/w5_z09.h>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace ai_bench {
namespace {

class ZoneRegistrationTest : public Bench {};

template <class T>
bool CreatesA(ai::Ai::Creator create)
{
    ai::Ai* const object = create();
    // The null test has to come first, since typeid on a null object throws. The types must be
    // equal: a class derived from T does not match.
    const bool matches = object != nullptr && typeid(*object) == typeid(T);
    delete object;
    return matches;
}

// Zones 4 and 9 hold their classes in the table's order, each found by its
// name in any case and creating its own class.
TEST_F(ZoneRegistrationTest, ZonesFourAndNineRegisterTheirClassesInOrder)
{
    ai::CreatorRegistry::Instance().Clear();
    ai::RegisterZone_w5_z04();
    ai::RegisterZone_w5_z09();
    const std::vector<std::string> zone4 = {"w5_z04_n040", "w5_z04_n050", "w5_z04_n090", "w5_z04_n100",
                                            "w5_z04_n110", "w5_z04_n130", "w5_z04_n140", "w5_z04_incub"};
    const std::vector<std::string> zone9 = {"w5_z09_n010", "w5_z09_n020", "w5_z09_n030", "w5_z09_n040",
                                            "w5_z09_n050", "w5_z09_n060", "w5_z09_n070"};
    for (const auto& [rows, names] : {std::pair{ai::detail::Rows_w5_z04(), zone4},
                                      std::pair{ai::detail::Rows_w5_z09(), zone9}}) {
        // Stops the test on unequal lengths, before the loop could index past the shorter list.
        ASSERT_EQ(names.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(names[i], rows[i].name);
            // Looking the name up in upper case shows that case is ignored. Equal creator pointers
            // do not tell which class is made, hence the three samples below.
            EXPECT_EQ(rows[i].create, Registered(Upper(rows[i].name))) << rows[i].name;
        }
    }
    EXPECT_TRUE(CreatesA<ai::w5_z04_n130>(Registered("w5_z04_n130")));
    EXPECT_TRUE(CreatesA<ai::w5_z04_incub>(Registered("w5_z04_incub")));
    EXPECT_TRUE(CreatesA<ai::w5_z09_n070>(Registered("w5_z09_n070")));
}

} // namespace
} // namespace ai_bench
