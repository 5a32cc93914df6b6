#pragma once

#include <orvo_tools/Letter.h>

#include <orvo/Effect.h>
#include <orvo_base/Resource.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo {
class Texture;
}

namespace orvo_tools {

// A bitmap font: 16-bit character codes mapped to letters on glyph pages,
// with one effect per glyph page (effect i draws the letters whose material
// index is i). Every length of a font is in texture-coordinate units of its
// pages; text pages scale them to their own units.
//
// A code without a letter stands for the default letter, which is a copy of
// the default character's letter (or an empty letter without a glyph).
class Font : public orvo::Resource {
public:
    // The font owns every letter of its map.
    using LetterMap = oxa::Map<uint16_t, Letter*>;
    using EffectVector = oxa::Vector<oxa::RefPtr<orvo::Effect>>;

    // Null when memory is out.
    static Font* Create();

    static const char* ClassName() { return "orvo_tools::Font"; }
    const char* GetClassName() const override { return ClassName(); }
    // CLONE_SHARED: the font itself; CLONE_DEEP: a new font with copies of
    // the letters, the default letter and character, the number of textures
    // and one new glyph-page effect per page on the same texture; null for
    // another kind or when memory is out.
    Resource* Clone(orvo::EnumCloneType kind) override;

    // Stores a copy of the letter under the code, replacing any letter there.
    void SetLetter(const Letter& letter, uint16_t code);
    void SetLetter(const Letter& letter, char code) { SetLetter(letter, WidenCharacter(code)); }
    // The letter stored under the code, or the default letter.
    const Letter& GetLetter(uint16_t code) const;
    const Letter& GetLetter(char code) const { return GetLetter(WidenCharacter(code)); }
    // A letter is stored under the code and has a glyph.
    bool IsLetterRenderable(uint16_t code) const;
    bool IsLetterRenderable(char code) const { return IsLetterRenderable(WidenCharacter(code)); }
    const Letter& GetDefaultLetter() const { return m_defaultLetter; }

    // The sum of the letters' widths up to the terminating zero (stored
    // letters whether they have a glyph or not, the default letter for codes
    // without one); 0 for null.
    float GetStringWidth(const char* text) const;
    float GetStringWidth(const uint16_t* text) const;

    // Takes the code's letter as the default letter, or an empty one when
    // the code has none.
    void SetDefaultChar(uint16_t code);
    uint16_t GetDefaultChar() const { return m_defaultChar; }
    // Only while the default character has no letter of its own: every code
    // without a letter then measures `width`.
    void SetDefaultLetterWidth(float width);

    // The largest letter height of the map; 0 without letters.
    float GetFontHeight() const { return m_fontHeight; }

    // Appends a glyph-page effect drawing `texture` (modulated by the vertex
    // colour). The number of textures does not change.
    void AddTexture(orvo::Texture* texture);
    void AddEffect(orvo::Effect* effect);
    int32_t GetNumberOfEffects() const { return static_cast<int32_t>(m_effects.size()); }
    // `index` must lie below GetNumberOfEffects().
    orvo::Effect* GetEffect(int32_t index) const { return m_effects[static_cast<size_t>(index)].Get(); }

    // How many glyph-page files belong to the font, as its file says.
    int32_t GetNbOfTextures() const { return m_nbOfTextures; }
    void SetNbOfTextures(int32_t count) { m_nbOfTextures = count; }

    const LetterMap& GetLetterMap() const { return m_letters; }
    // The font takes every letter of `letters` under its code (freeing a
    // different letter it held there) and owns them from now on; the caller
    // empties its map without freeing them. Each letter must appear once.
    void SetLetterMap(const LetterMap& letters);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph-page effect's class registration, by the module's start and stop.
    static void InitializeDefaultEffect();
    static void ShutdownDefaultEffect();

private:
    Font() = default;
    ~Font() override;

    void ComputeFontHeight();

    EffectVector m_effects;
    LetterMap m_letters;
    Letter m_defaultLetter;
    float m_fontHeight = 0.0f;
    int32_t m_nbOfTextures = 0;
    uint16_t m_defaultChar = 0;
};

} // namespace orvo_tools
