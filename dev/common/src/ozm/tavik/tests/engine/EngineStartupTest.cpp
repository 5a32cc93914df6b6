/*
 * Checks how the engine settles its configuration at start-up. The engine tests write preference
 * files into the program and home folders, run InitDeviceIndependent with a command line, then
 * read the result back through Pref, the engine's getters and the recorded shell steps. The files
 * have to be in place before that call, because the merging happens inside it. The remaining tests
 * call the command-line parser, the logic library order and the default save folder directly,
 * without starting an engine.
 */
#include "EngineFixture.h"

#include <test_support/DebuggerCapture.h>

namespace tavik_test {
namespace {

using EnginePreferencesTest = EngineTest;

TEST_F(EnginePreferencesTest, DefaultsStandWithoutAnyFile)
{
    TestApplication application;
    ASSERT_TRUE(Engine().InitDeviceIndependent(&application));
    EXPECT_EQ(&application, Engine().GetApplication());
    EXPECT_STREQ("w6_z01_n021", Pref("set_initial_context"));
    EXPECT_STREQ("english", Pref("localisation.language"));
    EXPECT_STREQ("Vardane IV", Pref("graphic.title_window"));
    // The detection is the player's, never in the program's folder.
    EXPECT_EQ(oxa::FileManager::Instance().NativeToVirtual(m_Home.Native("vardane-iv/detect_config.dsc").c_str()),
              Pref("platform.preferences_files.config"));
    EXPECT_STREQ("true", Pref("ai_library.ozm_ai_w3"));
    EXPECT_EQ(800u, Engine().GetWidth());
    EXPECT_EQ(600u, Engine().GetHeight());
    EXPECT_EQ(32u, Engine().GetBitsPerPixel());
    EXPECT_FALSE(Engine().GetFullScreen());
}

TEST_F(EnginePreferencesTest, LaterSourcesWin)
{
    // Each source sets its own key and overrides every key of the sources before it.
    m_Program.WriteText("game.dsc", "{order\n a ( game )\n b ( game )\n c ( game )\n d ( game )\n e ( game )\n}\n"
                                    "{platform\n {preferences_files\n extra ( \"/exedir/extra.dsc\" )\n }\n}\n");
    // This source stays out of the contest over the order keys. Its one key, checked at the end,
    // shows that the file in the home folder was read.
    m_Home.WriteText("vardane-iv/detect_config.dsc", "{Detection\n {GameOptions\n GraphicsQuality (2)\n }\n}\n");
    // Nothing but the extra entry in game.dsc names this file, so order.b also shows that a source
    // can add another one to the list.
    m_Program.WriteText("extra.dsc", "{order\n b ( extra )\n c ( extra )\n d ( extra )\n e ( extra )\n}\n");
    // Each later file leaves out one more key from the front, so a key's final value names the
    // last source that set it: c is set by game, extra and data, and ends as data.
    m_Program.WriteText("data/data.dsc", "{order\n c ( data )\n d ( data )\n e ( data )\n}\n");
    m_Program.WriteText("user.dsc", "{order\n d ( user )\n e ( user )\n}\n");
    TestApplication application("-order.e line");
    ASSERT_TRUE(Engine().InitDeviceIndependent(&application));
    EXPECT_STREQ("game", Pref("order.a"));
    EXPECT_STREQ("extra", Pref("order.b"));
    EXPECT_STREQ("data", Pref("order.c"));
    EXPECT_STREQ("user", Pref("order.d"));
    EXPECT_STREQ("line", Pref("order.e"));
    EXPECT_STREQ("2", Pref("Detection.GameOptions.GraphicsQuality"));
}

TEST_F(EnginePreferencesTest, TheDataFolderOfTheCommandLineGivesItsOwnDataPreferences)
{
    m_Program.WriteText("data/data.dsc", "{order\n a ( default )\n b ( default )\n}\n");
    // Leaves b out on purpose: a value for order.b could then only come from data/data.dsc.
    m_Program.WriteText("other/data.dsc", "{order\n a ( other )\n}\n");
    // A probe for the mount: the file exists in this folder alone, so finding it under /gamedata
    // tells which folder was mounted.
    m_Program.WriteText("other/only_here.txt", "");
    m_Program.WriteText("user.dsc", "{order\n c ( user )\n}\n");
    TestApplication application(("-platform.data_dir " + m_Program.Virtual("other/")).c_str());
    ASSERT_TRUE(Engine().InitDeviceIndependent(&application));
    EXPECT_STREQ("other", Pref("order.a"));
    EXPECT_STREQ("(none)", Pref("order.b")) << "the default data's preferences are not read";
    EXPECT_STREQ("user", Pref("order.c"));
    EXPECT_TRUE(oxa::FileManager::Instance().FileExists("/gamedata/only_here.txt")) << "the data mounted is the other";
}

TEST_F(EnginePreferencesTest, ANulByteInAPreferenceFileIsReportedWithTheFilesName)
{
    const std::string before = "{order\n a ( user )\n}\n"; // 21 bytes
    // The NUL is added as a char because a C string literal would be cut short there. The text
    // before it is 7 + 12 + 2 = 21 bytes, so counting from zero the NUL sits at offset 21.
    m_Program.WriteText("user.dsc", before + '\0' + "{order\n b ( user )\n}\n");
    TestApplication application;
    // Has to exist before the start-up, which is when the report is written.
    const oxa::test::DebuggerCapture output;
    ASSERT_TRUE(Engine().InitDeviceIndependent(&application));
    EXPECT_STREQ("user", Pref("order.a"));
    EXPECT_STREQ("(none)", Pref("order.b")); // after the NUL byte: not read
    const std::string text = output.Text();
    const size_t report = text.find("A NUL byte at offset 21");
    ASSERT_NE(std::string::npos, report) << text;
    // The search starts at the report, so an earlier mention of the file does not count.
    EXPECT_NE(std::string::npos, text.find("/exedir/user.dsc", report)) << text;
}

TEST_F(EnginePreferencesTest, TheShellGetsTheWindowSettingsInOrder)
{
    // The width is within range and kept, while the height of 100000 is cut to 16384 with a
    // warning that names its key. The engine reads the colour depth under the spelling sreen_bpp:
    // the 16 in the recorded step comes from here, as the default is 32.
    m_Program.WriteText("user.dsc", "{graphic\n screen_width ( 1024 )\n screen_height ( 100000 )\n sreen_bpp ( 16 )\n"
                                    " full_screen ( true )\n stretch ( true )\n title_window ( \"Test Title\" )\n}\n");
    TestApplication application;
    ASSERT_TRUE(Engine().InitDeviceIndependent(&application));
    EXPECT_EQ((std::vector<std::string>{"resolution 1024x16384x16", "full screen on stretch on"}), Steps());
    EXPECT_STREQ("Test Title", application.GetWindowTitle());
    EXPECT_TRUE(m_Warnings.Contains("graphic.screen_height"));

    Steps().clear();
    // The limits hold for direct calls too: 200 is raised to 320, 700 is kept, and the depth stays
    // at the 16 set during start-up.
    Engine().SetResolution(200, 700);
    Engine().SetFullScreen(false, true);
    EXPECT_EQ((std::vector<std::string>{"resolution 320x700x16", "full screen off stretch on"}), Steps());
    EXPECT_EQ(320u, Engine().GetWidth());
    EXPECT_FALSE(Engine().GetFullScreen());
}

TEST(CommandLineTest, OptionsValuesQuotesAndStrayWords)
{
    WarningRecorder warnings;
    // An option followed by another option or by the end of the text gets the value "true". A dash
    // before a digit does not start an option, so "-n -5" gives n the value -5. An unclosed quote
    // runs to the end without a warning, while "stray" and "again" belong to no option and cost
    // one warning each.
    const struct {
        const char* text;
        std::vector<std::pair<std::string, std::string>> options;
        size_t warnings;
    } cases[] = {
        {"", {}, 0},
        {"-windowed", {{"windowed", "true"}}, 0},
        {"-graphic.screen_width 1024 -debug", {{"graphic.screen_width", "1024"}, {"debug", "true"}}, 0},
        {"-a -b x", {{"a", "true"}, {"b", "x"}}, 0},
        {"-title \"two words\"  -n -5", {{"title", "two words"}, {"n", "-5"}}, 0},
        {"stray -a 1 again", {{"a", "1"}}, 2},
        {"-open \"unclosed quote", {{"open", "unclosed quote"}}, 0},
    };
    for (const auto& c : cases) {
        // The recorder counts across all cases, so each case is judged by the difference.
        const size_t before = warnings.Count();
        tavik::CommandLine line(c.text);
        std::vector<std::pair<std::string, std::string>> options;
        for (uint32_t i = 0; i < line.GetOptionCount(); ++i)
            options.emplace_back(line.GetOption(i).name.c_str(), line.GetOption(i).value.c_str());
        EXPECT_EQ(c.options, options) << c.text;
        EXPECT_EQ(c.warnings, warnings.Count() - before) << c.text;
        EXPECT_STREQ(c.text, line.GetText());
    }
    // A repeated name is not an error: the later value wins. A name that was not given yields
    // null, not an empty string.
    tavik::CommandLine line("-x 1 -x 2");
    EXPECT_STREQ("2", line.GetValue("x"));
    EXPECT_EQ(nullptr, line.GetValue("y"));
}

TEST(LogicLibraryOrderTest, FixedOrderFirstThenOtherKeysInByteOrder)
{
    ozm_base::Preference preference;
    // Byte order alone would put "all" and "global" before "tavik" and w3 anywhere.
    for (const char* name : {"ozm_ai_all", "ozm_ai_global", "ozm_ai_tavik", "ozm_ai_w1", "ozm_ai_w2", "ozm_ai_w3",
                             "ozm_ai_w4", "ozm_ai_w5", "ozm_ai_w6", "zz_extra", "aa_extra"})
        preference.Set((std::string("ai_library.") + name).c_str(), "true");
    // Setting a key again replaces its value, which takes w5 out of the expected list.
    preference.Set("ai_library.ozm_ai_w5", "false");
    // A value other than "true" leaves a library out, even under a key outside the fixed order.
    preference.Set("ai_library.off_extra", "no");
    EXPECT_EQ((std::vector<std::string>{"ozm_ai_tavik", "ozm_ai_global", "ozm_ai_w1", "ozm_ai_w2", "ozm_ai_w3",
                                        "ozm_ai_w4", "ozm_ai_w6", "ozm_ai_all", "aa_extra", "zz_extra"}),
              tavik::Engine::LogicLibraryOrder(preference));
}

TEST(DataConfigurationTest, TheDefaultSaveFolderIsUnderTheSystemsDataFolderForThePlayer)
{
    // A null pointer stands for an unset variable, which is a different case from an empty one.
    struct Case {
        const char* dataHome;
        const char* home;
        const char* folder;
    };
    // A trailing slash is not doubled, and an empty XDG_DATA_HOME falls back to HOME just as an
    // unset one does. When neither variable gives an absolute path the result is an empty string,
    // which callers have to expect.
    const Case cases[] = {
        {"/data/home", "/home/u", "/data/home/vardane-iv/save/"},
        {"/data/home/", nullptr, "/data/home/vardane-iv/save/"},
        {"", "/home/u", "/home/u/.local/share/vardane-iv/save/"},
        {nullptr, "", ""},
        {nullptr, nullptr, ""},
        // A relative value names no folder: the next rule is taken.
        {"relxdg", "/home/u", "/home/u/.local/share/vardane-iv/save/"},
        {"relxdg", "home/u", ""},
    };
    for (const Case& c : cases) {
        const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(c.folder, tavik::DataConfiguration::DefaultSaveFolder())
            << (c.dataHome ? c.dataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

} // namespace
} // namespace tavik_test
