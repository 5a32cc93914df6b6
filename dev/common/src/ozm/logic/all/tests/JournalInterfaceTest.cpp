/*
 * Drives the journal node through opening, paging, viewing a picture, typing, deleting and
 * leaving, mostly by calling the node's handlers directly and otherwise by sending keys and
 * clicks. The results are read back from four places: the journal service, the node's widgets, the
 * mode of the user controls and the state of the bar's journal button. N in the comments is the
 * number of active pages, which is the used pages plus one free page as long as the journal has
 * room, and c is the current page. Whatever starts a fade has to be followed by Settle before the
 * final state can be checked.
 */
#include "JournalFixture.h"

#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/InputEvents.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;

// Browsing runs in kFixedScreen. A page turn, the full-screen picture and a note entry switch to
// kStatic and must come back to kFixedScreen, while a deletion leaves the mode alone.
constexpr uint32_t kFixedScreen = ai::AiUserControls::GAME_MODE_SCREEN_FIXED;
constexpr uint32_t kStatic = ai::AiUserControls::GAME_MODE_STATIC;
constexpr uint32_t kEscape = 72;

// Adds the interface bar to the fixture, since the node gets its journal from the bar. Tests that
// need the node without a journal derive from JournalTest instead.
class JournalInterfaceTest : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        // Has to come after the base SetUp, which builds the global context that the bar is placed
        // in and the journal that it names.
        MakeBar();
    }
    // Texts "p0", "p1", ... on the first `used` pages.
    static void Fill(uint32_t used)
    {
        // The page number becomes a single character, u'0' + p, so `used` must not exceed 10.
        // Filling pages 0 to used - 1 leaves page `used` free, which makes N = used + 1 in the
        // fixture's journal of twelve pages.
        for (uint32_t p = 0; p < used; ++p) {
            const std::u16string text = u"p" + std::u16string(1, static_cast<char16_t>(u'0' + p));
            JournalService().SetText(p, tavik::WideString(text.c_str()));
        }
    }
};

TEST_F(JournalInterfaceTest, ReadsItsKeysInOrder)
{
    // The log has to exist before the node is entered, because the keys are read on the way in. An
    // empty result from Compare means no difference from JournalKeys, order included.
    KeyLog log;
    Open(false);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(JournalKeys()));
}

