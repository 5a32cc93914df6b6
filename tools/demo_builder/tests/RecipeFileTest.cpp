// The builder's reading of its sources: every fault is told with its file
// and line, and the faults that would break the game without a word are
// refused.

#include "Lettering.h"
#include "OutputFiles.h"
#include "Panorama.h"
#include "Pictures.h"
#include "ProgramRun.h"
#include "RecipeFile.h"
#include "SourceError.h"
#include "Widgets.h"

#include <loaders/GfxTools.h>
#include <loaders/ImageCreator.h>
#include <loaders/ImageInfo.h>
#include <loaders/ImageLoader.h>

#include <test_support/TempFolder.h>

#include <base/RefPtr.h>

#include <gtest/gtest.h>
#include <test_support/BuildPaths.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The message of the fault `read` raises, or "" when it raises none.
std::string Fault(const std::function<void()>& read)
{
    try {
        read();
    } catch (const demo::SourceError& error) {
        return error.what();
    }
    return "";
}

TEST(RecipeFileTest, StatementsKeepTheirLinesAndArguments)
{
    const std::vector<demo::Statement> statements =
        demo::ParseRecipe("r.dsc", "; a comment\n\nsize(256)\n  disc(front, 1, 2, 3, \"#a0b0c0\") ; trailing\nempty()\n");
    ASSERT_EQ(3u, statements.size());
    EXPECT_EQ(3u, statements[0].line);
    EXPECT_EQ((std::vector<std::string>{"256"}), statements[0].arguments);
    EXPECT_EQ(4u, statements[1].line);
    EXPECT_EQ("disc", statements[1].name);
    EXPECT_EQ((std::vector<std::string>{"front", "1", "2", "3", "#a0b0c0"}), statements[1].arguments);
    EXPECT_EQ(0xFFA0B0C0u, statements[1].Colour(4));
    EXPECT_TRUE(statements[2].arguments.empty());
}

TEST(RecipeFileTest, EveryFaultNamesItsFileAndLine)
{
    struct Case {
        std::function<void()> read;
        const char* expected;
    };
    const Case cases[] = {
        {[] { demo::ParseRecipe("p.dsc", "size(256)\ndisc(front, 1, 2\n"); }, "p.dsc:2: a parenthesis is not closed"},
        {[] { demo::ParseRecipe("p.dsc", "\n\nno statement\n"); }, "p.dsc:3: \"no statement\" is no statement"},
        {[] { demo::ParseRecipe("p.dsc", "x(\"open)\n"); }, "p.dsc:1: a quote is not closed"},
        {[] { demo::ParseRecipe("p.dsc", "x(1) y\n"); }, "p.dsc:1: text after the closing parenthesis"},
        {[] { demo::ParseRecipe("p.dsc", "size(9)\n")[0].Integer(0, 16, 1024); }, "p.dsc:1: size: 9 lies outside 16 to 1024"},
        {[] { demo::ParseRecipe("p.dsc", "c(#12345)\n")[0].Colour(0); }, "p.dsc:1: c: \"#12345\" is no colour"},
        {[] { demo::CheckDescriptionText("d.dsc", "{a\n x(1)\n"); }, "d.dsc:1: the section opened here is never closed"},
        {[] { demo::CheckDescriptionText("d.dsc", "x(1)\n}\n"); }, "d.dsc:2: a section is closed that was never opened"},
        {[] { demo::CheckInitFile("i.ai", "m_a(u32, 1)\n; why\nm_b(u32, 2)\n"); }, "i.ai:2: an init file holds no comment"},
        {[] { demo::CheckCommandScript("b.cmd", "Sleep(1)\nLabel\n"); }, "b.cmd:2: "},
        {[] { demo::CheckCommandScript("b.cmd", "A(1,2,3,4,5,6,7,8,9)\n"); }, "b.cmd:1: A has more than eight arguments"},
        {[] { demo::Panorama(demo::ParseRecipe("p.dsc", "size(64)\ngradient(side, #000000, #ffffff)\n")); },
         "p.dsc:2: gradient: \"side\" is no face"},
        {[] { demo::Panorama(demo::ParseRecipe("p.dsc", "size(100)\n")); }, "p.dsc:1: size: the side is no power of two"},
        {[] { demo::ReadWidgets(demo::ParseRecipe("w.dsc", "resource(r)\nbutton(b, frame, 0, 0, 1, 1, n, d, o, s)\n")); },
         "w.dsc:2: button: no widget frame is named before"},
        // A text widget's record holds no children: one given some would
        // lose them without a word.
        {[] { demo::ReadWidgets(demo::ParseRecipe("w.dsc", "resource(r)\ntext_widget(t, -, 0, 0, 1, 1, f, 0.6, #ffffff, "
                                                           "center, null)\nwidget2d(w, t, 0, 0, 1, 1)\n")); },
         "w.dsc:3: widget2d: a text_widget holds no children"},
        {[] { demo::ReadWidgets(demo::ParseRecipe("w.dsc", "resource(r)\ntext_widget(t, -, 0, 0, 1, 1, f, 0.6, #ffffff, "
                                                           "middle, null)\n")); },
         "w.dsc:2: text_widget: a text is aligned left, center or right, not middle"},
        // The travel panel finds its parts by name under its own prefix, and
        // reads none from text: a part it would miss is refused here.
        {[] { demo::ReadWidgets(demo::ParseRecipe("w.dsc", "resource(bar)\nzip(zip, -, 0, 0, 1, 1, e, 0.5)\n")); },
         "w.dsc:2: zip: the travel panel finds its parts as global.game_interface_bar.zip.<name>"},
        {[] { demo::ReadWidgets(demo::ParseRecipe("w.dsc", "resource(game_interface_bar)\n"
                                                           "zip(zip, -, 0, 0, 1, 1, e, 0.5)\n")); },
         "w.dsc:2: zip: the travel panel zip has no zip_arrows"},
        {[] { demo::ReadWidgets(demo::ParseRecipe("w.dsc", "resource(game_interface_bar)\n"
                                                           "zip(zip, -, 0, 0, 1, 1, e, 0.5)\nwidget2d(a, -, 0, 0, 1, 1)\n"
                                                           "widget2d(b, zip, 0, 0, 1, 1)\nzip_arrows(zip, a, b)\n")); },
         "w.dsc:2: zip: the travel panel zip has no widget2d child a"},
    };
    for (const Case& c : cases) {
        const std::string fault = Fault(c.read);
        EXPECT_EQ(0u, fault.rfind(c.expected, 0)) << fault;
    }
    EXPECT_EQ("", Fault([] { demo::CheckCommandScript("b.cmd", "; note\nLabel again\nJump(again)\n"); }));
    EXPECT_EQ("", Fault([] { demo::CheckDescriptionText("d.dsc", "{a b(1)\n {c\n  d(\"x;y\")\n }\n}\n"); }));
}

