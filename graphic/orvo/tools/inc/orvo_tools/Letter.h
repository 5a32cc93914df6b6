#pragma once

#include <base/AllocationOperators.h>
#include <base/Vector2.h>

#include <cstdint>

namespace orvo_tools {

// Where one character's glyph lies on a font's glyph pages: its two texture
// coordinates, the page that holds it and its size (upper-right minus
// lower-left, kept up to date with every change of a coordinate). Sizes are
// in texture-coordinate units of the glyph pages.
class Letter {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // The material index of a letter that has no glyph.
    static constexpr int32_t kNoGlyph = -1;

    Letter() = default;
    Letter(const oxa::Vector2& lowerLeft, const oxa::Vector2& upperRight, int32_t materialIndex);
    Letter(const Letter&) = default;
    Letter& operator=(const Letter&) = default;

    oxa::Vector2 GetLowerLeftTexCoord() const { return m_lowerLeft; }
    oxa::Vector2 GetUpperRightTexCoord() const { return m_upperRight; }
    const oxa::Vector2& GetLetterSize() const { return m_size; }
    // The 0-based glyph page of the glyph; kNoGlyph when there is none.
    int32_t GetMaterialIndex() const { return m_materialIndex; }

    void SetLowerLeftTexCoord(const oxa::Vector2& lowerLeft);
    void SetUpperRightTexCoord(const oxa::Vector2& upperRight);
    void SetMaterialIndex(int32_t materialIndex) { m_materialIndex = materialIndex; }

private:
    void RecomputeSize() { m_size = m_upperRight - m_lowerLeft; }

    oxa::Vector2 m_lowerLeft{0.0f, 0.0f};
    oxa::Vector2 m_upperRight{0.0f, 0.0f};
    int32_t m_materialIndex = kNoGlyph;
    oxa::Vector2 m_size{0.0f, 0.0f};
};

// A narrow character as a 16-bit code: bytes widen with their sign, whatever
// the compiler's char, so 0x80 to 0xFF become 0xFF80 to 0xFFFF.
inline uint16_t WidenCharacter(char c)
{
    return static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(c)));
}

} // namespace orvo_tools
