#pragma once

#include <orvo/ArraySpriteInfo.h>
#include <orvo/EditablePrimitive.h>

namespace orvo_api {
class SpriteList;
class SpriteList2D;
} // namespace orvo_api

namespace orvo {

// Camera-facing rectangles, one per position: a common size or, with a
// sprite-information array, each sprite's own size, angle and texture
// corners. The back end rebuilds the rectangles at every compile, facing the
// camera fully or only about the vertical axis.
class SpriteList final : public EditablePrimitive {
public:
    // The order the back end draws the sprites in; it gives the values meaning.
    enum SortMode : uint32_t {};

    static SpriteList* Create() { return new SpriteList; }
    static const char* ClassName() { return "orvo::SpriteList"; }
    const char* GetClassName() const override { return ClassName(); }
    SpriteList* Clone(EnumCloneType kind) override;

    // The common size reaches the back end at the next compile: nothing is
    // dirtied or announced.
    void SetSpriteWidth(float width) { m_spriteWidth = width; }
    void SetSpriteHeight(float height) { m_spriteHeight = height; }
    float GetSpriteWidth() const { return m_spriteWidth; }
    float GetSpriteHeight() const { return m_spriteHeight; }
    float GetMaxSpriteWidth() const { return m_maxSpriteWidth; }
    float GetMaxSpriteHeight() const { return m_maxSpriteHeight; }

    // Must not be null; it needs a record per sprite.
    void SetArraySpriteInfo(ArraySpriteInfo* array);
    ArraySpriteInfo* GetArraySpriteInfo() const { return m_arraySpriteInfo.Get(); }

    // Each dirties the list and sends EVENT_PRIMITIVE_CHANGED when the value changes.
    void EnableRotation(bool enabled);
    bool IsRotationEnabled() const { return m_rotationEnabled; }
    void EnableTexCoord(uint32_t set, bool enabled);
    bool IsTexCoordEnabled(uint32_t set) const { return set < 2 && m_texCoordEnabled[set]; }
    void SetCylindricalBillboarding(bool enabled);
    bool IsCylindricalBillboarding() const { return m_cylindricalBillboarding; }

    // Reaches a compiled list's draw object at once, without a recompile.
    void SetSortMode(SortMode mode);
    SortMode GetSortMode() const { return m_sortMode; }
    orvo_api::SpriteList* GetImpSpriteList() const;

    oxa::BoundingVolume* GetBoundingVolume() override;
    void Compile(CompileInfo& info) override;
    // Sets 0 and 1 are the records' two corner sets.
    bool GetIndexForTexCoordById(uint32_t id, uint32_t& index) override;
    uint32_t GetNumberOfTriangles() override { return 2 * GetNumberOfPrimitives(); }
    // Triangles 2s and 2s + 1 cover sprite s, facing the camera axes given.
    void GetTriangle(uint32_t index, const oxa::Vector3* right, const oxa::Vector3* up, const oxa::Vector3* direction,
                     const oxa::Matrix44& world, oxa::Vector3& a, oxa::Vector3& b, oxa::Vector3& c) override;
    uint32_t ComputeNumberOfPrimitivesFromTables() override
    {
        return GetArrayVertexPos() ? GetArrayVertexPos()->GetNumberOfElements() : 0;
    }

private:
    SpriteList();
    SpriteList(SpriteList* source, EnumCloneType kind);
    ~SpriteList() override;

    void SetFlag(bool& flag, bool value);
    void OnSignalFromArraySpriteInfo(EnumEvent event, const void* sender, void* userData);

    float m_spriteWidth = 1.0f;
    float m_spriteHeight = 1.0f;
    float m_maxSpriteWidth = 0.0f;
    float m_maxSpriteHeight = 0.0f;
    oxa::RefPtr<ArraySpriteInfo> m_arraySpriteInfo;
    bool m_rotationEnabled = false;
    bool m_texCoordEnabled[2] = {false, false};
    SortMode m_sortMode = static_cast<SortMode>(1);
    ChangeDescriptor::FunctionMember<SpriteList> m_spriteInfoConnection;
    bool m_cylindricalBillboarding = false;
};

// Flat rectangles in the x-y plane: two consecutive positions give the
// opposite corners of one sprite.
class SpriteList2D final : public EditablePrimitive {
public:
    static SpriteList2D* Create() { return new SpriteList2D; }
    static const char* ClassName() { return "orvo::SpriteList2D"; }
    const char* GetClassName() const override { return ClassName(); }
    SpriteList2D* Clone(EnumCloneType kind) override;

    bool IsBoundingNeeded() const override { return false; }
    // Minus the camera's near distance: all screen sprite lists sort alike.
    float CalculateBoundingDepthInScreenSpace(Camera* camera, const oxa::Matrix44* world) override;
    void Compile(CompileInfo& info) override;
    uint32_t GetNumberOfTriangles() override { return 0; }
    void GetTriangle(uint32_t, const oxa::Vector3*, const oxa::Vector3*, const oxa::Vector3*, const oxa::Matrix44&,
                     oxa::Vector3&, oxa::Vector3&, oxa::Vector3&) override
    {
    }
    uint32_t ComputeNumberOfPrimitivesFromTables() override
    {
        return GetArrayVertexPos() ? GetArrayVertexPos()->GetNumberOfElements() / 2 : 0;
    }

private:
    SpriteList2D() = default;
    SpriteList2D(SpriteList2D* source, EnumCloneType kind) : EditablePrimitive(source, kind) {}
    ~SpriteList2D() override = default;
};

} // namespace orvo