// A source that is a FIFO would hold the build until someone writes into it:
// it is refused at once with its name.
TEST(RecipeFileTest, ASourceThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    const oxa::test::TempFolder folder("recipe-fifo");
    const std::string pipe = folder.Native("node.dsc");
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    try {
        demo::ReadFile(pipe);
        ADD_FAILURE() << "a FIFO was read";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(pipe + ": is not a regular file", error.what());
    }
}

TEST(PanoramaTest, TheFacesArePaintedAndWrittenAsThePicturesTheyAre)
{
    gfx_tools::Init();
    const demo::Panorama panorama(demo::ParseRecipe(
        "p.dsc", "size(16)\ngradient(front, #ff0000, #0000ff)\nrect(front, 2, 2, 3, 3, #00ff00)\n"));
    const std::vector<uint32_t>& front = panorama.Face(1);
    EXPECT_EQ(0xFFFF0000u, front[0]);
    EXPECT_EQ(0xFF0000FFu, front[15 * 16]);
    EXPECT_EQ(0xFF00FF00u, front[3 * 16 + 3]);
    EXPECT_EQ(0xFF000000u, panorama.Face(0)[0]) << "an unpainted face is black";

    // The engine's PNG reader gives back the painted pixels.
    std::string png = demo::EncodePng(front, 16, 16);
    oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader("png"));
    loader->SetBuffer(0, png.data(), static_cast<uint32_t>(png.size()), nullptr);
    gfx_tools::ImageInfo info;
    ASSERT_TRUE(loader->GetImageInfo(info));
    loader->SetPixelFormat(gfx_tools::PIXELFORMAT_ARGB_8888);
    std::vector<uint32_t> read(16 * 16);
    ASSERT_TRUE(loader->ReadLevel(0, read.data(), 16 * 4, 0));
    EXPECT_EQ(front, read);
    gfx_tools::Shutdown();
}

// A button's face: its frame, and the label's glyphs in the middle in the
// face's ink, small letters in the capital's glyph, unknown characters blank.
TEST(PicturesTest, AButtonIsFramedAndLetteredInTheMiddle)
{
    const demo::Lettering lettering(demo::ParseRecipe(
        "font.dsc", "glyph(I, ..#.., ..#.., ..#.., ..#.., ..#.., ..#.., ..#..)\n"));
    EXPECT_EQ(11u, lettering.TextWidth("ii"));
    demo::PictureRecipe button;
    button.kind = demo::PictureRecipe::Kind::Button;
    button.label = "i~";
    button.width = 40;
    button.height = 20;
    const demo::ButtonFace& face = demo::kButtonFaces[0];
    const std::vector<uint32_t> pixels = demo::PaintButton(button, face, lettering);
    EXPECT_EQ(face.border, pixels[0]);
    EXPECT_EQ(face.background, pixels[5 * 40 + 5]);
    // Scale 2 (the height's three quarters hold 7 rows twice): "i~" is
    // 11 pixels wide, 22 painted, from column 9; the I's stroke is the
    // glyph's third column.
    EXPECT_EQ(2u, lettering.FittingScale("i~", 40, 20));
    size_t inked = 0;
    for (uint32_t y = 0; y < 20; ++y)
        for (uint32_t x = 0; x < 40; ++x)
            if (pixels[y * 40 + x] == face.ink) {
                ++inked;
                EXPECT_TRUE(x == 13 || x == 14) << x;
                EXPECT_TRUE(y >= 3 && y < 17) << y;
            }
    EXPECT_EQ(7u * 2 * 2, inked);
}

