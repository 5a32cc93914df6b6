/*
 * Stores a font as its texture count, its letter count and one block per letter with code, two
 * texture coordinates and material index. Writing walks the font's own letter map; reading builds
 * new letters in m_read, which the record owns until Create gives them to the font.
 */
#include <orvo_loader/FontHelper.h>

#include <orvo_loader/StreamFields.h>

#include <memory>

namespace orvo_loader {

namespace {

void WriteLetter(oxa::Serializer& serializer, uint16_t code, const orvo_tools::Letter& letter)
{
    oxa::Vector2 lowerLeft = letter.GetLowerLeftTexCoord();
    oxa::Vector2 upperRight = letter.GetUpperRightTexCoord();
    int32_t materialIndex = letter.GetMaterialIndex();
    serializer.Identify("Letter");
    serializer.Begin();
    Field(serializer, "Code", code);
    serializer.Identify("OrvoLetter");
    Vector2Value(serializer, lowerLeft);
    Vector2Value(serializer, upperRight);
    serializer.Serialize(materialIndex);
    serializer.End();
}

// A new letter from the stream, and its code.
std::unique_ptr<orvo_tools::Letter> ReadLetter(oxa::Serializer& serializer, uint16_t& code)
{
    oxa::Vector2 lowerLeft(0.0f, 0.0f), upperRight(0.0f, 0.0f);
    int32_t materialIndex = orvo_tools::Letter::kNoGlyph;
    // The values must be read in the sequence WriteLetter sends them: code, lower left, upper
    // right, material index.
    serializer.Begin();
    serializer.Serialize(code);
    Vector2Value(serializer, lowerLeft);
    Vector2Value(serializer, upperRight);
    serializer.Serialize(materialIndex);
    serializer.End();
    std::unique_ptr<orvo_tools::Letter> letter(new orvo_tools::Letter(lowerLeft, upperRight, materialIndex));
    if (!letter)
        throw oxa::MemoryException();
    return letter;
}

} // namespace

FontHelper::~FontHelper()
{
    // Frees the letters when reading stops before Create. After writing or a finished Create
    // m_read is empty and nothing is deleted.
    for (auto& entry : m_read)
        delete entry.second;
}

void FontHelper::Fill(orvo_tools::Font& font, oxa::Serializer&)
{
    m_nbOfTextures = font.GetNbOfTextures();
    // Points into the font, so the font must stay alive and its map unchanged until Serialize is
    // done.
    m_letters = &font.GetLetterMap();
    m_nbOfLetters = static_cast<int32_t>(m_letters->size());
}

void FontHelper::Serialize(oxa::Serializer& serializer)
{
    Field(serializer, "Number of textures", m_nbOfTextures);
    Field(serializer, "Number of letters", m_nbOfLetters);
    if (serializer.IsWriting()) {
        for (const auto& [code, letter] : *m_letters)
            WriteLetter(serializer, code, *letter);
        return;
    }
    // A count of 0 or below reads no letter.
    if (m_nbOfLetters <= 0)
        return;
    CheckCount(serializer, static_cast<uint64_t>(m_nbOfLetters), kLetterBytes, "Number of letters");
    for (int32_t i = 0; i < m_nbOfLetters; ++i) {
        uint16_t code = 0;
        std::unique_ptr<orvo_tools::Letter> letter = ReadLetter(serializer, code);
        // A code read again takes the place of the earlier letter.
        orvo_tools::Letter*& slot = m_read[code];
        // For a code not seen before, the lookup has just made a null slot, and deleting null does
        // nothing. Codes 65, 66, 65 leave two entries, with the third letter under 65.
        delete slot;
        slot = letter.release();
    }
}

CreatedResource FontHelper::Create(oxa::Serializer&)
{
    NewResource<orvo_tools::Font> font(orvo_tools::Font::Create());
    if (!font)
        return {};
    font->SetNbOfTextures(m_nbOfTextures);
    font->SetLetterMap(m_read);
    // Without this the destructor would delete letters the font still uses.
    m_read.clear(); // the font owns them now
    return {font.Take(), true};
}

void RegisterFonts()
{
    static ResourceDescriptor<FontHelper> font(orvo_tools::Font::ClassName());
}

} // namespace orvo_loader
