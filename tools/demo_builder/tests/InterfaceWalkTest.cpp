// The interface's part of the demo's walk, played in this process: from the
// chest room, the interface bar's "Journal" opens the journal screen, whose
// first page shows the room's picture the camera took; the player writes a
// note under it, turns to the next page and back, and leaves the journal for
// the room again. There the grave key opens the debug console, where two
// commands typed with completion export the journal and print the engine's
// version; then the in-game menu's credits roll, its options' pages follow
// their tabs (cursor, game, graphics, audio), the audio page takes the
// sound's volume from its slider, and the menu resumes the game. The part
// is watched up to the walk's second zone, its volume up to the options'
// part of the walk.

#include "DemoWalk.h"
#include "WalkProgram.h"

#include <ozm_ai_all/AiJournalInterface.h>
#include <ozm_ai_tavik/AiOptionsManager.h>

#include <ozm_aisdk/AiResource.h>

#include <ozm_tavik/Console.h>
#include <ozm_tavik/Credits.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/Widget2D.h>

#include <orvo_tools/Page.h>
#include <ozm_tavik/ConsolePage.h>
#include <ozm_tavik/Text.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace {

using namespace demo_test;
using InterfaceWalkTest = DemoWalk;

// The journal screen's node and its logic object; the audio options' page.
constexpr const char* kJournalNode = "w6_z06_n111";
// The frames of the block the game program captures: the journal screen
// open on the camera's page, the game options' page and the graphics
// options' page.
const uint32_t kInterfaceStart = WalkBlockStart("interface");
const uint32_t kJournalCapture = kInterfaceStart + 85;
const uint32_t kGamePageCapture = kInterfaceStart + 1000;
const uint32_t kGraphicsCapture = kInterfaceStart + 1080;
// The audio page with the hand on the sound's slider, in its row.
const uint32_t kAudioRowCapture = kInterfaceStart + 1185;
const bool kInterfaceCaptures =
    WalkProgramTest::Capture({kJournalCapture, kGamePageCapture, kGraphicsCapture, kAudioRowCapture});
constexpr const char* kAudioPage = "w6_z06_n061";
constexpr const char* kCursorPage = "w6_z06_n041";

ai::AiJournalInterface* JournalScreen()
{
    auto* resource = dynamic_cast<ai::AiResource*>(tavik::Resource::GetResource("w6_z06_n111.journal"));
    return resource ? dynamic_cast<ai::AiJournalInterface*>(resource->GetAi()) : nullptr;
}

// The console's shown page, line by line.
std::string ConsolePageText()
{
    const tavik::Console* console = tavik::Console::GetSingletonInstance();
    const tavik::ConsolePage* page = console->GetPage(console->GetActivePage());
    std::string text;
    if (page)
        for (auto line = page->GetText().Begin(); line != page->GetText().End(); ++line)
            text += std::string(line->c_str()) + "\n";
    return text;
}

// What the interface's part shows and keeps, watched up to the second zone.
struct InterfaceWatch : DemoWalk::Watch {
    void Frame(uint32_t frame) override
    {
        if (frame == optionsStart && ai::AiOptionsManager::HasInstance())
            volumeKept = ai::AiOptionsManager::GetInstance().GetOverallVolume();
        if (frame >= end)
            return;
        const std::string node = DemoWalk::CurrentNode();
        if (node == kAudioPage && ai::AiOptionsManager::HasInstance())
            volumeSet = ai::AiOptionsManager::GetInstance().GetOverallVolume();
        if (node == kCursorPage)
            for (const char* name : {"speed", "camera", "transparency"})
                if (auto* widget = dynamic_cast<tavik::TextWidget*>(tavik::Resource::GetResource(
                        (std::string("w6_z06_n041.options_ui.") + name + "_text").c_str()))) {
                    tavik::WideString text;
                    widget->GetText(text);
                    std::string narrow;
                    for (const auto character : text)
                        if (character != 0)
                            narrow += static_cast<char>(character);
                    cursorPercents[name] = narrow;
                }
        if (auto* credits = dynamic_cast<tavik::Credits*>(
                tavik::Resource::GetResource("w6_z06_n091.credits_menu_ui.main_credits")))
            creditLines = std::max(creditLines, credits->GetChildren().size());
        if (node == "w1_z01_n030" && tavik::Console::GetSingletonInstance()->IsVisible())
            consolePage = ConsolePageText();
        if (node != kJournalNode)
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
    }