// The font's glyph page: every letter's rectangle holds its glyph, and the
// texels a filtered sample at its edges also reads (those half a texel
// outside it) are clear, so that no letter shows a stroke of its
// neighbours on the page, such as the top row of the glyph below.
TEST(LetteringTest, NoLetterReachesTheInkOfAnotherOnTheGlyphPage)
{
    std::string recipe;
    for (char character = 'A'; character <= 'T'; ++character)
        recipe += std::string("glyph(") + character + ", #####, #####, #####, #####, #####, #####, #####)\n";
    const demo::Lettering lettering(demo::ParseRecipe("font.dsc", recipe));
    const demo::Lettering::GlyphPage page = lettering.LayOutPage();
    ASSERT_EQ(20u, page.letters.size());
    ASSERT_EQ(size_t(page.width) * page.height, page.pixels.size());
    const auto inked = [&](int64_t x, int64_t y) {
        return x >= 0 && y >= 0 && x < int64_t(page.width) && y < int64_t(page.height) &&
               (page.pixels[size_t(y) * page.width + size_t(x)] >> 24) != 0;
    };
    for (const demo::Lettering::PageLetter& letter : page.letters) {
        SCOPED_TRACE(letter.character);
        // In texels, top row first.
        const auto left = static_cast<int64_t>(std::lround(letter.u0 * float(page.width)));
        const auto right = static_cast<int64_t>(std::lround(letter.u1 * float(page.width)));
        const auto top = static_cast<int64_t>(std::lround((1.0f - letter.vTop) * float(page.height)));
        const auto bottom = static_cast<int64_t>(std::lround((1.0f - letter.vBottom) * float(page.height)));
        size_t own = 0;
        for (int64_t y = top; y < bottom; ++y)
            for (int64_t x = left; x < right; ++x)
                own += inked(x, y);
        EXPECT_EQ(size_t(demo::Lettering::kGlyphWidth * demo::Lettering::kGlyphHeight), own);
        for (int64_t x = left - 1; x <= right; ++x) {
            EXPECT_FALSE(inked(x, top - 1)) << "above, at column " << x;
            EXPECT_FALSE(inked(x, bottom)) << "below, at column " << x;
        }
        for (int64_t y = top - 1; y <= bottom; ++y) {
            EXPECT_FALSE(inked(left - 1, y)) << "left, at row " << y;
            EXPECT_FALSE(inked(right, y)) << "right, at row " << y;
        }
    }
}

