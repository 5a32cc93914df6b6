/*
 * Drives text widgets and labels through real font files, emitted key events and simulated frames,
 * then compares the stored text, caret, page and signals with fixed values. A key travels from the
 * global key signal to the widget that is in text entry, which stores it only if the font can show
 * it and the page has room. Rendering turns the stored text into page tasks and also ends the run
 * of characters that can be taken back. The shared font and the class-wide signals outlive a
 * single widget, so a test that changes the font's sign puts it back. Later tests build the same
 * widgets from menu text and from serialized records.
 */
#include "TextWidgetFixture.h"

#include <ozm_tavik_test/FunctionSlot.h>

#include <ozm_tavik/Text.h>

#include <orvo/Texture.h>

namespace tavik_widget_test {
namespace {

using tavik::LocKeyEvent;
using orvo_tools::Page;

// Adds a standard one-line widget and a counting slot to the fixture. The slot is a member, so it
// is still alive when TearDown destroys the widgets it is connected to.
class TextWidgetTest : public TextWidgetFixture {
protected:
    // A page of one line of 20 letters: the font is 0.1 high on a 0.25 high
    // page, two lines do not fit.
    TextWidget& NewText(float height = 0.25f)
    {
        // The font height is a share of the box height: 0.4 of 0.25 gives 0.1. A glyph is half as
        // wide as it is high, so it takes 0.05 and 20 of them fill the width of 1.
        m_Widgets.push_back(std::make_unique<TextWidget>("serif", 1.0f, height, 0.4f, true, Page::ALIGNMENT_CENTER));
        // The list owns the widget and the caller gets a plain reference, valid until TearDown
        // clears the list. The cast holds because the last entry is the one just pushed.
        auto& widget = static_cast<TextWidget&>(*m_Widgets.back());
        widget.SetName("text");
        return widget;
    }
    // Declared before the slot, whose function increments it through the captured fixture.
    int m_Signals = 0;
    tavik_test::FunctionSlot<tavik::Resource*> m_Slot{[this](tavik::Resource*) { ++m_Signals; }};
};

// Follows one widget from construction to drawing: the shared font, the page settings, the hidden
// background, and the tasks that Render makes from the text.
TEST_F(TextWidgetTest, ConstructionTakesTheSharedFontAndLaysTheTextOut)
{
    TextWidget& widget = NewText();
    ASSERT_NE(widget.GetFont(), nullptr);
    // Compares pointers, not contents: the same name, folder and last argument must give the very
    // same font object. Other tests rely on this to change the font a widget uses.
    EXPECT_EQ(widget.GetFont(), tavik::FontManager::GetSingletonInstance()->GetFont("serif", "/common/font/", 1));
    EXPECT_EQ(widget.GetFont()->GetDefaultChar(), 127);
    ASSERT_NE(widget.GetPage(), nullptr);
    EXPECT_EQ(widget.GetPage()->GetAlignment(), Page::ALIGNMENT_CENTER);
    EXPECT_FLOAT_EQ(widget.GetPage()->GetFontHeight(), 0.1f);
    // A colour page tints the glyphs with the text colour.
    auto* effect = dynamic_cast<orvo_tools::EffectDefaultFont*>(widget.GetFont()->GetEffect(0));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->m_colorOp.Get(), orvo::TEXTUREOP_MODULATE);
    // The background is there but hidden until wanted, and follows visibility.
    ASSERT_NE(widget.GetBackground(), nullptr);
    EXPECT_FALSE(widget.GetBackground()->IsVisible());
    widget.ShowBackground(true);
    EXPECT_TRUE(widget.GetBackground()->IsVisible());
    widget.Visible(false);
    EXPECT_FALSE(widget.GetBackground()->IsVisible());
    // Shown again before the alpha is set, so the rest of the test works on a visible widget.
    widget.Visible(true);
    widget.SetBlendAlpha(0.5f);
    EXPECT_FLOAT_EQ(widget.GetBackground()->GetBlendAlpha(), 0.5f);

