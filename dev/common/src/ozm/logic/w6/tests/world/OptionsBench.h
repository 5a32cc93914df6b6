/*
 * Builds each option page from two halves that must agree: a key table naming the widgets, panels,
 * texts and sounds its logic reads, and the widget text that creates them. The tables are composed
 * from shared blocks for the frame, sliders, rows and check boxes, and DescribePage joins both
 * halves into one context table per node. Names meet only as strings, so the compiler doesn't
 * notice one changed on one side alone. SetUp prepares the menu bench, the shared sounds and
 * notice, then the pages, and runs two frames; after that a test opens a page and drives it by
 * emitting widget signals.
 */
#pragma once

// The bench of the option pages and help maps: the menu bench with the four
// option pages at their menu nodes, each with its widgets at the names of
// the page's key table ("<node>.options_ui.<name>"), the Default notice
// "shared.options_ui.notice04" with its buttons 1 to 3, the sounds
// "global.reset_sound", "global.cancel_sound" and "global.tick", and
// injectors for sliders, rows and check boxes.

#include "world/MenuBench.h"

#include <ozm_ai_tavik/AiOptionsManager.h>

#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/Engine.h>

#include <orvo/Configuration.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <test_support/DebuggerCapture.h>

#include <string>
#include <vector>

namespace ai_menu_test {

// These names serve both as context names for DescribePage and as the values PageKeys compares
// with, so a page's description and its key table are chosen by the same constant.
constexpr const char kCursorPage[] = "w6_z06_n041";
constexpr const char kGamePage[] = "w6_z06_n051";
constexpr const char kAudioPage[] = "w6_z06_n061";
constexpr const char kGraphicPage[] = "w6_z06_n071";
// One notice serves all four pages: FrameKeys gives it to each of them, and its buttons are this
// name plus "_1" to "_3".
constexpr const char kNotice[] = "shared.options_ui.notice04";

// The result ends in a dot, ready for a widget name: Ui(kCursorPage) is "w6_z06_n041.options_ui.".
inline std::string Ui(const std::string& node) { return node + ".options_ui."; }
inline std::string PageWidget(const std::string& node, const std::string& name) { return Ui(node) + name; }

// The frame's keys, every page's first.
inline ai_bench::KeyTable FrameKeys(const std::string& node)
{
    const std::string ui = Ui(node);
    // Button 2 of the notice is the reset and button 1 the cancel, which is what AnswerNotice's
    // numbers mean on every page. Button 3 exists as a widget but has no key here. The "top"
    // widget of the last key isn't made by FrameWidgets; DescribePage adds it.
    return {{"m_okButton", "string", ui + "ok"},
            {"m_defaultButton", "string", ui + "default"},
            {"m_defaultPopup", "string", kNotice},
            {"m_background", "string", "NULL"},
            {"m_background_state", "string", "NULL"},
            {"m_cursorButton", "string", ui + "cursor_tab"},
            {"m_graphicButton", "string", ui + "graphic_tab"},
            {"m_gameButton", "string", ui + "game_tab"},
            {"m_soundButton", "string", ui + "sound_tab"},
            {"m_defaultButtonReset", "string", std::string(kNotice) + "_2"},
            {"m_defaultButtonCancel", "string", std::string(kNotice) + "_1"},
            {"m_defaultButtonResetSound", "string", "global.reset_sound"},
            {"m_defaultButtonCancelSound", "string", "global.cancel_sound"},
            {"m_widgetTransitionFade.m_interpolator", "string", node + ".transition"},
            {"m_widgetTransitionFade.m_topWidget", "string", ui + "top"}};
}

inline void Append(ai_bench::KeyTable& table, const ai_bench::KeyTable& more)
{
    // Entries go to the end in their given order and duplicates are kept, so the order of the
    // Append calls is the order of the keys in the init text. `more` must be a different table
    // from `table`, since a vector can't insert a range of its own elements.
    table.insert(table.end(), more.begin(), more.end());
}

// A slider "<name>" with its text "<name>_text".
inline ai_bench::KeyTable SliderKeys(const std::string& scope, const std::string& node, const std::string& name)
{
    // `scope` is the member that owns the slider, so scope "m_speed_slider" and name "speed" on
    // the cursor page give the key "m_speed_slider.m_sliderWidget" with the value
    // "w6_z06_n041.options_ui.speed". Both widgets named here come from one SliderWidget call with
    // the same name.
    return {{scope + ".m_sliderWidget", "string", Ui(node) + name},
            {scope + ".m_textWidget", "string", Ui(node) + name + "_text"},
            {scope + ".m_grabType", "u32", "6"},
            {scope + ".m_tickSound", "string", "global.tick"},
            {scope + ".m_tickInterval", "f32", "0.1"}};
}

// A row over the widget "<name>", highlighted by the node's panel "rows".
inline ai_bench::KeyTable ZoneKeys(const std::string& scope, const std::string& node, const std::string& name)
{
    // All rows of a page share the single panel "rows"; only m_zone differs from row to row. The
    // three state names have to match the states DescribePage gives that panel.
    return {{scope + ".m_zone", "string", Ui(node) + name},
            {scope + ".m_panel", "string", node + ".rows"},
            {scope + ".m_panelNormalState", "string", node + ".rows.states.normal"},
            {scope + ".m_panelSelectedState", "string", node + ".rows.states.selected"},
            {scope + ".m_panelDisableState", "string", node + ".rows.states.disabled"},
            {scope + ".m_soundMouseOver", "string", "global.tick"}};
}

// A check box drawn by the node's panel "<name>".
inline ai_bench::KeyTable CheckboxKeys(const std::string& scope, const std::string& node, const std::string& name)
{
    // The panel sits directly under the node, not in "options_ui", so it doesn't come from the
    // widget text: its name must also be in the `boxes` list passed to DescribePage.
    return {{scope + ".m_panel", "string", node + "." + name},
            {scope + ".m_panelCheckedState", "string", node + "." + name + ".states.checked"}};
}

inline ai_bench::KeyTable CursorKeys()
{
    const std::string node = kCursorPage;
    ai_bench::KeyTable keys = FrameKeys(node);
    Append(keys, {{"m_handleftButton", "string", Ui(node) + "left"},
                  {"m_handrightButton", "string", Ui(node) + "right"},
                  {"m_minCursorSpeed", "f32", "0.001"},
                  {"m_maxCursorSpeed", "f32", "0.003"},
                  {"m_minCameraSpeed", "f32", "0.1"},
                  {"m_maxCameraSpeed", "f32", "1"}});
    Append(keys, SliderKeys("m_speed_slider", node, "speed"));
    Append(keys, SliderKeys("m_camera_slider", node, "camera"));
    Append(keys, SliderKeys("m_transparency_slider", node, "transparency"));
    // Gives "colour0" to "colour8"; DescribeCursorPage makes the buttons with the same count and
    // spelling.
    for (int i = 0; i < 9; ++i)
        keys.push_back({"m_cursorColorButtons[" + std::to_string(i) + "]", "string",
                        Ui(node) + "colour" + std::to_string(i)});
    Append(keys, ZoneKeys("m_transparencyZone", node, "transparency_row"));
    Append(keys, ZoneKeys("m_speedZone", node, "speed_row"));
    Append(keys, ZoneKeys("m_cameraZone", node, "camera_row"));
    // The transparency range follows the rows, apart from the speed and camera ranges above; keep
    // it there, because the tables follow the reading order of the classes.
    Append(keys, {{"m_minTransparency", "f32", "0.1"}, {"m_maxTransparency", "f32", "1"}});
    return keys;
}

// The position in this list is the index in m_zones: "brightness_row" is m_zones[0] and
// "water_row" is m_zones[6]. Reordering the names therefore moves rows to other zones.
inline const char* const kGraphicRows[] = {"brightness_row", "contrast_row", "gamma_row", "resolution_row",
                                           "effects_row",    "dof_row",      "water_row"};

inline ai_bench::KeyTable GraphicKeys()
{
    const std::string node = kGraphicPage;
    const std::string ui = Ui(node);
    ai_bench::KeyTable keys = FrameKeys(node);
    Append(keys, CheckboxKeys("m_checkBox_DOF", node, "dof_box"));
    Append(keys, CheckboxKeys("m_checkBox_waterEffect", node, "water_box"));
    Append(keys, CheckboxKeys("m_checkBox_visualEffects", node, "effects_box"));
    Append(keys, SliderKeys("m_brightnessSlider", node, "brightness"));
    Append(keys, SliderKeys("m_contrastSlider", node, "contrast"));
    Append(keys, SliderKeys("m_gammaSlider", node, "gamma"));
    Append(keys, SliderKeys("m_resolutionSlider", node, "resolution"));
    // The count must equal the length of kGraphicRows: a larger one reads past the array, and a
    // smaller one leaves rows that have a widget but no zone keys, since DescribeOptionPages walks
    // the whole list by itself.
    for (int i = 0; i < 7; ++i)
        Append(keys, ZoneKeys("m_zones[" + std::to_string(i) + "]", node, kGraphicRows[i]));
    // Most values here are widgets under `ui`, but the "not available" text is a text resource of
    // the node itself, hence `node + "."`. DescribePage creates it.
    Append(keys, {{"m_minContrast", "f32", "0.3"},
                  {"m_minBrightness", "f32", "-0.5"},
                  {"m_maxBrightness", "f32", "0.5"},
                  {"m_minGamma", "f32", "0.5"},
                  {"m_maxGamma", "f32", "2"},
                  {"m_depthOfFieldToolTipWdg", "string", ui + "dof_tooltip"},
                  {"m_depthOfFieldNotAvailableText", "string", node + ".dof_unavailable"},
                  {"m_brightnessScroll", "string", ui + "brightness_scroll"},
                  {"m_brightnessScrollText", "string", ui + "brightness_scroll_text"},
                  {"m_contrastScroll", "string", ui + "contrast_scroll"},
                  {"m_contrastScrollText", "string", ui + "contrast_scroll_text"},
                  {"m_gammaScroll", "string", ui + "gamma_scroll"},
                  {"m_gammaScrollText", "string", ui + "gamma_scroll_text"}});
    return keys;
}

inline ai_bench::KeyTable AudioKeys()
{
    const std::string node = kAudioPage;
    ai_bench::KeyTable keys = FrameKeys(node);
    Append(keys, CheckboxKeys("m_checkBoxOverall", node, "overall_box"));
    Append(keys, CheckboxKeys("m_checkBoxMusic", node, "music_box"));
    Append(keys, SliderKeys("m_overallSlider", node, "overall"));
    Append(keys, SliderKeys("m_musicSlider", node, "music"));
    Append(keys, SliderKeys("m_frequencySlider", node, "frequency"));
    // Audio rows are named by index alone, "row0" to "row2", and the page's widget loop uses the
    // same names.
    for (int i = 0; i < 3; ++i)
        Append(keys, ZoneKeys("m_zones[" + std::to_string(i) + "]", node, "row" + std::to_string(i)));
    return keys;
}

inline ai_bench::KeyTable GameKeys()
{
    const std::string node = kGamePage;
    const std::string ui = Ui(node);
    ai_bench::KeyTable keys = FrameKeys(node);
    Append(keys, CheckboxKeys("m_checkBoxZip", node, "zip_box"));
    Append(keys, CheckboxKeys("m_checkBoxSubtitles", node, "subtitles_box"));
    // As with the graphic rows, the order decides the index: "help_row" is m_zones[2].
    const char* rows[] = {"zip_row", "subtitles_row", "help_row"};
    for (int i = 0; i < 3; ++i)
        Append(keys, ZoneKeys("m_zones[" + std::to_string(i) + "]", node, rows[i]));
    // These two popups belong to the page's own widget file, unlike the Default notice, which
    // lives in the shared context.
    Append(keys, {{"m_helpMapButton", "string", ui + "help_button"},
                  {"m_helpWarningPopup", "string", ui + "warning"},
                  {"m_helpNogamePopup", "string", ui + "nogame"}});
    return keys;
}

// The key table of the option page at `node`; empty for a node of no page.
inline ai_bench::KeyTable PageKeys(const std::string& node)
{
    // The std::string operand makes these comparisons of text, not of pointers, so a node name
    // built at run time matches too.
    if (node == kCursorPage)
        return CursorKeys();
    if (node == kGraphicPage)
        return GraphicKeys();
    if (node == kAudioPage)
        return AudioKeys();
    if (node == kGamePage)
        return GameKeys();
    return {};
}

inline std::string SliderWidget(const std::string& name)
{
    // Writes two widgets, the slider and its text: "speed" gives "speed" and "speed_text", the
    // pair SliderKeys refers to.
    return "{" + name + ":slider position(vector2, 0.1, 0.1) width(f32, 0.5) height(f32, 0.1)}\n"
           "{" + name + "_text:text_widget position(vector2, 0, 0) width(f32, 0.5) height(f32, 0.1)}\n";
}
inline std::string ZoneWidget(const std::string& name)
{
    return "{" + name + ":widget2d position(vector2, 0.1, 0.1) width(f32, 0.8) height(f32, 0.1)}\n";
}
inline std::string TextWidget(const std::string& name)
{
    return "{" + name + ":text_widget position(vector2, 0, 0) width(f32, 0.5) height(f32, 0.1)}\n";
}
inline std::string FrameWidgets()
{
    // The six names are those of the button keys in FrameKeys, without their "<node>.options_ui."
    // prefix.
    std::string widgets;
    for (const char* button : {"ok", "default", "cursor_tab", "graphic_tab", "game_tab", "sound_tab"})
        widgets += ButtonWidget(button);
    return widgets;
}

// A test fixture whose protected helpers are for the tests derived from it. Beyond the menu bench
// it keeps one value of its own, the shader capability that TearDown puts back.
class OptionsBench : public MenuBench {
protected:
    void SetUp() override
    {
        // Goes first: it makes the global context, the services and the new game that everything
        // below builds on. A fatal assertion inside it returns only from the function that holds
        // it, so the steps below still run after a failure.
        MenuBench::SetUp();
        // Sounds last a minute on the recording engine.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        Describe(ContextTable("global").Add("reset_sound", "sound").Add("cancel_sound", "sound").Add("tick", "sound"));
        // The check boxes' own sounds.
        Describe(ContextTable("shared")
                     .Add("options_ui", "widgets", {{"file", PopupWidgets("notice04", "shared.options_ui")}})
                     .Add("sound.SFX_GL_Menu_Box_Check", "sound")
                     .Add("sound.SFX_GL_Menu_Box_UnCheck", "sound"));
        // Remembered before a test can change it, so that a test may switch shader support on or
        // off without affecting the tests that follow.
        m_Shaders = orvo::Configuration::Get()->caps.opengl.pixel_shader_supported;
        // The pages must be described before a test calls OpenPage, which goes to their nodes.
        DescribeOptionPages();
        // The options service's first frame: its defaults and file are in
        // force, and what a test sets from here stays.
        Run(2);
        // The base class emptied the journal too, but the steps since then may have written to it;
        // a test should find only its own entries.
        GetJournal().Take();
    }
    void TearDown() override
    {
        // Restored while the bench still stands, before the base class takes it down.
        orvo::Configuration::Get()->caps.opengl.pixel_shader_supported = m_Shaders;
        MenuBench::TearDown();
    }