// The files of `from` in a new folder `to`, linked where the file system
// allows it and copied where it does not (another file system).
void LinkedCopy(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links, error);
    if (!error)
        return;
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// The builder on a copy of the sources with one line broken: it names the
// file and the line and leaves the data it made before as it was.
TEST(DemoBuilderTest, ABrokenSourceIsRefusedWithItsNameAndLineAndTheDataStays)
{
    struct Case {
        const char* file;
        const char* appended;
        const char* expected;
        // A word of the file changed first, where given.
        const char* replaced = nullptr;
        const char* by = nullptr;
    };
    const Case cases[] = {
        {"nodes/w1_z01_n020/command_block/walk_on.cmd", "Sleep(100\n", "a parenthesis is not closed"},
        {"nodes/w1_z01_n020/command_block/walk_on.cmd", "VideoPlay(w1_z01_n020.lantern_glow)\n",
         "no command is called \"VideoPlay\""},
        {"sound/sounds.dsc", "note(nothing, 440, 100, 50)\n", "\"nothing\" is no sound declared above"},
        {"sound/sounds.dsc", "plays_in(hall_music, w1_z01_n009, forever)\n", "the world has no node w1_z01_n009"},
        {"sound/sounds.dsc", "heard_in(bell_chime, w1_z03_n009)\n", "the world has no node w1_z03_n009"},
        {"sound/sounds.dsc", "family(chamber_music, bells, bell_toll)\n", "\"bell_toll\" is no sound declared in the file"},
        {"nodes/w1_z01_n020/panels.dsc", "video(odd, 127, 96, 24, 48, #000000, #ffffff)\n",
         "a video's width and height are even"},
        {"common/font/oskerline_18.dsc", "glyph(~, #####, #...#, #...#, #...#, #...#, #...#, ####)\n",
         "a glyph's row is 5 of '#' and '.', not \"####\""},
        {"nodes/w6_z06_n011/pictures.dsc", "button(resume, \"Again\", 256, 64)\n",
         "a picture needs a name of its own"},
        {"nodes/w6_z06_n011/widgets/main_menu_ui.dsc", "{broken:button\n", "is never closed"},
        {"nodes/w1_z01_n020/actors/bellringer.dsc", "turn(ring, arm, 0.3, 0, 0, 0)\n",
         "a bone's keys in a clip follow each other in time"},
        {"common/actors/hand.dsc", "box(pinkie, 0, 0, 0, 1, 1, 1, #ffffff)\n", "the actor has no bone \"pinkie\""},
        {"nodes/w6_z06_n111/panels.dsc", "knob_video(still, 128, 96, 1, #000000, #ffffff)\n",
         "1 lies outside 2 to 600"},
        {"nodes/w6_z06_n111/panels.dsc", "button_panel(far, 30, 0.2, 0.2)\n", "30 lies outside"},
        {"nodes/w6_z06_n111/rails/slider.spl", "{v\n", "is never closed"},
        {"nodes/w1_z02_n040/panels.dsc", "lever_video(stiff, 128, 128, 25, 1, #000000, #ffffff)\n",
         "1 lies outside 2 to 600"},
        {"nodes/w1_z02_n040/panels.dsc", "lever_video(loose, 128, 128, 25, #000000, #ffffff)\n",
         "takes 7 arguments, not 6"},
        {"nodes/w1_z02_n040/rails/lever.dsc", "{rail\n  hotspot(string, w1_z02_n040.knob)\n}\n",
         "the rail's hotspot \"w1_z02_n040.knob\" is no hotspot"},
        {"nodes/w6_z06_n061/widgets.dsc", "slider(loose, -, w6_z06_n061.overall_rail)\n",
         "takes 4 arguments, not 3"},
        {"nodes/w1_z02_n010/particles.dsc", "wind(fountain, gust, 0, 0, 0, 1)\n", "takes 7 arguments, not 6"},
        {"nodes/w1_z02_n010/particles.dsc", "sprites(mist, nothing, 10, 10)\n", "the context has no picture nothing"},
        {"nodes/w1_z02_n010/particles.dsc", "geometry(seeds, 12)\n", "takes 3 arguments, not 2"},
        {"nodes/w1_z02_n010/models.dsc", "grain(pollen, 0.1, #ffffff)\n",
         "the context has a particle system of this name"},
        {"nodes/w1_z02_n010/models.dsc", "grain(seed, 9, #ffffff)\n", "9 lies outside"},
        {"common/models.dsc", "rim(wide, 2, 1, #000000)\n", "1 lies outside"},
        {"common/pictures.dsc", "vignette(soft, 2, 8, #ffffff)\n", "2 lies outside"},
        {"nodes/w1_z02_n020/water.dsc", "pool(pool, 200, 16, 224, 224, 6)\n", "224 lies outside 1 to 56"},
        {"nodes/w1_z02_n030/lights.dsc", "sprite(sun_flare, glow, 1, 0.1)\n", "no flare sun_flare is declared before"},
        {"nodes/w1_z02_n030/lights.dsc", "flare(sun_flare, 95, 0)\n", "95 lies outside"},
        {"nodes/w1_z02_n030/lights.dsc", "panorama_light(lamps)\n", "the panorama is lit by one light set"},
        {"nodes/w1_z02_n030/lights.dsc", "panorama_light(moon)\n", "no light set moon is declared before"},
        {"nodes/w1_z02_n040/panels.dsc", "labelled_video(blank, 128, 128, 12, 2, #000000, #ffffff, #ff0000, \"\")\n",
         "a labelled video has a label"},
        {"common/panels.dsc", "digit_video(odd, 31, 48, 25, #000000, #ffffff)\n", "even"},
        {"nodes/w1_z02_n050/depth.dsc", "gradient(aside, #000000, #ffffff)\n", "\"aside\" is no face"},
        {"common/pictures.dsc", "frame(thin, 2, 48, #ffffff)\n", "2 lies outside"},
        {"common/zip.dsc", "thumbnail(w1_z01_n009, front, 64)\n", "the world has no node w1_z01_n009"},
        {"common/zip.dsc", "thumbnail(w6_z06_n111, aside, 64)\n", "\"aside\" is no face"},
        // Names that find nothing: the engine would leave their hotspot or
        // script dead without a word.
        {"nodes/w1_z01_n010/ai/AiGeometricEvent/door_event.ai", "m_cmd_knock(string, w1_z01_n010.door_clik)\n",
         "\"w1_z01_n010.door_clik\" names nothing the context w1_z01_n010 defines"},
        {"nodes/w1_z01_n020/command_block/walk_on.cmd", "AiUserControlContextualEnter(w1_z01_n020.pasage)\n",
         "\"w1_z01_n020.pasage\" names nothing the context w1_z01_n020 defines"},
        {"nodes/w1_z01_n020/command_block/walk_on.cmd", "AiUserControlContextualEnter(w1_z02_n040.slott)\n",
         "\"w1_z02_n040.slott\" names nothing the context w1_z02_n040 defines"},
        {"nodes/w6_z06_n011/widgets/main_menu_ui.dsc", "over(string, w6_z06_n011.resume_ovr)\n",
         "\"w6_z06_n011.resume_ovr\" names nothing"},
        {"common/debug_console.dsc", "font(string, shared.sound.bell_chim)\n", "names no sound of the world"},
        {"nodes/w1_z01_n010/blocks.dsc", "resource(command_block, door_knock)\n",
         "the command block \"door_knock\" has no script (command_block/door_knock.cmd)"},
        {"nodes/w1_z01_n010/ai/AiGeometricEvent/door_event.ai", "",
         "\"m_cmd_clik\" is no member the class AiGeometricEvent reads here: it reads \"m_cmd_click\"", "m_cmd_click(",
         "m_cmd_clik("},
        {"nodes/w1_z01_n010/ai/AiGenericContextEnter/entry.ai", "m_cmd_leave(string, NULL)\n",
         "\"m_cmd_leave\" is more than the class AiGenericContextEnter reads"},
    };
    // The data the whole sources make, built once: each case starts from a
    // copy of it, as a rebuild after an edit finds the data of the last build.
    const oxa::test::TempFolder made("demo-builder-made");
    const std::string madeData = made.Native("data");
    {
        const demo_test::ProgramRun built({test_support::BuildPath("DEMO_SOURCES_DIR"), madeData},
                                          test_support::BuildPath("DEMO_BUILDER_PROGRAM"));
        ASSERT_EQ(0, built.Status()) << built.Output();
        ASSERT_TRUE(fs::exists(madeData + "/data.dsc"));
    }
    // What a case's refused build left: the builder's status and output,
    // and what its data folder holds afterwards.
    struct Outcome {
        int status = -1;
        std::string output;
        bool dataReplaced = false;
        bool oldDataKept = false;
        bool partialLeft = false;
        std::string failure; // a fault of the case's own preparation
    };
    const auto refuse = [&](const Case& c, const oxa::test::TempFolder& work) {
        Outcome outcome;
        try {
            // The builder only reads the sources and the old data (it writes
            // aside and renames over), so each case's folders link to the
            // files rather than copy them; the one source broken is a file of
            // its own.
            const fs::path sources = work.Native("demo");
            LinkedCopy(test_support::BuildPath("DEMO_SOURCES_DIR"), sources);
            const std::string data = work.Native("data");
            LinkedCopy(madeData, data);
            fs::remove(sources / c.file);
            fs::copy_file(fs::path(test_support::BuildPath("DEMO_SOURCES_DIR")) / c.file, sources / c.file);
            if (c.replaced) {
                std::ifstream in(sources / c.file);
                std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                in.close();
                const size_t at = text.find(c.replaced);
                if (at == std::string::npos)
                    throw std::runtime_error(std::string("no \"") + c.replaced + "\" in " + c.file);
                text.replace(at, std::strlen(c.replaced), c.by);
                std::ofstream(sources / c.file, std::ios::trunc) << text;
            }
            {
                std::ofstream source(sources / c.file, std::ios::app);
                source << c.appended;
            }
            fs::remove(data + "/data.dsc"); // so that a rebuild would show
            const demo_test::ProgramRun refused({sources.string(), data},
                                                test_support::BuildPath("DEMO_BUILDER_PROGRAM"));
            outcome.status = refused.Status();
            outcome.output = refused.Output();
            outcome.dataReplaced = fs::exists(data + "/data.dsc");
            outcome.oldDataKept = fs::exists(data + "/global/w1/z01/n010/w1_z01_n010/panorama.ozmb");
            outcome.partialLeft = fs::exists(data + ".partial");
        } catch (const std::exception& error) {
            outcome.failure = error.what();
        }
        return outcome;
    };
    // The cases are programs of their own: a few run side by side, each in
    // folders of its own (made here, by the one thread that asks the file
    // manager), and their outcomes are checked in order.
    std::vector<std::unique_ptr<oxa::test::TempFolder>> works;
    for (size_t i = 0; i < std::size(cases); ++i)
        works.push_back(std::make_unique<oxa::test::TempFolder>("demo-builder"));
    std::vector<Outcome> outcomes(std::size(cases));
    std::atomic<size_t> next{0};
    std::vector<std::thread> runners(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    for (std::thread& runner : runners)
        runner = std::thread([&] {
            for (size_t i = next++; i < outcomes.size(); i = next++)
                outcomes[i] = refuse(cases[i], *works[i]);
        });
    for (std::thread& runner : runners)
        runner.join();
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const Case& c = cases[i];
        const Outcome& refused = outcomes[i];
        SCOPED_TRACE(std::string(c.appended) + (c.by ? c.by : ""));
        ASSERT_EQ("", refused.failure);
        EXPECT_EQ(1, refused.status);
        EXPECT_NE(std::string::npos, refused.output.find(std::string("demo/") + c.file + ":")) << refused.output;
        EXPECT_NE(std::string::npos, refused.output.find(c.expected)) << refused.output;
        EXPECT_FALSE(refused.dataReplaced) << "the old data was replaced";
        EXPECT_TRUE(refused.oldDataKept);
        EXPECT_FALSE(refused.partialLeft) << "the half-made data was left behind";
    }
}

} // namespace