    const uint32_t end = WalkBlockStart("zone 2");
    // The options' part of the walk, which sets the volume again.
    const uint32_t optionsStart = WalkBlockStart("options");
    // The pages the journal screen showed, in order, and whether the first
    // one showed its picture.
    std::vector<uint32_t> pagesShown;
    bool pictureShown = false;
    tavik::WideString note;
    // The console's page while it is open in the room.
    std::string consolePage;
    // The most credit lines shown at once on the credits page.
    size_t creditLines = 0;
    // The sound's volume as the audio page's slider left it, in decibels.
    float volumeSet = 0.0f;
    // The volume as the options' part of the walk finds it.
    float volumeKept = 0.0f;
    // The cursor page's sliders' values as their texts show them.
    std::map<std::string, std::string> cursorPercents;
};
const InterfaceWatch& kInterface = DemoWalk::Watching<InterfaceWatch>();

TEST_F(InterfaceWalkTest, TheJournalConsoleCreditsAndOptionPagesPlayFromTheChestRoom)
{
    const InterfaceWatch& walk = kInterface;
    ASSERT_NE(0u, walk.end);
    ASSERT_TRUE(Played()) << Output();
    const std::vector<std::string> activated = ActivatedBefore(walk.end);

    // The bar's button opens the journal from the chest room, and leaving it
    // gives the room back.
    const auto journal = std::find(activated.begin(), activated.end(), kJournalNode);
    ASSERT_NE(activated.end(), journal);
    ASSERT_NE(activated.begin(), journal);
    EXPECT_EQ("w1_z01_n030", *std::prev(journal));
    ASSERT_NE(activated.end(), std::next(journal));
    EXPECT_EQ("w1_z01_n030", *std::next(journal));
    // The camera's page, then the next one and back.
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 0}), walk.pagesShown);
    EXPECT_TRUE(walk.pictureShown);
    EXPECT_EQ(tavik::WideString(u"Chest open"), walk.note);

    // The console's completed command exported the journal beside the
    // saves: the camera's page with its picture and the note, as character
    // references.
    const fs::path exported = Program().Native("save/journal_export/demo");
    EXPECT_TRUE(fs::exists(exported / "journal.htm"));
    EXPECT_TRUE(fs::exists(exported / "pagelist.htm"));
    const std::string page = FileText(exported / "page000.htm");
    EXPECT_NE(std::string::npos, page.find("<IMG src=\"page000.jpg\">")) << page;
    EXPECT_NE(std::string::npos, page.find("&#x0043;&#x0068;&#x0065;&#x0073;&#x0074;&#x0020;&#x006f;")) << page;
    uint32_t width = 0, height = 0;
    const std::vector<uint32_t> picture = DecodeImage(exported / "page000.jpg", width, height);
    size_t widest = 0;
    EXPECT_GT(ColourCount(picture, widest), 3u);
    // The second one printed its answer on the console's page.
    EXPECT_NE(std::string::npos, walk.consolePage.find("Returned: 405")) << walk.consolePage;

    // From the room the menu, its credits rolling their lines, the menu
    // again and its resume.
    const std::vector<std::string> menus = {"w1_z01_n030", "w6_z06_n011", "w6_z06_n091", "w6_z06_n011",
                                            "w1_z01_n030"};
    EXPECT_NE(activated.end(), std::search(std::next(journal), activated.end(), menus.begin(), menus.end()));
    EXPECT_GE(walk.creditLines, 3u);

    // The menu's options lead to the cursor page, whose tabs lead to the
    // game page, the graphics page and the audio page, and back to the menu
    // and the room; the player dragged the sound's volume slider to about
    // half (some -6 dB), which the game keeps up to the options' part of
    // the walk (whose test reads the options file the game writes at its
    // end).
    const std::vector<std::string> options = {"w6_z06_n011", "w6_z06_n041", "w6_z06_n051", "w6_z06_n071",
                                              kAudioPage,    "w6_z06_n011", "w1_z01_n030"};
    EXPECT_NE(activated.end(), std::search(std::next(journal), activated.end(), options.begin(), options.end()));
    // The cursor page shows the options on its sliders in percent of their
    // ranges: a range that does not hold the option's value (the camera's
    // speed, the free look's degrees a pixel) shows a share past 100.
    ASSERT_EQ(3u, walk.cursorPercents.size());
    for (const auto& [name, percent] : walk.cursorPercents) {
        ASSERT_FALSE(percent.empty()) << "the cursor page's " << name << " slider shows no value";
        EXPECT_LE(std::stoi(percent), 100) << "the cursor page's " << name << " slider shows " << percent;
        EXPECT_GE(std::stoi(percent), 0) << "the cursor page's " << name << " slider shows " << percent;
    }
    EXPECT_LT(walk.volumeSet, -3.0f);
    EXPECT_GT(walk.volumeSet, -10.0f);
    EXPECT_EQ(walk.volumeSet, walk.volumeKept) << "the game did not keep the volume the audio page set";
    EXPECT_EQ(std::vector<std::string>{}, DataReports(Output())) << Output();
}

