#pragma once

// The journal screen on the logic bench: the standard global context with
// its journal service over the test's "/save/", an interface bar that hands
// the journal over, and the journal node holding the book's widgets, button
// panels, slider and opening videos.

#include "JournalWorld.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_all/AiJournalInterface.h>
#include <ozm_ai_all/Init.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/InputEvents.h>

#include <orvo/Texture.h>

#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {

class JournalTest : public Bench {
protected:
    using Interface = ai::AiJournalInterface;

    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n021");
        ai::InitAi_all();
        Describe(ContextTable("shared").Add("sound.typing", "sound"));
        // A journal of twelve pages instead of the standard two.
        ReadInit(JournalService(), "m_journalWorld(u32, 6)\nm_journalZone(u32, 6)\nm_journalNode(u32, 111)\n"
                                   "m_nbrPicturePages(u32, 12)\nm_compression(u32, 50)\n"
                                   "m_pictureDirectory(string, /save/journal/)\n");
        Describe(ContextTable("global").Add("state.personality_test.player_personality_PageInJournal", "variable",
                                            {{"type", "u32"}, {"value", "77"}}));
    }

    void MakeBar() { m_Bar = &MakeJournalBar(*this); }

    static ai::AiJournal& JournalService() { return Logic<ai::AiJournal>("global.journal"); }

    // A page's picture of the given requested size, stored through the
    // journal as a player's photograph would be.
    static void StorePicture(uint32_t page, uint16_t width, uint16_t height)
    {
        oxa::RefPtr<orvo::Texture> texture(orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, width, height, 1,
                                                                 1, orvo::ACCESS_DEFAULT, nullptr));
        ASSERT_EQ(ai::IO_ERROR_NONE, JournalService().SetPicture(static_cast<int32_t>(page), texture.Get()));
    }
    static void StoreText(uint32_t page, const char16_t* text) { JournalService().SetText(page, text); }

    void DescribeNode(const InitFile& init)
    {
        Describe(JournalNode(kJournalNode).Add("journal", "ai", {{"class", "AiJournalInterface"}, {"init", init.Text()}}));
    }

    // Enters the journal node; `open` runs frames until the opening video
    // has shown its last frame.
    Interface& Open(const InitFile& init, bool open = true)
    {
        DescribeNode(init);
        Enter(kJournalNode);
        // The journal is browsed on the fixed screen the bar's button sets.
        Logic<ai::AiUserControls>("global.user_controls").SetMode(ai::AiUserControls::GAME_MODE_SCREEN_FIXED);
        Interface& journal = Logic<Interface>(InJournal("journal"));
        if (open) {
            EXPECT_TRUE(RunUntil([] { return ai::WidgetIsVisible(Note()) || ai::WidgetIsVisible(NoteOnly()); }, 60));
        }
        return journal;
    }
    Interface& Open(bool open = true) { return Open(InitFile(JournalKeys()), open); }

    // Runs frames until no fade is playing.
    void Settle(Interface& journal)
    {
        EXPECT_TRUE(RunUntil([&] { return !journal.GetTransition().Playing(); }, 60));
        Step();
    }

    static ai::ResPtr Note() { return ai::ResPtr(InJournal("ui.note").c_str()); }
    static ai::ResPtr NoteOnly() { return ai::ResPtr(InJournal("ui.note_only").c_str()); }
    static ai::ResPtr Picture() { return ai::ResPtr(InJournal("ui.picture").c_str()); }
    static std::u16string TextOf(const std::string& widget)
    {
        tavik::WideString text;
        ai::WidgetTextGetText(ai::ResPtr(InJournal(widget).c_str()), text);
        return std::u16string(text.begin(), text.end());
    }
    static void Click(uint32_t button)
    {
        MouseButton(ai::INPUT_CATEGORY_ALWAYS, button, tavik::MouseEvent::STATE_PRESSED);
    }
    static uint32_t Mode() { return Logic<ai::AiUserControls>("global.user_controls").GetMode(); }
    static bool HandShown() { return Logic<ai::AiUserControls>("global.user_controls").IsHandShown(); }
    static ai::ButtonState JournalButton() { return ai::WidgetButtonGetState(ai::ResPtr("global.bar.b_journal")); }

    ai::AiGameInterfaceBar* m_Bar = nullptr;
};

} // namespace ai_bench