namespace {

// A section of a widget file: its type, its entries' values by key, the
// sections it holds.
struct WidgetSection {
    std::string name;
    std::string type;
    std::map<std::string, std::string> values;
    std::vector<WidgetSection> children;
};

// The sections of a widget file, read as the engine's text widget files are
// written: "{name:type" opens a section, "}" closes it, "key(kind, value)"
// is an entry of the section it lies in.
std::vector<WidgetSection> ReadWidgetFile(const fs::path& path)
{
    std::ifstream in(path);
    std::vector<WidgetSection> top;
    std::vector<WidgetSection> open;
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line[first] == ';')
            continue;
        line = line.substr(first);
        if (line[0] == '{') {
            const size_t colon = line.find(':');
            open.push_back({line.substr(1, colon - 1), line.substr(colon + 1), {}, {}});
        } else if (line[0] == '}' && !open.empty()) {
            WidgetSection done = std::move(open.back());
            open.pop_back();
            (open.empty() ? top : open.back().children).push_back(std::move(done));
        } else if (!open.empty()) {
            const size_t paren = line.find('('), comma = line.find(", "), close = line.rfind(')');
            if (paren != std::string::npos && comma != std::string::npos && close != std::string::npos)
                open.back().values[line.substr(0, paren)] = line.substr(comma + 2, close - comma - 2);
        }
    }
    return top;
}