// Where the pages put what the player reads and moves: over the journal the
// bar's buttons stay inside the window, the bar keeps its place into the
// journal and out, and the console's prompt stays above its buttons; on the option pages each slider's knob lies on its label's row and
// on the rail drawn under it.
const tavik::Widget2D* Widget(const std::string& name)
{
    return dynamic_cast<const tavik::Widget2D*>(tavik::Resource::GetResource(name.c_str()));
}

float Middle(const tavik::Widget2D& widget) { return widget.GetScreenPosition().y + widget.GetHeight() * 0.5f; }

struct LayoutWatch : DemoWalk::Watch {
    void Frame(uint32_t frameNumber) override
    {
        const std::string node = DemoWalk::CurrentNode();
        // From the chest room, where the bar has long had its place.
        if (const tavik::Widget2D* frame = Widget("global.game_interface_bar.bar_frame");
            frame && frameNumber >= kInterfaceStart) {
            const float y = frame->GetScreenPosition().y;
            lowestBar = std::min(lowestBar, y);
            highestBar = std::max(highestBar, y);
        }
        float barTop = 0.0f;
        for (const char* button : {"journal_button", "camera_button", "amulet_button", "zip_button"})
            if (const tavik::Widget2D* widget = Widget(std::string("global.game_interface_bar.bar_frame.") + button)) {
                barTop = std::max(barTop, widget->GetScreenPosition().y + widget->GetHeight());
                if (node == kJournalNode)
                    lowestBarButton = std::min(lowestBarButton, widget->GetScreenPosition().y);
            }
        // The console's command line, where its last drawing left the text.
        const tavik::Console* console = tavik::Console::GetSingletonInstance();
        if (console->IsVisible() && barTop > 0.0f)
            if (const tavik::ConsolePage* page = console->GetPage(console->GetActivePage()); page && page->GetPage()) {
                promptAboveBar = std::min(promptAboveBar, page->GetPage()->GetTextPosition().y - barTop);
                promptSeen = true;
            }
        const auto page = kSliders.find(node);
        if (page == kSliders.end())
            return;
        for (const auto& [slider, label] : page->second) {
            const tavik::Widget2D* knob = Widget(node + ".sliders." + slider + "_knob");
            const tavik::Widget2D* groove = Widget(node + ".sliders." + slider + "_groove");
            const tavik::Widget2D* text = Widget(node + ".options_ui." + label + "_label");
            if (!knob || !groove || !text)
                continue;
            // As the page last showed them, the knobs placed by their rails.
            Offsets& offsets = seen[node + "." + slider];
            offsets.fromLabel = std::abs(Middle(*knob) - Middle(*text));
            offsets.fromRail = std::abs(Middle(*knob) - Middle(*groove));
        }
    }

    // Each page's sliders and the names of their labels.
    const std::map<std::string, std::vector<std::pair<std::string, std::string>>> kSliders = {
        {"w6_z06_n071", {{"brightness", "brightness"}, {"contrast", "contrast"}, {"gamma", "gamma"},
                         {"resolution", "resolution"}}},
        {kCursorPage, {{"speed", "speed"}, {"camera", "camera"}, {"transparency", "transparency"}}},
        {kAudioPage, {{"overall", "sound"}, {"music", "music"}, {"frequency", "frequency"}}}};
    struct Offsets {
        float fromLabel = 0.0f, fromRail = 0.0f;
    };
    std::map<std::string, Offsets> seen;
    float lowestBarButton = 1.0f;
    // Where the bar was seen, lowest and highest, into the journal and out.
    float lowestBar = 1.0f, highestBar = 0.0f;
    // How far the console's command line lay above the bar's buttons.
    bool promptSeen = false;
    float promptAboveBar = 1.0f;
};
const LayoutWatch& kLayout = DemoWalk::Watching<LayoutWatch>();

