/*
 * Checks the creator table that AllCreatorRows returns and the creators that InitAi_all leaves in
 * the registry. The first test looks only at the order of the names; the second fixes their
 * number, finds each class by name and builds it to compare its real type. A class added to the
 * library needs an entry in both lists here.
 */
#include "world/LogicWorld.h"

#include "../core/CreatorTable.h"

#include <ozm_ai_testbench/Registration.h>
#include <ozm_ai_all/AiBubbles.h>
#include <ozm_ai_all/AiJournalInterface.h>
#include <ozm_ai_all/Init.h>
#include <ozm_ai_all/SoundDevice.h>
#include <ozm_ai_all/w1_z04_n122.h>
#include <ozm_ai_all/w3_comets.h>
#include <ozm_ai_all/w3_lightning.h>
#include <ozm_ai_all/w4_dreamworld.h>
#include <ozm_ai_all/w4_dreamworld_puzzle.h>
#include <ozm_ai_all/w4_z04_n240.h>
#include <ozm_ai_all/w5_z02_n030.h>
#include <ozm_ai_all/w5_z02_n031.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace ai_logic_test {
namespace {

using ai_bench::Registered;
using ai_bench::Upper;

// Every class of the library, in the order the entry registers them.
const char* const kOrder[] = {
    "w1_z04_n122", "w3_comets", "w3_lightning", "AiBubbles", "w4_z04_n240", "w4_dreamworld",
    "w4_dreamworld_puzzle", "SoundDevice", "w5_z02_n030", "w5_z02_n031", "AiJournalInterface",
};

class AllRegistrationTest : public LogicWorld {};

TEST_F(AllRegistrationTest, RowsFollowTheLibrarysOrder)
{
    const ai::CreatorTable rows = ai::detail::AllCreatorRows();
    const auto* next = std::begin(kOrder);
    for (const auto& row : rows) {
        // The search resumes after the previous match, so a repeated or misplaced name runs to the
        // end and fails. Names may be skipped: this test alone does not notice an absent row.
        next = std::find_if(next, std::end(kOrder), [&](const char* name) { return std::string(name) == row.name; });
        ASSERT_NE(std::end(kOrder), next) << row.name << " out of order or unknown";
        ++next;
    }
}

TEST_F(AllRegistrationTest, RowsRegisterInOrderEachInAnyCaseMakingItsClass)
{
    struct Expected {
        const char* name;
        const std::type_info& type;
    };
    // All eleven rows, in registration order.
    const std::vector<Expected> expected = {
        {"w1_z04_n122", typeid(ai::w1_z04_n122)},
        {"w3_comets", typeid(ai::w3_comets)},
        {"w3_lightning", typeid(ai::w3_lightning)},
        {"AiBubbles", typeid(ai::AiBubbles)},
        {"w4_z04_n240", typeid(ai::w4_z04_n240)},
        {"w4_dreamworld", typeid(ai::w4_dreamworld)},
        {"w4_dreamworld_puzzle", typeid(ai::w4_dreamworld_puzzle)},
        {"SoundDevice", typeid(ai::SoundDevice)},
        {"w5_z02_n030", typeid(ai::w5_z02_n030)},
        {"w5_z02_n031", typeid(ai::w5_z02_n031)},
        {"AiJournalInterface", typeid(ai::AiJournalInterface)},
    };
    const ai::CreatorTable rows = ai::detail::AllCreatorRows();
    // Checked first, because the loop uses one index for both lists.
    ASSERT_EQ(expected.size(), rows.size());
    // Emptied so that the lookups below find only what InitAi_all registers.
    ai::CreatorRegistry::Instance().Clear();
    ai::InitAi_all();
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_STREQ(expected[i].name, rows[i].name);
        // The upper-case spelling must lead to the same creator as the exact one.
        for (const std::string& asked : {std::string(expected[i].name), Upper(expected[i].name)}) {
            const ai::Ai::Creator creator = Registered(asked);
            ASSERT_EQ(rows[i].create, creator) << asked;
            std::unique_ptr<ai::Ai> made(creator());
            ASSERT_NE(nullptr, made) << asked;
            // typeid of the object, not of the pointer, tells which class the creator really
            // built.
            EXPECT_EQ(expected[i].type, typeid(*made)) << asked;
        }
    }
    EXPECT_EQ(nullptr, Registered("w1_z01_n040")) << "another library's class";
}

} // namespace
} // namespace ai_logic_test