    // The pages, each read from its key table.
    void DescribeOptionPages()
    {
        // The cursor page has a function of its own so that a test can describe it again with
        // altered keys, for example another speed range, and keep the same widgets.
        DescribeCursorPage(CursorKeys());

        // The loop below turns each slider name into four widgets: "gamma" gives "gamma",
        // "gamma_text", "gamma_scroll" and "gamma_scroll_text".
        std::string graphic = FrameWidgets() + TextWidget("dof_tooltip");
        for (const char* slider : {"brightness", "contrast", "gamma", "resolution"})
            graphic += SliderWidget(slider) + ButtonWidget(std::string(slider) + "_scroll") +
                       TextWidget(std::string(slider) + "_scroll_text");
        for (const char* row : kGraphicRows)
            graphic += ZoneWidget(row);
        // The box names repeat those passed to CheckboxKeys in GraphicKeys; one left out here
        // would leave its keys naming a panel the node doesn't have.
        DescribePage(kGraphicPage, "AiGraphicMenu", graphic, {"dof_box", "water_box", "effects_box"});

        std::string audio = FrameWidgets() + SliderWidget("overall") + SliderWidget("music") + SliderWidget("frequency");
        for (int i = 0; i < 3; ++i)
            audio += ZoneWidget("row" + std::to_string(i));
        DescribePage(kAudioPage, "AiAudioMenu", audio, {"overall_box", "music_box"});

        // Has no trailing dot, unlike Ui(), because PopupWidgets puts the dot in itself:
        // "w6_z06_n051.options_ui" and "warning" become "w6_z06_n051.options_ui.warning_1" for the
        // first button.
        const std::string folder = std::string(kGamePage) + ".options_ui";
        std::string game = FrameWidgets() + ButtonWidget("help_button") + PopupWidgets("warning", folder) +
                           PopupWidgets("nogame", folder);
        for (const char* row : {"zip_row", "subtitles_row", "help_row"})
            game += ZoneWidget(row);
        DescribePage(kGamePage, "AiGameMenu", game, {"zip_box", "subtitles_box"});
    }
    // The cursor page, read from `keys`.
    void DescribeCursorPage(const ai_bench::KeyTable& keys)
    {
        // Every widget named in CursorKeys is made here, apart from "top", which DescribePage
        // adds. A test's own table can only name these unless it describes more.
        std::string cursor = FrameWidgets() + ButtonWidget("left") + ButtonWidget("right") + SliderWidget("speed") +
                             SliderWidget("camera") + SliderWidget("transparency");
        for (int i = 0; i < 9; ++i)
            cursor += ButtonWidget("colour" + std::to_string(i));
        for (const char* row : {"transparency_row", "speed_row", "camera_row"})
            cursor += ZoneWidget(row);
        // The empty list says the page has no check box panels; the fifth argument selects the
        // overload that takes the keys as given and doesn't look them up by node.
        DescribePage(kCursorPage, "AiCursorMenu", cursor, {}, keys);
    }
    void DescribePage(const std::string& node, const std::string& className, const std::string& widgets,
                      const std::vector<std::string>& boxes)
    {
        // The lookup knows only the four option nodes. For another node the logic would get the
        // init text of an empty table, so such a page needs the overload below.
        DescribePage(node, className, widgets, boxes, PageKeys(node));
    }
    void DescribePage(const std::string& node, const std::string& className, const std::string& widgets,
                      const std::vector<std::string>& boxes, const ai_bench::KeyTable& keys)
    {
        ContextTable table(node);
        // Each page gets this same set, whether or not its keys use all of it: "dof_unavailable",
        // for instance, is named only by the graphic page's table. The states of "rows" are the
        // ones ZoneKeys spells out.
        table.Add("options_ui", "widgets",
                  {{"file", widgets + "{top:widget2d position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n"}})
            .Add("transition", "interpolator", {{"duration", "100"}})
            .Add("rows", "panel", {{"states", "normal:1 selected:1 disabled:1"}})
            .Add("dof_unavailable", "text", {{"value", "not here"}});
        // The state "checked" is what CheckboxKeys addresses as "<node>.<box>.states.checked".
        for (const std::string& box : boxes)
            table.Add(box, "panel", {{"states", "checked:1"}});
        table.Add("logic", "ai", {{"class", className}, {"init", ai_bench::InitFile(keys).Text()}});
        Describe(table);
    }