TEST_F(InterfaceWalkTest, TheBarStaysClearOfTheWindowsEdgeAndTheConsoleAndEachKnobLiesOnItsRowAndRail)
{
    ASSERT_TRUE(Played()) << Output();
    EXPECT_LT(kLayout.lowestBarButton, 0.1f) << "the journal was never seen with the bar";
    EXPECT_GE(kLayout.lowestBarButton, 0.0f) << "the bar's labels are cut by the window's edge";
    // The fades into and out of the journal show the screen before and after
    // together: a bar that moved would be seen twice.
    EXPECT_LT(kLayout.highestBar - kLayout.lowestBar, 1e-4f) << "the bar moves as the journal opens";
    ASSERT_TRUE(kLayout.promptSeen) << "the console was never seen open over the bar";
    EXPECT_GT(kLayout.promptAboveBar, 0.0f) << "the console's prompt is drawn over the bar's labels";
    EXPECT_EQ(10u, kLayout.seen.size());
    // A row is some 0.08 of the screen high: a knob half a row off shows.
    for (const auto& [slider, offsets] : kLayout.seen) {
        EXPECT_LT(offsets.fromLabel, 0.02f) << slider;
        EXPECT_LT(offsets.fromRail, 0.005f) << slider;
    }
}

// The game program plays the walk with captures: the journal's controls
// show their state videos' first frames from the journal's opening on (the
// buttons down the book's fold never played, the slider's strip under its
// knob), not the empty texture of a panel given no picture, nor the noise
// of the delete button before the cursor is on it; and the graphics page
// shows its three check boxes, ticked, left of their rows.
TEST_F(WalkProgramTest, TheJournalsControlsAndTheOptionsCheckBoxesAreDrawn)
{
    ASSERT_TRUE(kInterfaceCaptures);
    ASSERT_EQ(0, Run().Status()) << Run().Output();
    const uint32_t width = 640;
    const std::vector<uint32_t> journal = Picture(kJournalCapture);
    const std::vector<uint32_t> graphics = Picture(kGraphicsCapture);
    ASSERT_EQ(640u * 480u, journal.size());
    ASSERT_EQ(640u * 480u, graphics.size());
    const auto channel = [](uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFFu); };
    // The share of a rectangle's pixels that pass a test.
    const auto share = [&](const std::vector<uint32_t>& pixels, uint32_t left, uint32_t top, uint32_t right,
                           uint32_t bottom, const auto& test) {
        size_t passed = 0, all = 0;
        for (uint32_t y = top; y < bottom; ++y)
            for (uint32_t x = left; x < right; ++x, ++all)
                passed += test(pixels[size_t(y) * width + x]) ? 1 : 0;
        return static_cast<double>(passed) / static_cast<double>(all);
    };
    // A button's colour stands out of the grey of the empty texture: its
    // own channel (red 16, green 8, blue 0) well above the two others.
    const auto tinted = [&](int shift) {
        return [&, shift](uint32_t pixel) {
            const int own = channel(pixel, shift);
            for (const int other : {16, 8, 0})
                if (other != shift && own < channel(pixel, other) + 40)
                    return false;
            return true;
        };
    };
    // Down the fold, from the top: full screen (blue), delete (red, lettered
    // "Del" in white across its middle), previous and next (green), each
    // about 36 by 30 pixels.
    const struct {
        const char* name;
        uint32_t x, y;
        int shift;
        double tint;
    } buttons[] = {{"full screen", 320, 135, 0, 0.8},
                   {"delete", 320, 192, 16, 0.35},
                   {"previous", 320, 248, 8, 0.8},
                   {"next", 320, 296, 8, 0.8}};
    for (const auto& button : buttons)
        EXPECT_GT(share(journal, button.x - 8, button.y - 8, button.x + 9, button.y + 9, tinted(button.shift)),
                  button.tint)
            << "the journal's " << button.name << " button does not show its state";
    EXPECT_GT(share(journal, 312, 184, 329, 201,
                    [&](uint32_t pixel) {
                        return channel(pixel, 16) > 200 && channel(pixel, 8) > 200 && channel(pixel, 0) > 200;
                    }),
              0.08)
        << "the journal's delete button is not labelled";
    // The slider's strip below the book: its brown handle, not grey.
    EXPECT_GT(share(journal, 240, 362, 440, 380, [&](uint32_t pixel) { return channel(pixel, 16) > channel(pixel, 0) + 20; }),
              0.8)
        << "the journal's slider strip does not show its state";
    // Beside the delete button, the page where the noise will show once the
    // cursor is on the button: not its black square.
    EXPECT_LT(share(journal, 285, 189, 298, 199, [&](uint32_t pixel) { return (pixel & 0xFFFFFFu) == 0u; }), 0.2)
        << "the journal's noise shows before the cursor is on the delete button";
    // The graphics page's ticked boxes, left of the effects', the depth of
    // field's and the water's rows (each about 28 pixels square).
    const double ticked = share(graphics, 0, 250, 77, 390, [&](uint32_t pixel) {
        return std::abs(channel(pixel, 16) - 0xF0) < 24 && std::abs(channel(pixel, 8) - 0xD0) < 24 &&
               std::abs(channel(pixel, 0) - 0x80) < 24;
    });
    EXPECT_GT(ticked * 77 * 140, 1800.0) << "the graphics page's check boxes are not drawn";
    // The game page's subtitles, off: their box is drawn empty, its frame
    // round a dark middle, left of the row.
    const std::vector<uint32_t> game = Picture(kGamePageCapture);
    ASSERT_EQ(640u * 480u, game.size());
    const auto gold = [&](uint32_t pixel) {
        return std::abs(channel(pixel, 16) - 0xF0) < 40 && std::abs(channel(pixel, 8) - 0xD0) < 40 &&
               std::abs(channel(pixel, 0) - 0x80) < 40;
    };
    EXPECT_GT(share(game, 86, 210, 128, 250, gold) * 42 * 40, 60.0) << "the unticked box is not drawn";
    EXPECT_LT(share(game, 100, 224, 114, 236, gold), 0.1) << "the subtitles' box is drawn ticked";
}

