/*
 * Defines the per-sprite record and the array that holds such records in a plain vector. Records
 * are edited in place through the pointer that ModifyBegin hands out, and ModifyEnd then dirties
 * the array and emits its event. The record's default corners are shared mutable statics, so what
 * a new record holds depends on their values at that moment.
 */
#pragma once

#include <orvo/Array.h>

#include <base/Vector2.h>

namespace orvo {

// What one sprite of a sprite list has of its own besides its position: its
// size, its rotation and two sets of texture-coordinate corners.
class SpriteInfo {
public:
    // The default corners of records constructed from now on.
    static inline oxa::Vector2 TexCoordLowerLeft{0.0f, 0.0f};
    static inline oxa::Vector2 TexCoordUpperRight{1.0f, 1.0f};

    // With every argument defaulted this is also the default constructor, which the array's resize
    // needs. An array created with null data therefore holds 1 by 1 unrotated sprites with the
    // default corners current at that time.
    explicit SpriteInfo(float width = 1.0f, float height = 1.0f, float rotation = 0.0f,
                        const oxa::Vector2& texCoord0LowerLeft = TexCoordLowerLeft,
                        const oxa::Vector2& texCoord0UpperRight = TexCoordUpperRight,
                        const oxa::Vector2& texCoord1LowerLeft = TexCoordLowerLeft,
                        const oxa::Vector2& texCoord1UpperRight = TexCoordUpperRight)
    {
        Set(width, height, rotation, texCoord0LowerLeft, texCoord0UpperRight, texCoord1LowerLeft,
            texCoord1UpperRight);
    }

    // Values are stored as given, with no range check or ordering of corners. A record doesn't
    // know its array, so no setter here announces a change.
    void Set(float width, float height, float rotation, const oxa::Vector2& texCoord0LowerLeft,
             const oxa::Vector2& texCoord0UpperRight, const oxa::Vector2& texCoord1LowerLeft,
             const oxa::Vector2& texCoord1UpperRight)
    {
        m_width = width;
        m_height = height;
        m_rotation = rotation;
        m_texCoord0LowerLeft = texCoord0LowerLeft;
        m_texCoord0UpperRight = texCoord0UpperRight;
        m_texCoord1LowerLeft = texCoord1LowerLeft;
        m_texCoord1UpperRight = texCoord1UpperRight;
    }

    void SetWidth(float width) { m_width = width; }
    void SetHeight(float height) { m_height = height; }
    void SetRotation(float rotation) { m_rotation = rotation; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    float GetRotation() const { return m_rotation; }
    void SetTexCoord0(const oxa::Vector2& lowerLeft, const oxa::Vector2& upperRight)
    {
        m_texCoord0LowerLeft = lowerLeft;
        m_texCoord0UpperRight = upperRight;
    }
    void SetTexCoord1(const oxa::Vector2& lowerLeft, const oxa::Vector2& upperRight)
    {
        m_texCoord1LowerLeft = lowerLeft;
        m_texCoord1UpperRight = upperRight;
    }
    void GetTexCoord0(oxa::Vector2& lowerLeft, oxa::Vector2& upperRight) const
    {
        lowerLeft = m_texCoord0LowerLeft;
        upperRight = m_texCoord0UpperRight;
    }
    void GetTexCoord1(oxa::Vector2& lowerLeft, oxa::Vector2& upperRight) const
    {
        lowerLeft = m_texCoord1LowerLeft;
        upperRight = m_texCoord1UpperRight;
    }

private:
    // No initialisers here: the constructor's call to Set must give every field its value.
    float m_width;
    float m_height;
    float m_rotation;
    oxa::Vector2 m_texCoord0LowerLeft;
    oxa::Vector2 m_texCoord0UpperRight;
    oxa::Vector2 m_texCoord1LowerLeft;
    oxa::Vector2 m_texCoord1UpperRight;
};

// Three floats and four two-float corners: 3 * 4 + 4 * 8 = 44, with no padding. Array copies
// records with memcpy, so fields must stay copyable byte by byte.
static_assert(sizeof(SpriteInfo) == 44, "sprite records are 44 bytes");

// The sprite records of a sprite list. They stay in system memory: there is
// no back-end object and nothing to upload, so compiling only cleans the array.
class ArraySpriteInfo : public Array<SpriteInfo, ArraySpriteInfo, void, EVENT_ARRAYSPRITEINFO_CHANGED> {
    using Base = Array<SpriteInfo, ArraySpriteInfo, void, EVENT_ARRAYSPRITEINFO_CHANGED>;

public:
    // Allocates nothing: the count is 0 and GetArray returns null.
    ArraySpriteInfo() = default;
    ArraySpriteInfo(uint32_t count, const SpriteInfo* data) : Base(count, data) {}
    // Public because CreateClone, in the base class, constructs the deep copy through it.
    ArraySpriteInfo(const ArraySpriteInfo& source, EnumCloneType kind) : Base(source, kind) {}

    static const char* ClassName() { return "orvo::ArraySpriteInfo"; }
    const char* GetClassName() const override { return ClassName(); }
    ArraySpriteInfo* Clone(EnumCloneType kind) override { return CreateClone(kind); }
};

} // namespace orvo