// The texts a context declares ("resource(text, name, \"...\")" in the
// files of its folder), by full name.
std::map<std::string, std::string> ContextTexts(const fs::path& folder, const std::string& context)
{
    std::map<std::string, std::string> texts;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        if (file.path().extension() != ".dsc")
            continue;
        std::ifstream in(file.path());
        const std::string prefix = "resource(text, ";
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find(prefix);
            const size_t comma = at == std::string::npos ? at : line.find(", ", at + prefix.size());
            const size_t quote = comma == std::string::npos ? comma : line.find('"', comma);
            if (quote != std::string::npos)
                texts[context + "." + line.substr(at + prefix.size(), comma - at - prefix.size())] =
                    line.substr(quote + 1, line.rfind('"') - quote - 1);
        }
    }
    return texts;
}

// A question as a widget file or a recipe of widget records gives it: the
// labels of its answers, the text it asks, and whether its text and its
// answers lie on a box, a canvas with a picture under them.
struct Question {
    std::string name;
    std::vector<std::string> labels;
    std::string text;
    bool boxed = false;
    // The text widget's full name (of a recipe's question only).
    std::string textWidget;
};

// The questions of a widget file: none of them is boxed, as a canvas named
// there takes no picture and reads no children.
void AddFileQuestions(const fs::path& file, std::vector<Question>& questions)
{
    for (const WidgetSection& popup : ReadWidgetFile(file)) {
        if (popup.type != "popup")
            continue;
        Question question;
        question.name = file.filename().string() + ": " + popup.name;
        for (const char* answer : {"first", "second", "third"}) {
            const auto named = popup.values.find(answer);
            ASSERT_NE(named, popup.values.end()) << question.name << ": " << answer;
            if (named->second == "NULL")
                continue;
            const std::string child = named->second.substr(named->second.rfind('.') + 1);
            const auto button = std::find_if(popup.children.begin(), popup.children.end(),
                                             [&](const WidgetSection& s) { return s.name == child; });
            ASSERT_NE(button, popup.children.end()) << question.name << ": " << named->second;
            question.labels.push_back(button->values.at("normal"));
        }
        for (const WidgetSection& child : popup.children)
            if (child.type == "text_widget" && child.values.count("text"))
                question.text = child.values.at("text");
        questions.push_back(question);
    }
}