    SetText(widget, "hello");
    widget.Render(nullptr);
    // Setting the text is followed by a Render here, and the page must then hold tasks to draw.
    EXPECT_GT(widget.GetPage()->GetNumberOfVariableRenderTasks(), 0);
    EXPECT_EQ(widget.GetPage()->GetLines().size(), 1u);
    // The page's tasks are placed at the screen position.
    widget.SetPosition(oxa::Vector2(0.25f, 0.5f));
    widget.Refresh(oxa::Vector2(0.0f, 0.0f));
    oxa::Vector3 translation;
    widget.GetWorldMatrix()->GetMatrix44()->GetTranslation(translation);
    // Screen coordinates lie in the x-z plane: x stays 0.25, while the downward 0.5 becomes z =
    // -0.5 and y stays 0.
    EXPECT_EQ(translation, oxa::Vector3(0.25f, 0.0f, -0.5f));
    widget.Render(nullptr);
    // The task must point to the widget's own matrix object rather than to an equal one, so the
    // identity is compared and not the values.
    EXPECT_EQ(widget.GetPage()->GetVariableRenderTask(0)->GetWorldMatrix(), widget.GetWorldMatrix());
}

// The counterpart of the colour page case: with an alpha-only glyph texture there is no colour to
// multiply, so the text colour is selected as it is.
TEST_F(TextWidgetTest, AnAlphaGlyphPageSelectsTheTextColour)
{
    orvo_tools::Font* font = tavik::FontManager::GetSingletonInstance()->GetFont("serif", "/common/font/", 1);
    ASSERT_NE(font, nullptr);
    const oxa::RefPtr<orvo::Texture> alpha(
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_A_8, 4, 4, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    // Makes sure the texture really reports the alpha format, since the choice under test depends
    // on it.
    ASSERT_EQ(alpha->GetRequestedPixelFormat(), gfx_tools::PIXELFORMAT_A_8);
    auto* effect = dynamic_cast<orvo_tools::EffectDefaultFont*>(font->GetEffect(0));
    ASSERT_NE(effect, nullptr);
    // The texture must be swapped before NewText, because the widget picks the colour operation
    // for the shared font while it is being constructed.
    effect->m_texture.Set(alpha.Get());
    NewText();
    EXPECT_EQ(effect->m_colorOp.Get(), orvo::TEXTUREOP_SELECTARG1);
}

// The caret lands behind the last character, at 3 for "abc" and at 0 for an empty text. Each of
// the first two calls signals once, so emptying the text counts as a change too.
TEST_F(TextWidgetTest, SetTextPlacesTheCaretAndTellsTheChange)
{
    TextWidget& widget = NewText();
    widget.SignalTextChanged.Connect(m_Slot);
    SetText(widget, "abc");
    EXPECT_EQ(Narrow(widget), "abc");
    EXPECT_EQ(widget.GetCaretIndex(), 3);
    SetText(widget, "");
    EXPECT_EQ(widget.GetCaretIndex(), 0);
    EXPECT_EQ(m_Signals, 2);
    // This overload of GetText fills a string of the caller, while the one used by Narrow returns
    // a pointer to zero-terminated characters.
    tavik::WideString copy;
    SetText(widget, "ok");
    widget.GetText(copy);
    EXPECT_EQ(copy, u"ok");
}

// Runs one editing session in which each step starts from the text and caret the step before it
// left, so reordering the keys changes the later expectations.
TEST_F(TextWidgetTest, EntryKeysEditTheTextAtTheCaret)
{
    TextWidget& widget = NewText();
    int inserted = 0, deleted = 0, lines = 0;
    tavik_test::FunctionSlot<tavik::Resource*> insertSlot([&](tavik::Resource*) { ++inserted; });
    tavik_test::FunctionSlot<tavik::Resource*> deleteSlot([&](tavik::Resource*) { ++deleted; });
    tavik_test::FunctionSlot<tavik::Resource*> lineSlot([&](tavik::Resource*) { ++lines; });
    // These signals belong to the class and not to the widget, so the slots would count edits of
    // any text widget. The fixture disconnects them in TearDown.
    TextWidget::SignalInsertChar.Connect(insertSlot);
    TextWidget::SignalDeleteChar.Connect(deleteSlot);
    TextWidget::SignalNewLine.Connect(lineSlot);

    Type("ab");
    EXPECT_EQ(Narrow(widget), ""); // not in entry: the keys go elsewhere
    // The argument is the caret position at which entry starts; other tests pass 1 to start behind
    // the first character.
    widget.ActivateTextEntry(static_cast<uint16_t>(0));
    EXPECT_TRUE(widget.IsTextEntryActive());
    EXPECT_TRUE(widget.IsCaretShown());
    Type("ab#c"); // '#' has no letter
    EXPECT_EQ(Narrow(widget), "abc");
    // Four keys were sent but three were stored: a refused key must not raise the insert signal.
    EXPECT_EQ(inserted, 3);
    Key(LocKeyEvent::CODE_LEFT, true);
    // The caret went from 3 to 2, so Backspace removes the 'b' at index 1 and moves the caret to
    // 1. Delete then removes the 'c' at the caret and leaves the caret where it is. Both raise the
    // same delete signal, hence a count of 2.
    Key(LocKeyEvent::CODE_BACKSPACE);
    EXPECT_EQ(Narrow(widget), "ac");
    EXPECT_EQ(widget.GetCaretIndex(), 1);
    Key(LocKeyEvent::CODE_DELETE, true);
    EXPECT_EQ(Narrow(widget), "a");
    EXPECT_EQ(deleted, 2);
    // Delete at the end, Backspace at 0, Right at the end and Left at 0 do nothing.
    Key(LocKeyEvent::CODE_DELETE, true);
    Key(LocKeyEvent::CODE_RIGHT, true);
    EXPECT_EQ(widget.GetCaretIndex(), 1);
    Key(LocKeyEvent::CODE_LEFT, true);
    Key(LocKeyEvent::CODE_LEFT, true);
    Key(LocKeyEvent::CODE_BACKSPACE);
    EXPECT_EQ(widget.GetCaretIndex(), 0);
    EXPECT_EQ(Narrow(widget), "a");
    // Still 2: keys that find nothing to remove must not raise the signal.
    EXPECT_EQ(deleted, 2);
    // Overwrite replaces the character under the caret.
    Key(LocKeyEvent::CODE_INSERT, true);
    EXPECT_TRUE(widget.IsOverwrite());
    // The caret is at 0 on "a", so 'z' takes the place of 'a' instead of giving "za".
    Type("z");
    EXPECT_EQ(Narrow(widget), "z");
    // The same key switches back to inserting, so that the following Enter is added and does not
    // replace anything.
    Key(LocKeyEvent::CODE_INSERT, true);
    // A carriage return is a line break, which the font needs no letter for.
    Key(LocKeyEvent::CODE_ENTER);
    // The break is stored as a line feed behind the 'z' and raises the new-line signal once.
    EXPECT_EQ(Narrow(widget), "z\n");
    EXPECT_EQ(lines, 1);
    // Hidden, the widget ignores the keys; deactivated, it hears none.
    widget.Visible(false);
    Type("q");
    // Made visible again before entry is ended, so the second 'q' is ignored because of the
    // deactivation and not because the widget is hidden.
    widget.Visible(true);
    widget.DeactivateTextEntry();
    Type("q");
    EXPECT_EQ(Narrow(widget), "z\n");
    EXPECT_FALSE(widget.IsCaretShown());
}

// Fills the page through InsertChar, whose result tells whether the character was kept, and then
// checks that refusals leave the text as it was.
TEST_F(TextWidgetTest, ACharacterThatWouldOverflowThePageIsRefused)
{
    TextWidget& widget = NewText();
    widget.ActivateTextEntry(static_cast<uint16_t>(0));
    int typed = 0;
    // The limit of 1000 keeps the loop finite should the page never report itself full; the
    // assertion after it then fails instead of the test hanging.
    while (widget.InsertChar('a', false) && typed < 1000)
        ++typed;
    ASSERT_LT(typed, 1000);
    ASSERT_GT(typed, 0);
    // The text holds exactly the accepted characters, so the refused one was taken out again and
    // did not stay at the end.
    EXPECT_EQ(Narrow(widget), std::string(static_cast<size_t>(typed), 'a'));
    EXPECT_TRUE(widget.IsTextFitInPage());
    EXPECT_FALSE(widget.InsertChar(10, true));
    // In overwrite mode a refused character leaves the one it would replace.
    widget.ActivateTextEntry(static_cast<uint16_t>(0));
    Key(LocKeyEvent::CODE_INSERT, true);
    // A replacement keeps the length, so it is accepted even though the page has no room for one
    // more letter.
    EXPECT_TRUE(widget.InsertChar('b', false));
    EXPECT_EQ(Narrow(widget)[0], 'b');
    widget.ActivateTextEntry(static_cast<uint16_t>(1));
    // The caret is on the second 'a'. Putting a line break there would not fit, so that 'a' must
    // survive: with 20 letters typed, the text is 'b' and 19 times 'a'.
    EXPECT_FALSE(widget.InsertChar(10, true));
    EXPECT_EQ(Narrow(widget), "b" + std::string(static_cast<size_t>(typed - 1), 'a'));
}

// What the box keeps is what it shows: a marked letter the font has no glyph
// for is written with its plain letters, any other character with the font's
// sign for a missing letter; where the font has no such sign, the key is
// refused and the caret stays.
TEST_F(TextWidgetTest, ACharacterTheFontCannotDrawIsWrittenAsTheBoxShowsIt)
{
    TextWidget& widget = NewText();
    widget.ActivateTextEntry(static_cast<uint16_t>(0));
    const auto type = [](std::u16string_view text) {
        for (const char16_t c : text)
            Key(static_cast<uint16_t>(c));
    };
    // This font's sign (127) has no glyph: only the plain letters stand in.
    type(u"\u00fcn\u00efc\u00f8d\u00e9 \u00df \u20ac \u65e5\u672c \u00f1\\*");
    // The sharp s becomes two letters, while the euro sign, the two ideographs, the backslash and
    // the asterisk are dropped. The three spaces in a row are those that stood around the dropped
    // ones. That makes 7 + 1 + 2 + 3 + 1 = 14 characters, which is also the caret index.
    EXPECT_EQ(Narrow(widget), "unicode ss   n");
    EXPECT_EQ(widget.GetCaretIndex(), 14);
    // Its capitals have none, nor have theirs.
    SetText(widget, "");
    type(u"\u00dcA");
    EXPECT_EQ(Narrow(widget), "");

    orvo_tools::Font& font = *widget.GetFont();
    // The font is shared through the manager, so its sign is remembered here and restored once the
    // keys are typed.
    const uint16_t sign = font.GetDefaultChar();
    font.SetDefaultChar('?');
    type(u"\u00e9\u20ac\u65e5\\*\u00c9");
    // A control character is no letter: a tab, an escape, a delete.
    type(u"\t\u001b\u007f\u0085");
    font.SetDefaultChar(sign);
    // The accented e still turns into its plain letter. The euro sign, the ideograph, the
    // backslash, the asterisk and the capital, whose plain form has no glyph either, give five
    // signs. The four control characters add nothing although a drawable sign is now set.
    EXPECT_EQ(Narrow(widget), "e?????");
}

// Despite its name, DeleteLastChar removes the whole run of characters inserted since the last
// Render, not just one, and moves the caret back to where the run began.
TEST_F(TextWidgetTest, DeleteLastCharTakesBackEveryCharacterInsertedSinceTheLastRender)
{
    TextWidget& widget = NewText();
    SetText(widget, "xyz");
    // Rendering first starts a new run, so that only the typed "ab" can be taken back and not the
    // text set before.
    widget.Render(nullptr);
    widget.ActivateTextEntry(static_cast<uint16_t>(1));
    Type("ab");
    EXPECT_EQ(Narrow(widget), "xabyz");
    widget.DeleteLastChar();
    EXPECT_EQ(Narrow(widget), "xyz");
    EXPECT_EQ(widget.GetCaretIndex(), 1);
    // A render forgets them.
    Type("c");
    widget.Render(nullptr);
    widget.DeleteLastChar();
    // With nothing inserted since the Render, the call leaves both the 'c' and the older text in
    // place.
    EXPECT_EQ(Narrow(widget), "xcyz");
}

// Time moves only through Tick, so the caret phases are exact and do not depend on the speed of
// the machine.
TEST_F(TextWidgetTest, TheCaretBlinksAtTwiceItsFrequencyAndFocusFollowsItsPhase)
{
    TextWidget& widget = NewText();
    widget.ActivateTextEntry(static_cast<uint16_t>(0));
    EXPECT_FALSE(widget.GetCaretTimer().IsStarted()); // no frequency: steady
    Tick(1000);
    EXPECT_TRUE(widget.IsCaretShown());

    widget.SetBlinkFrequency(2.0f);
    // Entry is activated again after the frequency is set, since it was first activated without
    // one and no timer was started then.
    widget.ActivateTextEntry(static_cast<uint16_t>(0));
    // One blink has a shown and a hidden phase, so the timer runs at twice the frequency: 1000 ms
    // / (2 * 2) = 250 ms for each phase.
    EXPECT_EQ(widget.GetCaretTimer().GetTick(), 250u);
    Tick(260); // past the tick
    EXPECT_FALSE(widget.IsCaretShown());
    // Losing the focus in the hidden phase is not taken.
    widget.GainFocus();
    widget.LostFocus();
    // A loss of focus during the hidden phase is ignored, so the caller has to repeat it once the
    // caret is shown again.
    EXPECT_FALSE(widget.IsFocusLost());
    Tick(260);
    EXPECT_TRUE(widget.IsCaretShown());
    widget.LostFocus();
    EXPECT_TRUE(widget.IsFocusLost());
    EXPECT_FALSE(widget.HasFocus());
    widget.GainFocus();
    EXPECT_FALSE(widget.IsFocusLost());
    EXPECT_TRUE(widget.HasFocus());

    widget.DeactivateTextEntry();
    EXPECT_FALSE(widget.GetCaretTimer().IsStarted());
    Tick(260);
    EXPECT_FALSE(widget.IsCaretShown());
}

// The entries behind the colour may be left out. "short" stops there and shows the defaults,
// "full" gives all of them and a child as well.
TEST_F(TextWidgetTest, WidgetFilesGiveTheOptionalEntriesInOrder)
{
    oxa::test::TempFolder folder("text-files");
    std::unique_ptr<tavik::Resource> menu = tavik_test::LoadWidgetFile(
        folder, "{short:text_widget position(vector2, 0.1, 0.2) width(f32, 0.5) height(f32, 0.25)\n"
                "  font(string, serif) size(f32, 0.4) color(vector3, 1, 0, 0)\n}\n"
                "{full:text_widget position(vector2, 0, 0) width(f32, 1) height(f32, 0.5)\n"
                "  font(string, serif) size(f32, 0.2) color(vector3, 0, 1, 0)\n"
                "  background(bool, true) align(string, right) text(string, global.title) blink(f32, 2)\n"
                "  {caption:label position(vector2, 0.5, 0.5)}\n}\n");
    ASSERT_NE(menu, nullptr);
    auto* brief = static_cast<TextWidget*>(menu->FindResource("short"));
    ASSERT_NE(brief, nullptr);
    EXPECT_EQ(brief->GetType(), TextWidget::GetStaticType());
    EXPECT_FLOAT_EQ(brief->GetWidth(), 0.5f);
    ASSERT_NE(brief->GetPage(), nullptr);
    EXPECT_FLOAT_EQ(brief->GetPage()->GetWidth(), 0.5f);
    EXPECT_EQ(brief->GetPage()->GetFont(), brief->GetFont());
    // Colour parts are written from 0 to 1 in the file and kept as bytes, so 1 becomes 255.
    EXPECT_EQ(brief->GetPage()->GetFontColor().GetRed(), 255);
    EXPECT_EQ(brief->GetAlignment(), Page::ALIGNMENT_LEFT);
    EXPECT_EQ(brief->GetBackground(), nullptr);
    EXPECT_TRUE(brief->GetTextResourceName().empty());
    EXPECT_FLOAT_EQ(brief->GetBlinkFrequency(), 0.0f);
    EXPECT_TRUE(brief->GetChildren().empty());

    auto* full = static_cast<TextWidget*>(menu->FindResource("full"));
    ASSERT_NE(full, nullptr);
    EXPECT_NE(full->GetBackground(), nullptr);
    EXPECT_EQ(full->GetAlignment(), Page::ALIGNMENT_RIGHT);
    EXPECT_EQ(full->GetPage()->GetAlignment(), Page::ALIGNMENT_RIGHT);
    EXPECT_EQ(full->GetTextResourceName(), "global.title");
    EXPECT_FLOAT_EQ(full->GetBlinkFrequency(), 2.0f);
    ASSERT_EQ(full->GetChildren().size(), 1u);
    EXPECT_EQ(full->GetChildren()[0]->GetType(), tavik::Label::GetStaticType());

    // Activation takes the named text; a missing one keeps the text.
    auto* title = static_cast<tavik::Text*>(tavik::Text::CreateResource(nullptr));
    title->SetName("title");
    title->SetText(u"welcome");
    // Added to the global context under the name "title", the text is what "global.title" refers
    // to. It has to be there before Activate, which does the lookup.
    ASSERT_TRUE(Global()->AddResource(title));
    full->Activate();
    EXPECT_EQ(Narrow(*full), "welcome");
    brief->Activate();
    EXPECT_EQ(Narrow(*brief), "");
    // Removing a resource from the context does not delete it, so the test does both, in this
    // order.
    Global()->RemoveResource(title);
    delete title;
    full->Activate();
    EXPECT_EQ(Narrow(*full), "welcome");
    EXPECT_TRUE(m_Warnings.Contains("no text \"global.title\""));
}

// Writes a record by hand and reads it back in each format. The codes 1, 2 and 3 mean left, centre
// and right; a code outside them, such as 7, falls back to left.
TEST_F(TextWidgetTest, RecordsNumberTheirAlignmentsFromOne)
{
    struct Case {
        uint32_t code;
        Page::enumAlignment alignment;
    };
    for (const Case c : {Case{1, Page::ALIGNMENT_LEFT}, Case{2, Page::ALIGNMENT_CENTER}, Case{3, Page::ALIGNMENT_RIGHT},
                         Case{7, Page::ALIGNMENT_LEFT}}) {
        for (Format format : tavik_test::kFormats) {
            SCOPED_TRACE(tavik_test::FormatName(format));
            const std::string bytes = tavik_test::Write(format, [&](oxa::Serializer& s) {
                s.Begin();
                tavik::WriteResourceFields(s, "record");
                // The position is a nested block of its own, and so is the colour further down.
                // The order of the fields and the Begin and End pairs must match what the loader
                // reads.
                s.Begin();
                float x = 0.5f, y = 0.25f, width = 1.0f, height = 0.5f, size = 0.2f, red = 0.0f, green = 0.0f,
                      blue = 1.0f, blink = 4.0f;
                bool background = true;
                uint32_t alignment = c.code;
                s.Serialize(x);
                s.Serialize(y);
                s.End();
                s.Serialize(width);
                s.Serialize(height);
                tavik::WriteScrambledBlock(s, "serif");
                s.Serialize(size);
                s.Begin();
                s.Serialize(red);
                s.Serialize(green);
                s.Serialize(blue);
                s.End();
                s.Serialize(background);
                s.Serialize(alignment);
                // The word "null" stands for no text resource, and the widget read from it has an
                // empty name.
                tavik::WriteScrambledBlock(s, "null");
                s.Serialize(blink);
                s.End();
            });
            std::unique_ptr<tavik::Resource> read;
            tavik_test::Read(format, bytes, [&](oxa::Serializer& s) {
                read.reset(tavik::ResourceLoader::Create(TextWidget::ResourceID(), s));
            });
            ASSERT_NE(read, nullptr);
            ASSERT_EQ(read->GetType(), TextWidget::GetStaticType());
            auto* widget = static_cast<TextWidget*>(read.get());
            EXPECT_EQ(widget->GetAlignment(), c.alignment);
            ASSERT_NE(widget->GetPage(), nullptr);
            EXPECT_EQ(widget->GetPage()->GetAlignment(), c.alignment);
            // Height 0.5 times relative size 0.2 gives 0.1.
            EXPECT_FLOAT_EQ(widget->GetPage()->GetFontHeight(), 0.1f);
            EXPECT_EQ(widget->GetPage()->GetFontColor().GetBlue(), 255);
            EXPECT_NE(widget->GetBackground(), nullptr);
            EXPECT_TRUE(widget->GetTextResourceName().empty());
            EXPECT_FLOAT_EQ(widget->GetBlinkFrequency(), 4.0f);
            EXPECT_FLOAT_EQ(widget->GetPosition().x, 0.5f);
        }
    }
}

// Covers labels read from a menu, a label made without a font, and the type names under which the
// widget creator knows both classes.
TEST_F(TextWidgetTest, LabelsDrawOneLineInTheDefaultFont)
{
    oxa::test::TempFolder folder("label-files");
    std::unique_ptr<tavik::Resource> menu = tavik_test::LoadWidgetFile(
        folder, "{caption:label position(vector2, 0.25, 0.5) width(f32, 1) height(f32, 1)}\n");
    ASSERT_NE(menu, nullptr);
    auto* label = static_cast<tavik::Label*>(menu->FindResource("caption"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->GetFont(), nullptr);
    ASSERT_NE(label->GetPage(), nullptr);
    label->Refresh(oxa::Vector2(0.0f, 0.0f));
    label->SetText("ready");
    EXPECT_STREQ(label->GetText(), "ready");
    // Unlike in the text widget test above, no Render is called here: setting the text is enough
    // to give the page its tasks.
    EXPECT_GT(label->GetPage()->GetNumberOfVariableRenderTasks(), 0);

    // A record gives no font: it is read when the label is first drawn.
    tavik::Label record;
    EXPECT_EQ(record.GetFont(), nullptr);
    record.Render(nullptr);
    EXPECT_NE(record.GetFont(), nullptr);

    tavik::WidgetCreator* creator = tavik::WidgetCreator::GetSingletonInstance();
    // The creator hands over ownership, and the names are the same type words that the menu texts
    // use after the colon.
    std::unique_ptr<tavik::Widget> text(creator->Create("text_widget"));
    std::unique_ptr<tavik::Widget> other(creator->Create("label"));
    ASSERT_TRUE(text && other);
    EXPECT_EQ(text->GetType(), TextWidget::GetStaticType());
    EXPECT_EQ(other->GetType(), tavik::Label::GetStaticType());
}

} // namespace
} // namespace tavik_widget_test
