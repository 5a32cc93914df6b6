// The interface's part of the demo's walk, played in this process: from the
// chest room, the interface bar's "Journal" opens the journal screen, whose
// first page shows the room's picture the camera took; the player writes a
// note under it, turns to the next page and back, and leaves the journal for
// the room again.

#include "DemoWalk.h"

#include <ozm_ai_all/AiJournalInterface.h>

#include <ozm_aisdk/AiResource.h>

#include <ozm_tavik/Text.h>

#include <algorithm>

namespace {

using namespace demo_test;
using InterfaceWalkTest = DemoWalk;

// The journal screen's node and its logic object.
constexpr const char* kJournalNode = "w6_z06_n111";

ai::AiJournalInterface* JournalScreen()
{
    auto* resource = dynamic_cast<ai::AiResource*>(tavik::Resource::GetResource("w6_z06_n111.journal"));
    return resource ? dynamic_cast<ai::AiJournalInterface*>(resource->GetAi()) : nullptr;
}

TEST_F(InterfaceWalkTest, TheJournalShowsTheCamerasPageTurnsItsPagesAndKeepsTheNote)
{
    const oxa::test::DebuggerCapture output;
    // The pages the journal screen showed, in order, and whether the first
    // one showed its picture.
    std::vector<uint32_t> pagesShown;
    bool pictureShown = false;
    tavik::WideString note;
    ASSERT_TRUE(Play([&](uint32_t) {
        if (CurrentNode() != kJournalNode)
            return;
        const ai::AiJournalInterface* screen = JournalScreen();
        if (!screen || !ai::AiJournal::HasInstance())
            return;
        const ai::AiJournal& journal = ai::AiJournal::GetInstance();
        const uint32_t page = journal.GetCurrentPage();
        if (pagesShown.empty() || pagesShown.back() != page)
            pagesShown.push_back(page);
        pictureShown = pictureShown || (page == 0 && screen->GetPicture() != nullptr);
        note = journal.GetText(0);
    })) << output.Text();

    // The bar's button opens the journal from the chest room, and leaving it
    // gives the room back.
    const auto journal = std::find(m_Activated.begin(), m_Activated.end(), kJournalNode);
    ASSERT_NE(m_Activated.end(), journal);
    ASSERT_NE(m_Activated.begin(), journal);
    EXPECT_EQ("w1_z01_n003", *std::prev(journal));
    ASSERT_NE(m_Activated.end(), std::next(journal));
    EXPECT_EQ("w1_z01_n003", *std::next(journal));
    // The camera's page, then the next one and back.
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 0}), pagesShown);
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(tavik::WideString(u"Chest open"), note);
    EXPECT_EQ(std::vector<std::string>{}, DataReports(output.Text())) << output.Text();
}

} // namespace