// The questions of a recipe of widget records, each boxed when its answers
// and its text are children of one canvas of a picture, inside its frame.
// The failed save's dialog gets its box's picture from its handler, when it
// opens: its canvas is "boxed" by the picture the handler reads.
void AddRecipeQuestions(const fs::path& recipe, const std::string& context, const std::string& givenPicture,
                        std::vector<Question>& questions)
{
    std::ifstream in(recipe);
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const demo::WidgetResourceRecipe& resource : demo::ReadWidgets(demo::ParseRecipe(recipe.string(), source))) {
        const std::vector<demo::WidgetRecipe>& widgets = resource.widgets;
        for (const demo::WidgetRecipe& popup : widgets) {
            if (popup.type != "popup")
                continue;
            Question question;
            question.name = recipe.parent_path().filename().string() + ": " + popup.name;
            const std::string prefix = context + "." + resource.name + "." + popup.name + ".";
            ASSERT_EQ(popup.names.size(), 4u);
            EXPECT_EQ(popup.names[0], context + "." + resource.name + "." + popup.name) << question.name;
            const demo::WidgetRecipe* box = nullptr;
            for (const size_t child : popup.children)
                if (widgets[child].type == "canvas")
                    box = &widgets[child];
            std::vector<const demo::WidgetRecipe*> onBox;
            for (size_t answer = 1; answer < 4; ++answer) {
                const std::string& name = popup.names[answer];
                if (name == "NULL")
                    continue;
                const auto button = std::find_if(widgets.begin(), widgets.end(), [&](const demo::WidgetRecipe& w) {
                    return w.type == "button" && name == prefix + (box ? box->name + "." : "") + w.name;
                });
                ASSERT_NE(button, widgets.end()) << question.name << ": " << name;
                question.labels.push_back(button->names[0]);
                onBox.push_back(&*button);
            }
            for (const demo::WidgetRecipe& widget : widgets)
                if (widget.type == "text_widget" && box &&
                    std::count(box->children.begin(), box->children.end(), size_t(&widget - widgets.data()))) {
                    question.text = widget.names[1];
                    question.textWidget = prefix + box->name + "." + widget.name;
                    onBox.push_back(&widget);
                }
            const std::string picture = box ? box->names[0] : std::string();
            const bool pictured = picture != "-" || (!givenPicture.empty() && prefix + box->name == givenPicture);
            question.boxed = box != nullptr && pictured && !question.text.empty();
            for (const demo::WidgetRecipe* widget : onBox)
                question.boxed = question.boxed && widget->x >= 0.0f && widget->y >= 0.0f &&
                                 widget->x + widget->width <= box->width && widget->y + widget->height <= box->height;
            questions.push_back(question);
        }
    }
}

// The members of a logic object's init file, "name(kind, value)" a line,
// by name.
std::map<std::string, std::string> InitFileMembers(const fs::path& path)
{
    std::map<std::string, std::string> members;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const size_t paren = line.find('('), comma = line.find(", ");
        if (paren != std::string::npos && comma != std::string::npos)
            members[line.substr(0, paren)] = line.substr(comma + 2, line.rfind(')') - comma - 2);
    }
    return members;
}

// The canvas the failed save's dialog handler (its init file's members)
// gives its box's picture, when the file it reads it from is a picture of
// the global context's recipe ("/common/<name>.bin" of a plate there);
// empty otherwise.
std::string HandlersBoxCanvas(const fs::path& sources, std::map<std::string, std::string>& init)
{
    const std::string file = init["m_errorBackgroundTextureName"];
    const std::string folder = "/common/", extension = ".bin";
    if (file.rfind(folder, 0) != 0 || file.size() <= folder.size() + extension.size() ||
        file.compare(file.size() - extension.size(), extension.size(), extension) != 0)
        return std::string();
    const std::string name = file.substr(folder.size(), file.size() - folder.size() - extension.size());
    std::ifstream pictures(sources / "common" / "pictures.dsc");
    for (std::string line; std::getline(pictures, line);)
        if (line.rfind("plate(" + name + ", ", 0) == 0)
            return init["m_errorBackgroundCanvas"];
    return std::string();
}

} // namespace

