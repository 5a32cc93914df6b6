/*
 * Checks that the events of a text field play the configured or default typing sounds. The fixture
 * creates the sounds and the field; each test adds the logic object, enters the node, emits the
 * widget's signals and counts the sounds played. The object hears the signals from Enter until it
 * goes with its node.
 */
#include "world/MenuWorld.h"

#include <ozm_ai_global/Init.h>
#include <ozm_ai_global/TextWidgetSound.h>

#include <ozm_tavik/TextWidget.h>

#include <string>

namespace ai_logic_test {
namespace {

class TextWidgetSoundTest : public MenuWorld {
protected:
    void SetUp() override
    {
        MenuWorld::SetUp();
        ai::InitAi_global();
        Sounds({"SFX_GL_Menu_Dactylo_Typing_RND", "Sfx_Gl_Menu_Dactylo_Delete", "SFX_GL_Menu_Dactylo_Enter", "key",
                "rub", "bell"});
        m_Field = Add(new tavik::TextWidget(), "name_field");
    }
    // The signals are static members of the widget class, so the field is passed along as the
    // sender.
    void Type(tavik::TextWidget::TextSignal& signal, int times)
    {
        for (int i = 0; i < times; ++i)
            signal.Emit(m_Field);
    }

    tavik::TextWidget* m_Field = nullptr;
};

TEST_F(TextWidgetSoundTest, EachEventPlaysItsSoundOverThoseStillPlaying)
{
    struct Case {
        const char* init;
        const char* insert;
        const char* erase;
        const char* newLine;
    };
    // An empty init text leaves all three names at their defaults; the second case overrides each
    // of them.
    const Case cases[] = {
        {"", "SFX_GL_Menu_Dactylo_Typing_RND", "Sfx_Gl_Menu_Dactylo_Delete", "SFX_GL_Menu_Dactylo_Enter"},
        {"m_insertCharSound(string, shared.sound.key)\nm_deleteCharSound(string, shared.sound.rub)\n"
         "m_newLineSound(string, shared.sound.bell)\n",
         "key", "rub", "bell"},
    };
    for (const Case& c : cases) {
        m_Logic.clear();
        AddLogic("TextWidgetSound", "typing", c.init);
        Enter();
        // Different numbers of events give each sound its own count, so a swapped connection would
        // show.
        Type(tavik::TextWidget::SignalInsertChar, 3);
        Type(tavik::TextWidget::SignalDeleteChar, 2);
        Type(tavik::TextWidget::SignalNewLine, 1);
        EXPECT_EQ(3u, Played(c.insert)) << c.insert;
        EXPECT_EQ(2u, Played(c.erase)) << c.erase;
        EXPECT_EQ(1u, Played(c.newLine)) << c.newLine;
        Leave();
    }
}

TEST_F(TextWidgetSoundTest, TypingStillSoundsAfterDeactivationUntilTheObjectGoes)
{
    AddLogic("TextWidgetSound", "typing", "");
    Enter();
    Object<ai::TextWidgetSound>("typing").OnDesactivate();
    Type(tavik::TextWidget::SignalDeleteChar, 1);
    EXPECT_EQ(1u, Played("Sfx_Gl_Menu_Dactylo_Delete"));
    Leave();
    // The count is cumulative, so staying at 1 means this event played nothing.
    Type(tavik::TextWidget::SignalDeleteChar, 1);
    EXPECT_EQ(1u, Played("Sfx_Gl_Menu_Dactylo_Delete")) << "gone with its node";
}

} // namespace
} // namespace ai_logic_test
