/*
 * Plays typewriter sounds as text is edited, one each for an inserted character, a deleted one and
 * a new line. The signals are fetched without naming a widget, so the logic is not tied to a
 * particular text field.
 */
#include <ozm_ai_global/TextWidgetSound.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Widget.h>

namespace ai {

Ai* TextWidgetSound::Create() { return CreateLogic<TextWidgetSound>(); }

void TextWidgetSound::OnLoadInitStruct(InitStruct& init)
{
    // The third argument is the sound used when the data names none, so the logic can be placed
    // without any settings.
    init.ReadMember("m_insertCharSound", m_insertCharSound, ResPtr("shared.sound.SFX_GL_Menu_Dactylo_Typing_RND"));
    init.ReadMember("m_deleteCharSound", m_deleteCharSound, ResPtr("shared.sound.Sfx_Gl_Menu_Dactylo_Delete"));
    init.ReadMember("m_newLineSound", m_newLineSound, ResPtr("shared.sound.SFX_GL_Menu_Dactylo_Enter"));
}

void TextWidgetSound::OnActivate()
{
    Connect(WidgetTextGetSignalTextInsertChar(), this, &TextWidgetSound::OnInsertChar, 0);
    Connect(WidgetTextGetSignalTextDeleteChar(), this, &TextWidgetSound::OnDeleteChar, 0);
    Connect(WidgetTextGetSignalTextNewLine(), this, &TextWidgetSound::OnNewLine, 0);
}

// Fast typing overlaps its sounds rather than restarting one.
void TextWidgetSound::OnInsertChar(tavik::Resource*) { SoundPlayOver(m_insertCharSound); }

void TextWidgetSound::OnDeleteChar(tavik::Resource*) { SoundPlayOver(m_deleteCharSound); }

void TextWidgetSound::OnNewLine(tavik::Resource*) { SoundPlayOver(m_newLineSound); }

} // namespace ai