// The expected page is position * (pages - 1) rounded to the nearest whole number: 3.5 / 9 of ten
// pages gives 3.5 and so page 4, while 3.49 / 9 gives page 3. Positions outside 0 to 1 end at the
// first or last page, a single page is always page 0, and a NaN, which no comparison would clamp,
// must give page 0 too.
TEST_F(JournalInterfaceTest, SliderPositionSelectsTheNearestPage)
{
    struct Case {
        float position;
        uint32_t pages;
        uint32_t page;
    };
    // Ten pages: page p sits at p / 9; halfway between two pages rounds up.
    const Case cases[] = {{0.0f, 10, 0},         {1.0f, 10, 9},         {0.5f / 9.0f, 10, 1},
                          {0.49f / 9.0f, 10, 0}, {3.5f / 9.0f, 10, 4},  {3.49f / 9.0f, 10, 3},
                          {0.7f, 1, 0},          {0.4f, 2, 0},          {0.5f, 2, 1},
                          {-0.3f, 10, 0},        {1.4f, 10, 9},         {std::nanf(""), 10, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.page, ai::AiJournalInterface::PageAt(c.position, c.pages)) << c.position << " of " << c.pages;
}

TEST_F(JournalInterfaceTest, ActivationWaitsForTheOpeningVideoBeforeShowingThePage)
{
    Fill(2);
    // Starting on page 1 rather than 0 makes the two slider formulas differ: c / N = 1/3 during
    // the opening and c / (N - 1) = 1/2 afterwards. On page 0 both would be 0.
    JournalService().SetCurrentPage(1);
    Interface& journal = Open(false);
    // Opening: book mode on, menus off, nothing of the page shown yet, the
    // handle at c / N.
    EXPECT_FALSE(Logic<ai::AiMenuManager>("global.menu_manager").Enabled());
    EXPECT_FALSE(ai::WidgetIsVisible(Note()));
    EXPECT_FALSE(ai::WidgetIsVisible(NoteOnly()));
    EXPECT_FALSE(ai::WidgetIsVisible(ResPtr(InJournal("ui.black").c_str())));
    EXPECT_FLOAT_EQ(1.0f / 3.0f, journal.GetSlider().GetPosition()) << "pages 0 and 1 used, page 2 free: N = 3";
    EXPECT_EQ(&JournalService(), journal.GetJournal());

    // An assertion rather than an expectation, as the text and counter below mean nothing until
    // the page is shown.
    ASSERT_TRUE(RunUntil([] { return ai::WidgetIsVisible(NoteOnly()); }, 60));
    EXPECT_EQ(u"p1", TextOf("ui.note_only"));
    // The counter shows the page index plus one, so page 1 reads "002".
    EXPECT_EQ(u"002", TextOf("ui.counter"));
    EXPECT_FLOAT_EQ(0.5f, journal.GetSlider().GetPosition()) << "c / (N - 1) once open";
}

TEST_F(JournalInterfaceTest, PagesOfBothTypesShowTheirPictureAndNote)
{
    StorePicture(0, 64, 48);
    StoreText(0, u"seen");
    StoreText(1, u"text page");
    Interface& journal = Open();
    EXPECT_TRUE(ai::WidgetIsVisible(Picture()));
    EXPECT_TRUE(ai::WidgetIsVisible(Note()));
    EXPECT_FALSE(ai::WidgetIsVisible(NoteOnly()));
    EXPECT_EQ(u"seen", TextOf("ui.note"));
    ASSERT_NE(nullptr, journal.GetPicture());
    // The canvas must show the very texture the node holds, not another one of equal size.
    EXPECT_EQ(journal.GetPicture(), ai::WidgetCanvasGetTexture(Picture()));

    // Pages 0 and 1 are used and page 2 is free, so N = 3 and 0.5 * (3 - 1) = 1 selects page 1.
    // Passing false makes it count as a release, which turns the page with fades, hence the
    // Settle.
    journal.GetSlider().SetPosition(0.5f, false);
    Settle(journal);
    EXPECT_EQ(1u, JournalService().GetCurrentPage());
    EXPECT_FALSE(ai::WidgetIsVisible(Picture()));
    EXPECT_TRUE(ai::WidgetIsVisible(NoteOnly()));
    EXPECT_EQ(u"text page", TextOf("ui.note_only"));
}

TEST_F(JournalInterfaceTest, DraggingSwitchesPagesAtOnceAndTheReleaseTurnsWithTwoFades)
{
    Fill(9); // N = 10
    Interface& journal = Open();
    // While dragging: each crossed page at once, no fade.
    for (uint32_t p = 1; p <= 3; ++p) {
        // The second argument says that the handle is still being dragged. Page p lies at p / (N -
        // 1), here p / 9.
        journal.OnSliderMoved(static_cast<float>(p) / 9.0f, true, nullptr);
        EXPECT_EQ(p, JournalService().GetCurrentPage());
        EXPECT_FALSE(journal.GetTransition().Playing());
        // The digit is the page index plus one: for p = 3, u'1' + 3 is u'4' and the counter reads
        // "004".
        EXPECT_EQ(u"00" + std::u16string(1, static_cast<char16_t>(u'1' + p)), TextOf("ui.counter"));
    }
    // A release on the page shown starts nothing.
    journal.OnSliderMoved(3.0f / 9.0f, false, nullptr);
    EXPECT_FALSE(journal.GetTransition().Playing());
    EXPECT_EQ(kFixedScreen, Mode());

    // A release on another page: the page shown, faded out and in again.
    journal.OnSliderMoved(5.0f / 9.0f, false, nullptr);
    // The journal's current page changes at the release itself. Only the display lags behind,
    // still showing the old page while it fades out from 1 to 0.
    EXPECT_EQ(5u, JournalService().GetCurrentPage());
    EXPECT_TRUE(journal.GetTransition().Playing());
    EXPECT_FLOAT_EQ(1.0f, journal.GetTransition().Start());
    EXPECT_FLOAT_EQ(0.0f, journal.GetTransition().End());
    EXPECT_EQ(kStatic, Mode());
    EXPECT_FALSE(HandShown());
    // With m_pageTurnFadingTime at 5 in JournalKeys, two frames get past the fade-out, so Start
    // has gone from 1 to 0. A longer time there could leave the first fade still playing here.
    Step();
    Step();
    EXPECT_FLOAT_EQ(0.0f, journal.GetTransition().Start()) << "the fade-in follows the fade-out";
    Settle(journal);
    EXPECT_EQ(kFixedScreen, Mode());
    EXPECT_TRUE(HandShown());
    // The page must end fully opaque, since the fade-out took it down to 0 on the way.
    EXPECT_FLOAT_EQ(1.0f, ai::WidgetGetAlpha(NoteOnly()));
    EXPECT_EQ(u"p5", TextOf("ui.note_only"));
}

TEST_F(JournalInterfaceTest, NextAndPreviousStopAtTheEnds)
{
    // Pages 0 and 1 hold text and page 2 is the free one. Next may go on to the free page, so the
    // last reachable page is 2 and not 1.
    Fill(2); // N = 3
    Interface& journal = Open();
    bool handled = false, stop = false;
    journal.OnPreviousButtonClick(nullptr, handled, stop);
    EXPECT_EQ(0u, JournalService().GetCurrentPage()) << "nothing before the first page";
    EXPECT_FALSE(journal.GetTransition().Playing());
    for (uint32_t p = 1; p <= 2; ++p) {
        journal.OnNextButtonClick(nullptr, handled, stop);
        EXPECT_EQ(p, JournalService().GetCurrentPage());
        EXPECT_EQ(kStatic, Mode());
        // Each turn has to finish before the next click, so that every click meets a node that is
        // browsing again.
        Settle(journal);
        EXPECT_EQ(kFixedScreen, Mode());
    }
    journal.OnNextButtonClick(nullptr, handled, stop);
    EXPECT_EQ(2u, JournalService().GetCurrentPage()) << "nothing after the last page";
    EXPECT_FALSE(journal.GetTransition().Playing());
    journal.OnPreviousButtonClick(nullptr, handled, stop);
    EXPECT_EQ(1u, JournalService().GetCurrentPage());
    Settle(journal);
    // Both flags are passed to every click above and never reset, so this one check covers all of
    // them.
    EXPECT_FALSE(handled || stop) << "the buttons write neither flag";
}

TEST_F(JournalInterfaceTest, OnePageKeepsTheSliderAtZeroAndTheButtonsStill)
{
    Interface& journal = Open(); // an empty journal: one active page
    // With N = 1 the formula c / (N - 1) would be 0 / 0, so the position has to be a plain 0.
    EXPECT_FLOAT_EQ(0.0f, journal.GetSlider().GetPosition());
    bool handled = false, stop = false;
    journal.OnNextButtonClick(nullptr, handled, stop);
    journal.OnPreviousButtonClick(nullptr, handled, stop);
    EXPECT_EQ(0u, JournalService().GetCurrentPage());
    EXPECT_FALSE(journal.GetTransition().Playing());
    // An empty note takes typing at once; the counter counts no page yet.
    EXPECT_TRUE(ai::WidgetIsVisible(NoteOnly()));
    EXPECT_EQ(u"000", TextOf("ui.counter"));
}

TEST_F(JournalInterfaceTest, DeletingTheOnlyPageLeavesTheCounterAtNoPage)
{
    // A picture without any text is enough to make the page count as used, which is why the
    // counter starts at "001".
    StorePicture(0, 64, 48);
    Interface& journal = Open();
    EXPECT_EQ(u"001", TextOf("ui.counter"));
    bool handled = false, stop = false;
    journal.OnDeleteButtonClick(nullptr, handled, stop);
    // The page's content is checked only after the fade, as the deletion plays one first.
    Settle(journal);
    EXPECT_EQ(nullptr, journal.GetPicture());
    EXPECT_EQ(u"000", TextOf("ui.counter"));
}

TEST_F(JournalInterfaceTest, TheCounterShowsThePageOnThreeDigits)
{
    // A full journal of the largest size: every page active.
    ReadInit(JournalService(), "m_journalWorld(u32, 6)\nm_journalZone(u32, 6)\nm_journalNode(u32, 111)\n"
                               "m_nbrPicturePages(u32, 999)\n");
    // Text on every page leaves no free page, so here N is the number of pages itself and the last
    // page lies at position 1.
    for (uint32_t p = 0; p < ai::AiJournal::kMaxPages; ++p)
        StoreText(p, u"x");
    Interface& journal = Open();
    // Positions are page / 998 because N - 1 = 998. Page 41 lies at about 0.041 and shows "042"; 8
    // and 998 cover the padding with two zeros and with none.
    for (const auto& [page, shown] : {std::pair<uint32_t, std::u16string>{8, u"009"}, {41, u"042"}, {998, u"999"}}) {
        journal.OnSliderMoved(static_cast<float>(page) / 998.0f, true, nullptr);
        EXPECT_EQ(shown, TextOf("ui.counter")) << page;
    }
}

TEST_F(JournalInterfaceTest, FullScreenPictureFadesInTakesAClickOnlyThenAndFadesOut)
{
    // The journal keeps its pictures square: their aspect (w * 0.75 / h) is
    // 0.75, not the 1 by 0.9 book viewport's.
    ASSERT_NEAR(1.0f / 0.9f, m_Bar->GetBookModeAspectRatio(), 1e-6f);
    // At the sizes given here the two pictures would differ: 400 * 0.75 / 270 = 1.11 equals the
    // viewport's aspect and 400 * 0.75 / 100 = 3 does not. Once both are square, both have aspect
    // 0.75 and both are expected in ui.wide.
    StorePicture(0, 400, 270);
    StorePicture(1, 400, 100);
    JournalService().SetCurrentPage(0);
    Interface& journal = Open();
    const ResPtr full(InJournal("ui.full").c_str()), wide(InJournal("ui.wide").c_str()),
        black(InJournal("ui.black").c_str());
    bool handled = false, stop = false;

    journal.ShowFullScreenPicture(nullptr, handled, stop);
    // Unlike the page and delete buttons, this handler sets both flags.
    EXPECT_TRUE(handled && stop);
    uint16_t width = 0, height = 0, depth = 0;
    journal.GetPicture()->GetRequestedTextureDimensions(width, height, depth, 0);
    // The choice of ui.wide checked below rests on the aspect 0.75, which holds only for equal
    // sides.
    ASSERT_EQ(width, height);
    EXPECT_FALSE(ai::WidgetIsVisible(full));
    EXPECT_TRUE(ai::WidgetIsVisible(wide));
    EXPECT_EQ(journal.GetPicture(), ai::WidgetCanvasGetTexture(wide));
    EXPECT_TRUE(ai::WidgetIsVisible(black));
    EXPECT_EQ(kStatic, Mode());
    // The view becomes modal when the fade-in has ended, not when it starts. Until then a click
    // has nothing to close.
    EXPECT_FALSE(journal.IsModal());
    // Nothing of the page is drawn over the picture's view.
    const ResPtr note(InJournal("ui.note").c_str()), counter(InJournal("ui.counter").c_str());
    EXPECT_FALSE(ai::WidgetIsVisible(note));
    EXPECT_FALSE(ai::WidgetIsVisible(counter));
    // A click during the fade-in is not taken.
    Click(0);
    Step();
    Settle(journal);
    EXPECT_TRUE(journal.IsModal());
    EXPECT_TRUE(ai::WidgetIsVisible(black));
    EXPECT_FLOAT_EQ(1.0f, ai::WidgetGetAlpha(black));
    // Now any click fades it out, back to browsing.
    Click(0);
    Step();
    // Modality ends as soon as the click is taken, while the fade-out is still playing. The
    // widgets are therefore checked only after the Settle that follows.
    EXPECT_FALSE(journal.IsModal());
    Settle(journal);
    EXPECT_FALSE(ai::WidgetIsVisible(black));
    EXPECT_FALSE(ai::WidgetIsVisible(wide));
    EXPECT_TRUE(ai::WidgetIsVisible(note));
    EXPECT_TRUE(ai::WidgetIsVisible(counter));
    EXPECT_EQ(kFixedScreen, Mode());
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, JournalButton()) << "the journal stays open";

    // The next picture, closed by Escape.
    journal.GetSlider().SetPosition(0.5f, false);
    Settle(journal);
    // N is 3 again, so position 0.5 is page 1. Without this guard the second half could pass on
    // page 0's picture.
    ASSERT_EQ(1u, JournalService().GetCurrentPage());
    journal.ShowFullScreenPicture(nullptr, handled, stop);
    EXPECT_TRUE(ai::WidgetIsVisible(wide));
    EXPECT_FALSE(ai::WidgetIsVisible(full));
    Settle(journal);
    Key(ai::INPUT_CATEGORY_ALWAYS, kEscape);
    Settle(journal);
    EXPECT_FALSE(ai::WidgetIsVisible(wide));
    EXPECT_EQ(kFixedScreen, Mode());
    // Escape is used up by the picture's view; had it reached the browsing state as well, the
    // journal would have closed.
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, JournalButton());
}