// Each row of an option page has its mark at the page's left edge, and the
// mark of the row the hand is on is lit: on the audio page, with the hand on
// the sound's slider, the sound's mark is brown and the music's and the
// frequency's are not; on the game page, the hand on the tabs, none is.
TEST_F(WalkProgramTest, TheOptionPagesMarkTheRowTheHandIsOn)
{
    ASSERT_TRUE(kInterfaceCaptures);
    ASSERT_EQ(0, Run().Status()) << Run().Output();
    const std::vector<uint32_t> audio = Picture(kAudioRowCapture);
    const std::vector<uint32_t> game = Picture(kGamePageCapture);
    ASSERT_EQ(640u * 480u, audio.size());
    ASSERT_EQ(640u * 480u, game.size());
    // The share of lit (brown) and of shown (dark grey or brown) pixels in
    // the mark's square, 16 pixels left of the rows, 12 rows high.
    const auto mark = [](const std::vector<uint32_t>& pixels, uint32_t y, bool lit) {
        size_t passed = 0, all = 0;
        for (uint32_t row = y - 6; row < y + 6; ++row)
            for (uint32_t x = 14; x < 30; ++x, ++all) {
                const uint32_t pixel = pixels[size_t(row) * 640 + x];
                const int red = static_cast<int>((pixel >> 16) & 0xFFu), blue = static_cast<int>(pixel & 0xFFu);
                passed += (lit ? red > blue + 40 : red > 16) ? 1 : 0;
            }
        return static_cast<double>(passed) / static_cast<double>(all);
    };
    // The rows' middles from the window's top.
    const struct {
        const char* name;
        uint32_t y;
        bool lit;
    } audioRows[] = {{"sound", 175, true}, {"music", 236, false}, {"frequency", 298, false}},
      gameRows[] = {{"quick travel", 155, false}, {"subtitles", 230, false}, {"help map", 302, false}};
    for (const auto& row : audioRows) {
        EXPECT_GT(mark(audio, row.y, false), 0.6) << "the audio page's " << row.name << " row has no mark";
        EXPECT_EQ(mark(audio, row.y, true) > 0.6, row.lit) << "the audio page's " << row.name << " row's mark";
    }
    for (const auto& row : gameRows) {
        EXPECT_GT(mark(game, row.y, false), 0.6) << "the game page's " << row.name << " row has no mark";
        EXPECT_LT(mark(game, row.y, true), 0.1) << "the game page's " << row.name << " row's mark is lit";
    }
}

} // namespace
