#pragma once

#include <orvo_loader/ResourceDescriptor.h>

#include <orvo_tools/Font.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace orvo_loader {

// The description record of a font: the instance name (at every version),
// the number of glyph-page textures, the number of letters and the letters in
// ascending code order. The pages themselves, the effects, the default
// character and the default letter are not stored.
struct FontHelper : ResourceRecord {
    using ResourceType = orvo_tools::Font;

    // A stored letter: the code (2 bytes), two texture coordinates (8 bytes
    // each) and the material index (4 bytes).
    static constexpr uint32_t kLetterBytes = 22;

    static bool HasInstanceName(uint32_t) { return true; }

    FontHelper() = default;
    FontHelper(const FontHelper&) = delete;
    FontHelper& operator=(const FontHelper&) = delete;
    // Frees the letters read that no font took.
    ~FontHelper();

    void Fill(orvo_tools::Font& font, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);

    int32_t m_nbOfTextures = 0;
    int32_t m_nbOfLetters = 0;
    // Writing: the font's own letters.
    const orvo_tools::Font::LetterMap* m_letters = nullptr;
    // Reading: the letters read, owned by the record until the font takes them.
    orvo_tools::Font::LetterMap m_read;
};

} // namespace orvo_loader