TEST_F(JournalInterfaceTest, NoPictureMeansNoFullScreenView)
{
    StoreText(0, u"words");
    Interface& journal = Open();
    bool handled = false, stop = false;
    journal.OnFullScreenButtonClick(nullptr, handled, stop);
    // The click is consumed even though there is nothing to show, but no fade starts and the mode
    // stays.
    EXPECT_TRUE(handled && stop);
    EXPECT_FALSE(journal.GetTransition().Playing());
    EXPECT_EQ(kFixedScreen, Mode());
}

TEST_F(JournalInterfaceTest, NoteEntryStoresEveryChangeAndEndsOnAClickOrEscape)
{
    StoreText(0, u"old");
    StoreText(1, u"next");
    Interface& journal = Open();
    bool handled = false, stop = false;
    journal.OnTextClick(NoteOnly().GetPtr(), handled, stop);
    EXPECT_TRUE(handled && stop);
    EXPECT_TRUE(journal.IsNoteEntry());
    EXPECT_TRUE(journal.IsModal());
    EXPECT_EQ(kStatic, Mode());

    // The widget function takes uint16_t characters. char16_t is a distinct type of the same
    // width, hence the cast of the literal.
    ai::WidgetTextSetText(NoteOnly(), reinterpret_cast<const uint16_t*>(u"older"));
    journal.OnTextChanged(NoteOnly().GetPtr());
    // The change is in the journal while the entry is still open, so the text does not depend on
    // how the entry ends.
    EXPECT_EQ(tavik::WideString(u"older"), JournalService().GetText(0));

    // A right click ends the entry, not the journal.
    tavik::MouseEvent right;
    right.m_Button = tavik::MouseEvent::BUTTON_RIGHT;
    right.m_State = tavik::MouseEvent::STATE_PRESSED;
    journal.OnNoteEntryMouseClick(right);
    EXPECT_FALSE(journal.IsModal());
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, JournalButton());
    EXPECT_EQ(kFixedScreen, Mode());
    // The click that ended it is still ignored by the text widgets.
    EXPECT_TRUE(journal.IsNoteEntry());
    // Ending the entry clears the modal state at once but IsNoteEntry only in the next frame. In
    // between, the same click may still arrive at the text widget and must not open a new entry.
    journal.OnTextClick(NoteOnly().GetPtr(), handled, stop);
    EXPECT_FALSE(journal.IsModal());
    // Clears IsNoteEntry. Without this frame the next OnTextClick would be ignored like the one
    // above.
    Step();
    EXPECT_FALSE(journal.IsNoteEntry());

    // Escape ends a second entry and stores the note.
    journal.OnTextClick(NoteOnly().GetPtr(), handled, stop);
    // The test makes no OnTextChanged call this time, so the text is expected in the journal
    // through the end of the entry.
    ai::WidgetTextSetText(NoteOnly(), reinterpret_cast<const uint16_t*>(u"final"));
    Key(ai::INPUT_CATEGORY_ALWAYS, kEscape);
    EXPECT_FALSE(journal.IsModal());
    EXPECT_EQ(tavik::WideString(u"final"), JournalService().GetText(0));
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, JournalButton());
}

