/*
 * Builds the journal screen's resources as text and tables, tied together by name alone.
 * JournalKeys names what the node object looks up, while JournalNode and kJournalWidgets define
 * the resources under those names, so a renamed widget, panel or state has to be changed on both
 * sides. The node object itself is added by the caller, with the keys as its init text.
 * MakeJournalBar works on the global context, which must exist before the call.
 */
#pragma once

// The journal screen's world on the logic bench, for its tests and its fuzz
// program: an interface bar that hands over the global context's journal,
// and the journal node's widgets, button panels, slider and opening videos.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Widget.h>

#include <base/Loader.h>

#include <string>

namespace ai_bench {

inline constexpr const char* kJournalNode = "w6_z06_n111";

// Joins node and resource with a dot: InJournal("ui.note") is "w6_z06_n111.ui.note".
inline std::string InJournal(const std::string& name, const std::string& node = kJournalNode)
{
    return node + "." + name;
}

// The class's keys in reading order, naming the node's resources.
inline KeyTable JournalKeys()
{
    // The order of the entries matters, because a test compares this table with the order in which
    // the class reads its keys. A new key belongs at the place where it is read, not at the end.
    KeyTable keys = {{"m_titlePageText", "string", InJournal("ui.title")},
                     {"m_rightPagePicture", "string", InJournal("ui.picture")},
                     {"m_rightPageText", "string", InJournal("ui.note")},
                     {"m_rightPageTextOnly", "string", InJournal("ui.note_only")},
                     {"m_fullScreenBlack", "string", InJournal("ui.black")},
                     {"m_fullScreenPicture", "string", InJournal("ui.full")},
                     {"m_wideScreenPicture", "string", InJournal("ui.wide")}};
    // Each name yields three keys: "next" gives m_nextButtonPanel, m_nextButtonState and
    // m_nextButtonStateOver, pointing at next, next.states.normal and next.states.over. The
    // spelling has to suit both the key and the panel, hence "fullScreen".
    for (const char* button : {"next", "previous", "fullScreen", "delete"}) {
        const std::string panel = std::string("m_") + button + "Button";
        keys.push_back({panel + "Panel", "string", InJournal(button)});
        keys.push_back({panel + "State", "string", InJournal(std::string(button) + ".states.normal")});
        keys.push_back({panel + "StateOver", "string", InJournal(std::string(button) + ".states.over")});
    }
    // The page turn's fading time is kept at a tenth of the other two, and the test of the two
    // fades counts frames on it. The typing sound is the one resource outside the node, so it is
    // written without InJournal and has to be described in the "shared" context.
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

// JournalNode adds these under "ui", so `note` is found as ui.note. The two notes belong to
// different layouts: note lies below the picture, from 0.6 down to 0.8, while note_only starts at
// the picture's own top, 0.2, and reaches 0.8. The black, full and wide canvases each cover the
// whole screen.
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

// The bar of the game, read (not activated), handing over the journal of
// the global context, its journal button selected as when it opened the
// journal.
inline ai::AiGameInterfaceBar& MakeJournalBar(Bench& bench)
{
    // The position in this array is the index of the key: b_journal comes first and becomes
    // m_buttonWidget[0].
    static constexpr const char* kButtons[] = {"b_journal", "b_camera", "b_amulet", "b_zip"};
    std::string buttons, init;
    // Writes the widget and the key that refers to it from the same name, so the two cannot drift
    // apart. For i = 0 the key's value is global.bar.b_journal.
    for (int i = 0; i < 4; ++i) {
        buttons += std::string("{") + kButtons[i] + ":button position(vector2, 0.1, 0.1) width(f32, 0.1) height(f32, 0.1)}\n";
        init += "m_buttonWidget[" + std::to_string(i) + "](string, global.bar." + kButtons[i] + ")\n";
    }
    buttons += "{frame:widget2d position(vector2, 0, 0.9) width(f32, 1) height(f32, 0.1)}\n";
    // Describes the bar's widgets before the init text that names them is read and before the
    // journal button's state is set below.
    bench.Describe(ContextTable("global")
                       .Add("bar", "widgets", {{"file", buttons}})
                       .Add("game_bar_move", "interpolator", {{"duration", "100"}}));
    init += "m_journal(string, global.journal)\nm_saveGame(string, global.save_game)\n"
            "m_amuletManager(string, global.amulet_manager)\nm_frame(string, global.bar.frame)\n";
    auto* bar = new ai::AiGameInterfaceBar();
    // The reference returned at the end is to this placed object, so the caller uses the bar
    // without owning it.
    Bench::Place(*Bench::Manager()->GetGlobalContext(), "game_interface_bar", new ai::AiResource(bar));
    bench.ReadInit(*bar, init);
    // Tests tell an open journal from a closed one by this state, so it has to be set before the
    // node is entered.
    ai::WidgetButtonSetState(ai::ResPtr("global.bar.b_journal"), ai::BUTTON_STATE_SELECTED);
    return *bar;
}

// The journal node's resources; the node object is added by the caller.
inline ContextTable JournalNode(const std::string& node)
{
    ContextTable table(node);
    table.Add("ui", "widgets", {{"file", kJournalWidgets}});
    // The state names must match the ".states.normal" and ".states.over" endings that JournalKeys
    // builds for the same four panels.
    for (const char* button : {"next", "previous", "fullScreen", "delete"})
        table.Add(button, "panel", {{"states", "normal:2 over:2"}});
    // The states here answer to m_fullPanelState, the three m_manettePanelState keys and
    // m_slider.m_video, the last being the knob's "turn" state.
    return table.Add("book", "panel", {{"states", "open:4"}})
        .Add("handle", "panel", {{"states", "intro:2 norm:2 over:2"}})
        .Add("knob", "panel", {{"states", "turn:10"}})
        .Add("rail", "rail")
        .Add("grip", "geometry")
        .Add("noise_video", "video", {{"frames", "4"}});
}

} // namespace ai_bench