// Every question the menus ask shows its text on a box, under which the
// pages do not show through, and its answers' labels differ: no answer
// offered twice, a third answer only where it means something of its own.
// The failed save's dialog shows the message its handler writes, and one
// answer, on the box its handler reads.
TEST(WidgetFilesTest, EveryQuestionShowsItsTextOnABoxAndAnswersOfTheirOwn)
{
    const fs::path sources = test_support::BuildPath("DEMO_SOURCES_DIR");
    const struct {
        const char* folder;
        const char* context;
    } contexts[] = {{"shared", "shared"},
                    {"common", "global"},
                    {"nodes/w6_z06_n011", "w6_z06_n011"},
                    {"nodes/w6_z06_n021", "w6_z06_n021"},
                    {"nodes/w6_z06_n031", "w6_z06_n031"},
                    {"nodes/w6_z06_n051", "w6_z06_n051"},
                    {"nodes/w6_z06_n081", "w6_z06_n081"}};
    // The failed save's dialog's handler, by its init file.
    std::map<std::string, std::string> handler =
        InitFileMembers(sources / "common" / "ai" / "AiPopupContextualHandler" / "popup_handler.ai");
    const std::string givenPicture = HandlersBoxCanvas(sources, handler);
    size_t asked = 0;
    for (const auto& context : contexts) {
        std::vector<Question> questions;
        const fs::path widgets = sources / context.folder / "widgets";
        if (fs::exists(widgets))
            for (const fs::directory_entry& file : fs::directory_iterator(widgets))
                AddFileQuestions(file.path(), questions);
        if (fs::exists(sources / context.folder / "widgets.dsc"))
            AddRecipeQuestions(sources / context.folder / "widgets.dsc", context.context, givenPicture, questions);
        const std::map<std::string, std::string> texts = ContextTexts(sources / context.folder, context.context);
        for (const Question& question : questions) {
            SCOPED_TRACE(question.name);
            std::vector<std::string> sorted = question.labels;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "an answer is offered twice";
            if (question.name.find(": io_error") != std::string::npos) {
                EXPECT_EQ(question.labels.size(), 1u);
                EXPECT_TRUE(question.boxed) << "the dialog and its answer lie on no box its handler gives a picture";
                EXPECT_EQ(question.textWidget, handler["m_errorDialogTestWidget"]) << "the handler writes elsewhere";
                continue;
            }
            ++asked;
            EXPECT_GE(question.labels.size(), 2u);
            EXPECT_TRUE(question.boxed) << "the question and its answers lie on no box";
            ASSERT_FALSE(question.text.empty()) << "the question shows no text";
            const auto text = texts.find(question.text);
            ASSERT_NE(text, texts.end()) << question.text << " is no text of the context";
            EXPECT_FALSE(text->second.empty());
        }
    }
    // The quit question, the four the option and save pages share, the help
    // map's two on the game page and its two warnings.
    EXPECT_EQ(asked, 9u);
}

// The interface bar's widgets show what the engine draws from the start:
// the travel panel's scroll images their normal faces (the state textures 4
// and 0) before the cursor first meets them, where a canvas of no picture
// would be a white block; and the picture counter the three digit videos
// the picture device rolls, left to right, where a canvas of no picture
// would be a blank box.
TEST(WidgetFilesTest, TheBarsScrollImagesAndPictureCounterShowTheirPicturesFromTheStart)
{
    const fs::path sources = test_support::BuildPath("DEMO_SOURCES_DIR");
    const fs::path recipe = sources / "common" / "widgets.dsc";
    std::ifstream in(recipe);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<demo::WidgetResourceRecipe> resources =
        demo::ReadWidgets(demo::ParseRecipe(recipe.string(), text));
    const auto interfaceBar = std::find_if(resources.begin(), resources.end(), [](const demo::WidgetResourceRecipe& r) {
        return r.name == "game_interface_bar";
    });
    ASSERT_NE(interfaceBar, resources.end());
    const std::vector<demo::WidgetRecipe>& widgets = interfaceBar->widgets;
    const auto named = [&](const std::string& name) -> const demo::WidgetRecipe* {
        for (const demo::WidgetRecipe& widget : widgets)
            if (widget.name == name)
                return &widget;
        return nullptr;
    };
    const auto zip = std::find_if(widgets.begin(), widgets.end(), [](const auto& w) { return w.type == "zip"; });
    ASSERT_NE(zip, widgets.end());
    // The panel's names: 2 arrows, 5 slots, 10 state textures, 3 scroll
    // images, the empty slot's texture.
    ASSERT_EQ(zip->names.size(), 21u);
    const size_t textures = 7, images = 17;
    for (const auto& [image, face] : {std::pair<size_t, size_t>{0, 4}, {1, 0}}) {
        const demo::WidgetRecipe* canvas = named(zip->names[images + image]);
        ASSERT_NE(canvas, nullptr);
        ASSERT_EQ(canvas->names.size(), 1u);
        EXPECT_EQ(canvas->names[0], "global." + zip->names[textures + face]) << canvas->name;
    }
    // The counter's videos as the bar's init file names them.
    std::map<std::string, std::string> init =
        InitFileMembers(sources / "common" / "ai" / "AiGameInterfaceBar" / "game_bar.ai");
    const demo::WidgetRecipe* counter = named("picture_counter");
    ASSERT_NE(counter, nullptr);
    std::vector<const demo::WidgetRecipe*> digits;
    for (const size_t child : counter->children)
        digits.push_back(&widgets[child]);
    std::sort(digits.begin(), digits.end(), [](const auto* a, const auto* b) { return a->x < b->x; });
    ASSERT_EQ(digits.size(), 3u);
    const char* videos[] = {"m_counterLeftDigitVideo", "m_counterCenterDigitVideo", "m_counterRightDigitVideo"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(digits[i]->type, "canvas");
        ASSERT_EQ(digits[i]->names.size(), 1u);
        EXPECT_EQ(digits[i]->names[0], init[videos[i]]) << digits[i]->name;
    }
}