TEST_F(JournalInterfaceTest, TheFirstCharacterOnTheFreePageMovesTheSlider)
{
    StoreText(0, u"a");
    Interface& journal = Open(); // N = 2: page 1 is free
    journal.GetSlider().SetPosition(1.0f, false);
    Settle(journal);
    ASSERT_EQ(1u, JournalService().GetCurrentPage());
    ai::WidgetTextSetText(NoteOnly(), reinterpret_cast<const uint16_t*>(u"b"));
    journal.OnTextChanged(NoteOnly().GetPtr());
    // Typing on free page 1 makes it used and page 2 the new free page, so N grows from 2 to 3.
    // The same page then lies at 1 / (3 - 1) = 0.5 instead of 1, and the handle must move without
    // turning the page.
    EXPECT_EQ(3u, JournalService().GetNumberOfActivePages());
    EXPECT_FLOAT_EQ(0.5f, journal.GetSlider().GetPosition());
    EXPECT_EQ(1u, JournalService().GetCurrentPage());
    EXPECT_EQ(u"002", TextOf("ui.counter"));
}

TEST_F(JournalInterfaceTest, DeletionFadesThePictureOutAndMovesTheLaterPagesDown)
{
    StorePicture(0, 64, 48);
    StoreText(0, u"first");
    StoreText(1, u"second");
    StoreText(2, u"third");
    Interface& journal = Open();
    bool handled = false, stop = false;
    journal.OnDeleteButtonClick(nullptr, handled, stop);
    EXPECT_FALSE(handled || stop);
    EXPECT_EQ(kFixedScreen, Mode()) << "the hand and mode stay as they are";
    EXPECT_TRUE(journal.GetTransition().Playing());
    Settle(journal);
    EXPECT_EQ(nullptr, journal.GetPicture());
    EXPECT_EQ(tavik::WideString(u"second"), JournalService().GetText(0));
    // Page 0 had a picture and used ui.note; the page moving into its place has only text, so the
    // display must change over to ui.note_only.
    EXPECT_EQ(u"second", TextOf("ui.note_only"));
    EXPECT_TRUE(ai::WidgetIsVisible(NoteOnly()));

    // A text page goes the same way.
    journal.OnDeleteButtonClick(nullptr, handled, stop);
    Settle(journal);
    EXPECT_EQ(tavik::WideString(u"third"), JournalService().GetText(0));
    // Three used pages and a free one made N = 4, and each deletion takes one away.
    EXPECT_EQ(2u, JournalService().GetNumberOfActivePages());
}

