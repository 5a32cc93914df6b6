/*
 * Keeps a font's letters by character code, along with one effect per glyph page, and measures
 * strings with them. The letters are plain pointers owned by the font, while the effects are
 * reference-counted. The font height is a stored maximum over the letters, so each change to the
 * map has to keep it up to date. Codes without a letter fall back to a default letter, which is a
 * separate copy. InitializeDefaultEffect and ShutdownDefaultEffect register and unregister the
 * page effect's class.
 */
#include <orvo_tools/Font.h>

#include <orvo_tools/EffectDefaultFont.h>

#include <orvo/ParameterRenderEnum.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/Texture.h>

#include <algorithm>

namespace orvo_tools {

namespace {

template <class Character>
float StringWidth(const Font& font, const Character* text)
{
    // Null or empty text measures 0, and a character without a letter adds the default letter's
    // width.
    float width = 0.0f;
    for (; text && *text; ++text) {
        if constexpr (sizeof(Character) == 1)
            width += font.GetLetter(WidenCharacter(*text)).GetLetterSize().x;
        else
            width += font.GetLetter(*text).GetLetterSize().x;
    }
    return width;
}

} // namespace

Font* Font::Create()
{
    return new Font;
}

Font::~Font()
{
    for (auto& entry : m_letters)
        delete entry.second;
    m_letters.clear();
    m_effects.clear();
}

orvo::Resource* Font::Clone(orvo::EnumCloneType kind)
{
    // A shared clone is the font itself, with no reference added here.
    if (kind == orvo::CLONE_SHARED)
        return this;
    if (kind != orvo::CLONE_DEEP)
        return nullptr;
    Font* copy = Create();
    if (!copy)
        return nullptr;
    copy->m_defaultLetter = m_defaultLetter;
    copy->m_fontHeight = m_fontHeight;
    copy->m_defaultChar = m_defaultChar;
    // New page effects on the same textures; the source effects' other
    // settings stay with them.
    for (const oxa::RefPtr<orvo::Effect>& effect : m_effects) {
        auto* page = dynamic_cast<EffectDefaultFont*>(effect.Get());
        // An effect of another class still asks for a page, without a texture, so that the pages
        // after it keep their positions.
        copy->AddTexture(page ? page->m_texture.Get() : nullptr);
    }
    for (const auto& [code, letter] : m_letters) {
        Letter* duplicate = new Letter(*letter);
        if (!duplicate) {
            copy->Release(); // still unreferenced: this destroys it
            return nullptr;
        }
        copy->m_letters.emplace(code, duplicate);
    }
    // AddTexture does not touch this count, so it has to be copied.
    copy->m_nbOfTextures = m_nbOfTextures;
    return copy;
}

void Font::SetLetter(const Letter& letter, uint16_t code)
{
    const float height = letter.GetLetterSize().y;
    const auto found = m_letters.find(code);
    if (found == m_letters.end()) {
        Letter* stored = new Letter(letter);
        if (!stored)
            return;
        m_fontHeight = std::max(m_fontHeight, height);
        m_letters.emplace(code, stored);
        return;
    }
    // Assigned in place: the old letter's height is all that is needed of it.
    const float oldHeight = found->second->GetLetterSize().y;
    *found->second = letter;
    // With heights 10 and 8, replacing the 10 by a 6 triggers a recount that yields 8, while
    // replacing the 8 by a 7 leaves the height alone.
    if (height > m_fontHeight)
        m_fontHeight = height;
    else if (oldHeight >= m_fontHeight)
        ComputeFontHeight(); // the tallest letter may have shrunk
}

const Letter& Font::GetLetter(uint16_t code) const
{
    // The reference points at the stored letter or the default one; SetLetterMap deletes letters
    // it replaces, so it should not be kept across such a call.
    const auto found = m_letters.find(code);
    return found != m_letters.end() ? *found->second : m_defaultLetter;
}

bool Font::IsLetterRenderable(uint16_t code) const
{
    const auto found = m_letters.find(code);
    // The default letter does not count: a code missing from the map is not renderable even though
    // GetLetter returns something for it.
    return found != m_letters.end() && found->second->GetMaterialIndex() != Letter::kNoGlyph;
}

float Font::GetStringWidth(const char* text) const
{
    return StringWidth(*this, text);
}

float Font::GetStringWidth(const uint16_t* text) const
{
    return StringWidth(*this, text);
}

void Font::SetDefaultChar(uint16_t code)
{
    m_defaultChar = code;
    const auto found = m_letters.find(code);
    // A copy taken now: a later SetLetter for the same code does not change it. A code without a
    // letter resets it to a blank one, which SetDefaultLetterWidth can then widen.
    m_defaultLetter = found != m_letters.end() ? *found->second : Letter();
}

void Font::SetDefaultLetterWidth(float width)
{
    // A default character with a letter of its own keeps that letter's width.
    if (m_letters.count(m_defaultChar))
        return;
    m_defaultLetter.SetUpperRightTexCoord(oxa::Vector2(width, 0.0f));
}

void Font::AddTexture(orvo::Texture* texture)
{
    const oxa::RefPtr<EffectDefaultFont> effect(static_cast<EffectDefaultFont*>(EffectDefaultFont::Create()));
    // The texture then gains no reference here, which LoadFontFromFile checks for in order to
    // release it.
    if (!effect)
        return;
    effect->m_texture.Set(texture);
    effect->m_colorOp.Set(orvo::TEXTUREOP_MODULATE);
    effect->m_alphaOp.Set(orvo::TEXTUREOP_MODULATE);
    m_effects.push_back(effect);
}

void Font::AddEffect(orvo::Effect* effect)
{
    m_effects.push_back(oxa::RefPtr<orvo::Effect>(effect));
}

void Font::SetLetterMap(const LetterMap& letters)
{
    // Built aside first: should memory run out, the font and the caller's
    // letters are as they were.
    LetterMap merged(m_letters);
    oxa::Vector<Letter*> replaced;
    replaced.reserve(letters.size());
    // The font takes over the given pointers. If it holds A at 65 and B at 66, and gets C at 65
    // and D at 67, it ends with C, B and D, and A is deleted. A pointer already stored under its
    // code is skipped, or it would be deleted while in use. A letter may stand under one code
    // only, since the destructor deletes once per entry.
    for (const auto& [code, letter] : letters) {
        const auto [slot, inserted] = merged.try_emplace(code, letter);
        if (!inserted && slot->second != letter) {
            replaced.push_back(slot->second);
            slot->second = letter;
        }
    }
    // The old letters go only after the swap, when the font's map no longer refers to them.
    m_letters.swap(merged);
    for (Letter* letter : replaced)
        delete letter;
    ComputeFontHeight();
}

void Font::ComputeFontHeight()
{
    m_fontHeight = 0.0f;
    bool first = true;
    for (const auto& entry : m_letters) {
        const float height = entry.second->GetLetterSize().y;
        // The first height is taken as it is, so heights of -3 and -5 give -3 rather than 0; only
        // an empty map gives 0.
        m_fontHeight = first ? height : std::max(m_fontHeight, height);
        first = false;
    }
}

void Font::InitializeDefaultEffect()
{
    orvo::ResourceParameterizedFactory::Register(EffectDefaultFont::kClassID, EffectDefaultFont::GetEditionClassName(),
                                                 &EffectDefaultFont::Create, false, 0);
    EffectDefaultFont::OnRegister();
}

void Font::ShutdownDefaultEffect()
{
    // Makes the call harmless when the class was never registered; the shared parameter list is
    // cleared either way.
    if (orvo::ResourceParameterizedFactory::IsRegistered(EffectDefaultFont::kClassID))
        orvo::ResourceParameterizedFactory::Unregister(EffectDefaultFont::kClassID);
    EffectDefaultFont::ms_parameterList.ClearParameterList();
}

} // namespace orvo_tools
