#pragma once

// The journal screen on the logic bench: the standard global context with
// its journal service over the test's "/save/", an interface bar that hands
// the journal over, and the journal node holding the book's widgets, button
// panels, slider and opening videos.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_all/AiJournalInterface.h>
#include <ozm_ai_all/Init.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/Button.h>
#include <ozm_tavik/InputEvents.h>

#include <orvo/Texture.h>

#include <base/Loader.h>
#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ai_bench {

inline constexpr const char* kJournalNode = "w6_z06_n111";

inline std::string InJournal(const std::string& name) { return std::string(kJournalNode) + "." + name; }

// The class's keys in reading order, naming the node's resources.
inline KeyTable JournalKeys()
{
    KeyTable keys = {{"m_titlePageText", "string", InJournal("ui.title")},
                     {"m_rightPagePicture", "string", InJournal("ui.picture")},
                     {"m_rightPageText", "string", InJournal("ui.note")},
                     {"m_rightPageTextOnly", "string", InJournal("ui.note_only")},
                     {"m_fullScreenBlack", "string", InJournal("ui.black")},
                     {"m_fullScreenPicture", "string", InJournal("ui.full")},
                     {"m_wideScreenPicture", "string", InJournal("ui.wide")}};
    for (const char* button : {"next", "previous", "fullScreen", "delete"}) {
        const std::string panel = std::string("m_") + button + "Button";
        keys.push_back({panel + "Panel", "string", InJournal(button)});
        keys.push_back({panel + "State", "string", InJournal(std::string(button) + ".states.normal")});
        keys.push_back({panel + "StateOver", "string", InJournal(std::string(button) + ".states.over")});
    }
    keys.insert(keys.end(), {{"m_fullPanel", "string", InJournal("book")},
                             {"m_fullPanelState", "string", InJournal("book.states.open")},
                             {"m_manettePanel", "string", InJournal("handle")},
                             {"m_manettePanelStateIntro", "string", InJournal("handle.states.intro")},
                             {"m_manettePanelStateNorm", "string", InJournal("handle.states.norm")},
                             {"m_manettePanelStateNormOver", "string", InJournal("handle.states.over")},
                             {"m_slider.m_pannel", "string", InJournal("knob")},
                             {"m_slider.m_video", "string", InJournal("knob.states.turn")},
                             {"m_slider.m_rail", "string", InJournal("rail")},
                             {"m_slider.m_hotspot", "string", InJournal("grip")},
                             {"m_slider.m_initialPosition", "f32", "0"},
                             {"m_slider.m_nbControlPoints", "u32", "0"},
                             {"m_slider.m_repositionningSpeed", "f32", "1"},
                             {"m_slider.contextualState", "u32", "4"},
                             {"m_slider.grabState", "u32", "6"},
                             {"m_pageCounter", "string", InJournal("ui.counter")},
                             {"pictureContextualState", "u32", "2"},
                             {"textContextualState", "u32", "2"},
                             {"m_fullScreenPictureFadingTime", "u32", "50"},
                             {"m_deletePictureFadingTime", "u32", "50"},
                             {"m_pageTurnFadingTime", "u32", "5"},
                             {"m_noise_video", "string", InJournal("noise_video")},
                             {"m_noise_widget", "string", InJournal("ui.noise")},
                             {"m_typing_sound", "string", "shared.sound.typing"}});
    return keys;
}

inline const char* const kJournalWidgets =
    "{title:text_widget position(vector2, 0.1, 0.1) width(f32, 0.5) height(f32, 0.1)}\n"
    "{picture:canvas position(vector2, 0.5, 0.2) width(f32, 0.4) height(f32, 0.3)}\n"
    "{note:text_widget position(vector2, 0.5, 0.6) width(f32, 0.4) height(f32, 0.2)}\n"
    "{note_only:text_widget position(vector2, 0.5, 0.2) width(f32, 0.4) height(f32, 0.6)}\n"
    "{black:canvas position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n"
    "{full:canvas position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n"
    "{wide:canvas position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n"
    "{counter:text_widget position(vector2, 0.8, 0.9) width(f32, 0.1) height(f32, 0.05)}\n"
    "{noise:canvas position(vector2, 0, 0) width(f32, 0.2) height(f32, 0.2)}\n";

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

    // The bar of the game, read (not activated), handing over the journal of
    // the global context.
    void MakeBar()
    {
        static constexpr const char* kButtons[] = {"b_journal", "b_camera", "b_amulet", "b_zip"};
        std::string buttons, init;
        for (int i = 0; i < 4; ++i) {
            buttons += std::string("{") + kButtons[i] +
                       ":button position(vector2, 0.1, 0.1) width(f32, 0.1) height(f32, 0.1)}\n";
            init += "m_buttonWidget[" + std::to_string(i) + "](string, global.bar." + kButtons[i] + ")\n";
        }
        buttons += "{frame:widget2d position(vector2, 0, 0.9) width(f32, 1) height(f32, 0.1)}\n";
        Describe(ContextTable("global")
                     .Add("bar", "widgets", {{"file", buttons}})
                     .Add("game_bar_move", "interpolator", {{"duration", "100"}}));
        init += "m_journal(string, global.journal)\nm_saveGame(string, global.save_game)\n"
                "m_amuletManager(string, global.amulet_manager)\nm_frame(string, global.bar.frame)\n";
        m_Data.WriteText("init/bar.ai", init);
        oxa::Loader::ReleaseCachedFiles();
        m_Bar = new ai::AiGameInterfaceBar();
        Place(*Manager()->GetGlobalContext(), "game_interface_bar", new ai::AiResource(m_Bar));
        ai::InitStruct file("/gamedata/init/bar.ai");
        m_Bar->OnLoadInitStruct(file);
        // The journal was opened from the bar.
        ai::WidgetButtonSetState(ai::ResPtr("global.bar.b_journal"), ai::BUTTON_STATE_SELECTED);
    }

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
        Describe(ContextTable(kJournalNode)
                     .Add("ui", "widgets", {{"file", kJournalWidgets}})
                     .Add("next", "panel", {{"states", "normal:2 over:2"}})
                     .Add("previous", "panel", {{"states", "normal:2 over:2"}})
                     .Add("fullScreen", "panel", {{"states", "normal:2 over:2"}})
                     .Add("delete", "panel", {{"states", "normal:2 over:2"}})
                     .Add("book", "panel", {{"states", "open:4"}})
                     .Add("handle", "panel", {{"states", "intro:2 norm:2 over:2"}})
                     .Add("knob", "panel", {{"states", "turn:10"}})
                     .Add("rail", "rail")
                     .Add("grip", "geometry")
                     .Add("noise_video", "video", {{"frames", "4"}})
                     .Add("journal", "ai", {{"class", "AiJournalInterface"}, {"init", init.Text()}}));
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