TEST_F(JournalInterfaceTest, TheDeleteButtonLoopsItsNoiseWhileTheCursorIsOnIt)
{
    Interface& journal = Open();
    const ResPtr video(InJournal("noise_video").c_str()), noise(InJournal("ui.noise").c_str());
    // Starts from a known alpha, so that reaching 1 below can only come from the fade.
    ai::WidgetSetAlpha(noise, 0.0f);
    journal.OnDeleteButtonEnter(nullptr);
    EXPECT_TRUE(ai::VideoIsPlaying(video));
    EXPECT_TRUE(ai::VideoGetLooping(video));
    Run(40); // the fade takes half a second
    EXPECT_FLOAT_EQ(1.0f, ai::WidgetGetAlpha(noise));
    journal.OnDeleteButtonLeave(nullptr);
    // The video stops at once when the cursor leaves, while the widget still needs its fade to get
    // back to 0.
    EXPECT_FALSE(ai::VideoIsPlaying(video));
    Run(40);
    EXPECT_FLOAT_EQ(0.0f, ai::WidgetGetAlpha(noise));
}

TEST_F(JournalInterfaceTest, SecondButtonAndEscapeCloseTheJournalButNotDuringATransition)
{
    Fill(2);
    Interface& journal = Open();
    // The user controls' return to the last node is vetoed.
    uint32_t world = 0, zone = 0, node = 0, objections = 0;
    // Listeners object by raising the last argument. Exactly one objection is expected, which
    // keeps the user controls from leaving the node on their own.
    Logic<ai::AiUserControls>("global.user_controls").m_signalExitSubnode.Emit(world, zone, node, objections);
    EXPECT_EQ(1u, objections);

    // During a page turn (mode 4) neither closes the journal.
    bool handled = false, stop = false;
    journal.OnNextButtonClick(nullptr, handled, stop);
    Key(ai::INPUT_CATEGORY_ALWAYS, kEscape);
    Click(1);
    Step(0);
    // The button was set to selected by MakeJournalBar, so it stays selected until something
    // closes the journal.
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, JournalButton());
    Settle(journal);

    Click(1);
    Step(0);
    EXPECT_NE(ai::BUTTON_STATE_SELECTED, JournalButton()) << "the journal button was pressed";
}

