/*
 * Checks that the module's logic classes are registered under their names and that their creators
 * build the right class or report exhausted memory. Both tests touch state shared beyond the
 * fixture: the first clears the creator registry before filling it, the second replaces the
 * allocation function and puts it back.
 */
#include "world/LogicWorld.h"

#include "../core/CreatorTable.h"

#include <ozm_ai_testbench/Registration.h>
#include <ozm_ai_w6/AiAudioMenu.h>
#include <ozm_ai_w6/AiCreditsMenu.h>
#include <ozm_ai_w6/AiCursorMenu.h>
#include <ozm_ai_w6/AiGameMenu.h>
#include <ozm_ai_w6/AiGraphicMenu.h>
#include <ozm_ai_w6/AiHelpMaps.h>
#include <ozm_ai_w6/AiLoadMenu.h>
#include <ozm_ai_w6/AiMainMenu.h>
#include <ozm_ai_w6/AiSaveMenu.h>
#include <ozm_ai_w6/Init.h>
#include <ozm_ai_w6/w6_z01_n010.h>
#include <ozm_ai_w6/w6_z01_n021.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <base/AllocationOperators.h>

#include <cctype>
#include <iterator>
#include <memory>
#include <string>

namespace ai_logic_test {
namespace {

using ai_bench::Registered;

class W6RegistrationTest : public LogicWorld {};

// Whether the object is of the row's class.
template <class T>
bool IsA(const ai::Ai* object)
{
    // The cast gives null for another class and for a null object, so a failed creation counts as
    // a mismatch instead of crashing.
    return dynamic_cast<const T*>(object) != nullptr;
}

TEST_F(W6RegistrationTest, TheRowsRegisterInTableOrderEachInAnyCase)
{
    struct Row {
        const char* name;
        bool (*isA)(const ai::Ai*);
    };
    // The table's rows built so far, in its order.
    const Row rows[] = {
        {"w6_z01_n010", &IsA<ai::w6_z01_n010>},
        {"w6_z01_n021", &IsA<ai::w6_z01_n021>},
        {"AiMainMenu", &IsA<ai::AiMainMenu>},
        {"AiSaveMenu", &IsA<ai::AiSaveMenu>},
        {"AiLoadMenu", &IsA<ai::AiLoadMenu>},
        {"AiCursorMenu", &IsA<ai::AiCursorMenu>},
        {"AiAudioMenu", &IsA<ai::AiAudioMenu>},
        {"AiGameMenu", &IsA<ai::AiGameMenu>},
        {"AiGraphicMenu", &IsA<ai::AiGraphicMenu>},
        {"AiHelpMapBellwarth", &IsA<ai::AiHelpMapBellwarth>},
        {"AiHelpMapWelkmoor", &IsA<ai::AiHelpMapWelkmoor>},
        {"AiHelpMapQuellis", &IsA<ai::AiHelpMapQuellis>},
        {"AiHelpMapOstrel", &IsA<ai::AiHelpMapOstrel>},
        {"AiCreditsMenu", &IsA<ai::AiCreditsMenu>},
    };
    const ai::CreatorTable table = ai::detail::W6CreatorRows();
    // Has to stop the test on a mismatch, as the loop below indexes the table by the expected
    // rows.
    ASSERT_EQ(std::size(rows), table.size());
    // Emptied first, so that whatever is found afterwards comes from InitAi_w6.
    ai::CreatorRegistry::Instance().Clear();
    ai::InitAi_w6();
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_STREQ(rows[i].name, table[i].name);
        std::string mixed = rows[i].name;
        // Raising letters 0 and 3 turns "AiMainMenu" into "AiMAinMenu" and "w6_z01_n010" into
        // "W6_Z01_n010". The cast to unsigned char is needed because toupper is undefined for
        // negative values.
        mixed[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(mixed[0])));
        mixed[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(mixed[3])));
        for (const std::string& asked : {std::string(rows[i].name), mixed}) {
            const ai::Ai::Creator creator = Registered(asked);
            ASSERT_NE(nullptr, creator) << asked;
            // The creator hands over a new object, which the pointer deletes after the check.
            std::unique_ptr<ai::Ai> made(creator());
            EXPECT_TRUE(rows[i].isA(made.get())) << asked;
        }
    }
    EXPECT_EQ(nullptr, Registered("w1_z01_n020"));
}

void* NoMemory(std::size_t) { return nullptr; }

TEST_F(W6RegistrationTest, CreatorsReturnNullWhenMemoryIsExhausted)
{
    ai::detail::LogicMemory& memory = ai::detail::LogicClassMemory();
    // A copy, because memory refers to the shared functions themselves. The loop uses EXPECT, so a
    // failing row still lets the last line restore them.
    const ai::detail::LogicMemory previous = memory;
    memory.allocate = &NoMemory;
    for (const ai::detail::CreatorRow& row : ai::detail::W6CreatorRows())
        EXPECT_EQ(nullptr, row.create()) << row.name;
    memory = previous;
}

} // namespace
} // namespace ai_logic_test