    ai::AiOptionsManager& Options() { return ai::AiOptionsManager::GetInstance(); }
    static void Pref(const char* key, const char* value)
    {
        // Writes to the engine's preferences directly, past the options service, with the value as
        // text. Call it after SetUp, whose two frames put the service's defaults and file in
        // force.
        tavik::Engine::GetSingletonInstance()->GetPreference().Set(key, value);
    }

    // Opens the option page; its sliders have no rail, which the widgets
    // report once when they activate.
    void OpenPage(ai::AiMenuManager::eMenu page)
    {
        // The capture lasts until the function returns, so it spans the wait for the node and the
        // two frames Open runs afterwards. A fatal failure in Open doesn't end the test from here:
        // OpenPage returns normally, and the test has to check for the failure itself if it can't
        // go on.
        oxa::test::DebuggerCapture quiet;
        Open(page);
    }

    // The player clicks the notice's button: the button's own press, then
    // the notice's answer once it has faded.
    void AnswerNotice(uint32_t button)
    {
        Run(3);
        // Differs from Answer in MenuBench by this signal: the frame's keys name buttons 1 and 2
        // individually, apart from the popup they belong to. AnswerNotice(2) presses
        // "shared.options_ui.notice04_2" and then answers the popup with 2. `button` runs from 1
        // to 3, the buttons the notice has.
        Press(std::string(kNotice) + "_" + std::to_string(button));
        PressPopupButton(kNotice, button);
        Run(40);
    }
    // Sliders described in text have no rail: the tests emit their signals.
    static void Move(const std::string& slider, float position)
    {
        // Only tells the listeners: nothing here sets the slider's own position, and `position` is
        // passed on without clamping.
        ai::ResPtr handle(slider.c_str());
        ai::WidgetSliderGetSignalPositionChange(handle).Emit(handle.GetPtr(), position);
    }
    static void Release(const std::string& slider, float position)
    {
        // A separate signal from Move's, so a test of a whole drag emits both, Move first and then
        // Release.
        ai::ResPtr handle(slider.c_str());
        ai::WidgetSliderGetSignalReleased(handle).Emit(handle.GetPtr(), position);
    }
    // A row's widget clicked, as the window manager signals it.
    static ClickResult ClickRow(const std::string& widget)
    {
        ClickResult result;
        ai::ResPtr handle(widget.c_str());
        // Listeners report through the two references, so the result shows whether the row handled
        // the click and whether it stopped it. With no listener both keep ClickResult's initial
        // values.
        ai::WidgetGetSignalClick(handle).Emit(handle.GetPtr(), result.handled, result.stop);
        return result;
    }
    static std::u16string Text(const std::string& widget)
    {
        const uint16_t* text = ai::WidgetTextGetText(ai::ResPtr(widget.c_str()));
        std::u16string out;
        // Copies up to the terminating zero; a null text gives an empty string, just as an empty
        // one does. The units are converted one by one because uint16_t and char16_t are distinct
        // types, and the copy doesn't change when the widget's text does.
        for (; text && *text; ++text)
            out.push_back(static_cast<char16_t>(*text));
        return out;
    }

    // Holds the pixel shader capability from SetUp to TearDown; the initial false is overwritten
    // before a test body runs.
    bool m_Shaders = false;
};

} // namespace ai_menu_test