TEST_F(JournalInterfaceTest, EscapeClosesTheJournalWhileBrowsing)
{
    Open();
    Key(ai::INPUT_CATEGORY_ALWAYS, kEscape);
    // No frame is run between the key and this check: Escape has to act at once.
    EXPECT_NE(ai::BUTTON_STATE_SELECTED, JournalButton());
}

TEST_F(JournalInterfaceTest, DeactivationRestoresTheViewAndCountsThePagesWithText)
{
    Fill(2);
    Open();
    // Entering another node deactivates the journal node, which is where the menus return and the
    // count is written.
    Enter("w6_z01_n021");
    EXPECT_TRUE(Logic<ai::AiMenuManager>("global.menu_manager").Enabled());
    // The fixture starts this variable at 77, so 2 proves that it was written. The free page is
    // active but has no text and is not counted.
    EXPECT_EQ(2u, Variable<uint32_t>("global.state.personality_test.player_personality_PageInJournal"));
}

TEST_F(JournalInterfaceTest, NoPictureOutlivesItsPage)
{
    StorePicture(0, 64, 48);
    StorePicture(1, 32, 16);
    JournalService().SetCurrentPage(0);
    Interface& journal = Open();
    // The test's own reference keeps the texture alive after the page turn, so its count can still
    // be read. That reference is part of `shown`.
    oxa::RefPtr<orvo::Texture> first(journal.GetPicture());
    ASSERT_TRUE(first);
    const int32_t shown = first->GetRefCount();
    journal.GetSlider().SetPosition(0.5f, false);
    Settle(journal);
    ASSERT_EQ(1u, JournalService().GetCurrentPage());
    EXPECT_LE(first->GetRefCount(), shown - 1) << "the node let page 0's picture go";
    oxa::RefPtr<orvo::Texture> second(journal.GetPicture());
    ASSERT_TRUE(second);
    ASSERT_NE(first, second);
    Enter("w6_z01_n021");
    // Leaving the node has to drop the references of the node, its canvases and the journal alike,
    // which leaves the count at 1.
    EXPECT_EQ(1, second->GetRefCount()) << "only the test holds the picture once the journal is left";
}

// Derives from JournalTest directly, so MakeBar is not called and m_Bar stays null.
class JournalWithoutServiceTest : public JournalTest {};

TEST_F(JournalWithoutServiceTest, OnlyTheWaysOutWorkWithoutAJournal)
{
    // No bar: no journal is handed over.
    oxa::test::DebuggerCapture capture;
    // Does not wait for the page: without a journal no note becomes visible, and the wait would
    // fail. The capture is created first because the message comes while the node is entered.
    Interface& journal = Open(false);
    EXPECT_NE(std::string::npos, capture.Text().find("gives no journal"));
    EXPECT_EQ(nullptr, journal.GetJournal());
    Run(10);
    EXPECT_EQ(u"", TextOf("ui.counter")) << "no page is shown";
    bool handled = false, stop = false;
    // Each of these handlers would otherwise work on the journal, so each must return early when
    // there is none, OnTextChanged even with a null widget.
    journal.OnNextButtonClick(nullptr, handled, stop);
    journal.OnDeleteButtonClick(nullptr, handled, stop);
    journal.OnSliderMoved(0.5f, false, nullptr);
    journal.OnTextChanged(nullptr);
    EXPECT_FALSE(journal.GetTransition().Playing());
    uint32_t world = 0, zone = 0, node = 0, objections = 0;
    Logic<ai::AiUserControls>("global.user_controls").m_signalExitSubnode.Emit(world, zone, node, objections);
    EXPECT_EQ(1u, objections);
    // There is no bar whose button could be checked, so the key and the click only have to run
    // through without a journal.
    Key(ai::INPUT_CATEGORY_ALWAYS, kEscape);
    Click(1);
    Step();
}

} // namespace
} // namespace ai_bench
