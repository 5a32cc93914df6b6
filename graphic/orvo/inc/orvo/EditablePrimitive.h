#pragma once

#include <orvo/Array.h>
#include <orvo/Primitive.h>
#include <orvo/UserArray.h>

#include <base/OrientedBox3D.h>

#include <array>
#include <cstdint>
#include <memory>

namespace orvo {

// A primitive assembled from separate vertex arrays: it holds them by
// reference, listens to each so that a change of the data dirties it and
// reaches its own listeners, counts its primitives from the arrays (or from
// an explicit number), fits its box to the positions and gives its triangles
// one by one for picking. Subclasses turn the arrays into a draw object.
class EditablePrimitive : public Primitive {
public:
    // SetNumberOfPrimitives' argument that returns to counting from the arrays.
    static constexpr uint32_t oxaNUMBEROFPRIMITIVESFROMTABLE = 0xFFFFFFFF;
    static constexpr uint32_t kMaxTexCoords = 8;
    static constexpr uint32_t kMaxUserArrays = 2;

    // Bits of the dirty-array mask.
    static constexpr uint32_t kDirtyPositions = 0;
    static constexpr uint32_t kDirtyNormals = 1;
    static constexpr uint32_t kDirtyEmittedColors = 2;
    static constexpr uint32_t kDirtyDiffuseColors = 3;
    static constexpr uint32_t kDirtyBlendingWeights = 4;
    static constexpr uint32_t kDirtyBlendingIndices = 5;
    static constexpr uint32_t kDirtyFirstTexCoord = 6;

    // Positions and the blending arrays must not be null; the others may be.
    void SetArrayVertexPos(ArrayVertexPos* array);
    void SetArrayVertexNormal(ArrayVertexNormal* array);
    void SetArrayVertexColor(ArrayVertexColor* array);
    void SetArrayVertexColorEmitted(ArrayVertexColor* array);
    // The skinning parameters must be set first: a palette larger than the
    // device's moves the array to system memory.
    void SetArrayBlendingWeight(ArrayVertexBlendingWeight* array);
    void SetArrayBlendingIndex(ArrayVertexBlendingIndex* array);
    ArrayVertexPos* GetArrayVertexPos() const { return m_arrayVertexPos.Get(); }
    ArrayVertexNormal* GetArrayVertexNormal() const { return m_arrayVertexNormal.Get(); }
    ArrayVertexColor* GetArrayVertexColor() const { return m_arrayVertexColor.Get(); }
    ArrayVertexColor* GetArrayVertexColorEmitted() const { return m_arrayVertexColorEmitted.Get(); }
    ArrayVertexBlendingWeight* GetArrayBlendingWeight() const { return m_arrayBlendingWeight.Get(); }
    ArrayVertexBlendingIndex* GetArrayBlendingIndex() const { return m_arrayBlendingIndex.Get(); }

    // Replaces the array of the entry with this identifier in place (its set
    // index stays) or appends an entry. A ninth identifier is refused with a
    // report. `array` must not be null.
    void SetArrayVertexTexCoordById(uint32_t id, ArrayVertexTexCoord* array);
    ArrayVertexTexCoord* GetArrayVertexTexCoordById(uint32_t id) const;
    // Null and 0 for an unused entry; `index` must be below kMaxTexCoords.
    void GetArrayVertexTexCoordByIndex(uint32_t index, ArrayVertexTexCoord*& array, uint32_t& id) const;
    uint32_t GetTexCoordNb() const { return m_texCoordNb; }

    // Replaces or appends without dirtying or announcing anything; a third
    // identifier is refused with a report.
    void SetUserArrayById(uint32_t id, UserArray* array);
    UserArray* GetUserArrayById(uint32_t id) const;
    void GetUserArrayByIndex(uint32_t index, UserArray** array, uint32_t* id) const;
    uint32_t GetUserArrayNbr() const { return m_userArrayNb; }

    // A fixed count, or oxaNUMBEROFPRIMITIVESFROMTABLE to count from the
    // arrays again (at once).
    void SetNumberOfPrimitives(uint32_t count);

    oxa::BoundingVolume* GetBoundingVolume() override;
    TransparentType IsTransparent() override;
    PrimitiveType GetPrimitiveType() const override { return PRIMITIVE_EDITABLE; }
    void SetBuffersAllocationType(ArrayBase::BufferAllocationType type) override;
    bool GetIndexForTexCoordById(uint32_t id, uint32_t& index) override;

    // Triangles for picking: the primitive count here.
    virtual uint32_t GetNumberOfTriangles() { return GetNumberOfPrimitives(); }
    // The corners of triangle `index` transformed by `world`; the camera axes
    // serve the camera-facing sprites only.
    virtual void GetTriangle(uint32_t index, const oxa::Vector3* right, const oxa::Vector3* up,
                             const oxa::Vector3* direction, const oxa::Matrix44& world, oxa::Vector3& a,
                             oxa::Vector3& b, oxa::Vector3& c) = 0;
    // The count the current arrays imply.
    virtual uint32_t ComputeNumberOfPrimitivesFromTables() = 0;

protected:
    static constexpr uint32_t oxaNUMBEROFPRIMITIVESISDIRTY = 0xFFFFFFFE;

    EditablePrimitive();
    // Clones every array of the source with the same kind; `unused` has no effect.
    EditablePrimitive(EditablePrimitive* source, EnumCloneType kind, bool unused = false);
    ~EditablePrimitive() override;

    uint32_t GetNumberOfPrimitives();
    void SetDirtyNumberOfPrimitives();
    bool CountsFromTables() const { return m_numberOfPrimitivesFromTables; }
    void SetArrayDirty(uint32_t bit) { m_dirtyArrays |= 1u << (bit % 32); }
    bool IsArrayDirty(uint32_t bit) const { return (m_dirtyArrays >> (bit % 32)) & 1u; }
    void SetArraysClean() { m_dirtyArrays = 0; }
    // The texture-coordinate arrays by set index, null for unused sets.
    void GetTexCoordArrays(ArrayVertexTexCoord* (&arrays)[kMaxTexCoords]) const;
    // Marks the count for recounting when an array of another length replaced one.
    void OnArrayLengthChange(uint32_t oldCount, uint32_t newCount)
    {
        if (oldCount != newCount)
            SetDirtyNumberOfPrimitives();
    }

    // A point at the origin until positions are fitted.
    oxa::OrientedBox3D m_orientedBox{oxa::Vector3(0, 0, 0), oxa::Vector3(1, 0, 0), oxa::Vector3(0, 1, 0),
                                     oxa::Vector3(0, 0, 1), oxa::Vector3(0, 0, 0)};

private:
    using Connection = ChangeDescriptor::FunctionMember<EditablePrimitive>;
    struct TexCoordEntry {
        OXA_GENERAL_ALLOCATION_OPERATORS
        uint32_t id = 0;
        oxa::RefPtr<ArrayVertexTexCoord> array;
        Connection connection;
    };
    struct UserArrayEntry {
        uint32_t id = 0;
        oxa::RefPtr<UserArray> array;
    };

    // Releases everything and empties the tables.
    void BasicInit();
    template <class A>
    bool Replace(oxa::RefPtr<A>& held, A* array, Connection& connection, bool compareCounts);
    void Changed(uint32_t firstBit, uint32_t lastBit, EnumEvent event);
    void SetBlendingArrayPlacement(ArrayBase* array);

    void OnSignalFromPos(EnumEvent event, const void* sender, void* userData);
    void OnSignalFromNormal(EnumEvent event, const void* sender, void* userData);
    void OnSignalFromColorEmitted(EnumEvent event, const void* sender, void* userData);
    void OnSignalFromColor(EnumEvent event, const void* sender, void* userData);
    void OnSignalFromBlendingWeight(EnumEvent event, const void* sender, void* userData);
    void OnSignalFromBlendingIndex(EnumEvent event, const void* sender, void* userData);
    void OnSignalFromTexCoord(EnumEvent event, const void* sender, void* userData);
    // Marks the bits when the event is the kind's own, then passes it on.
    void Forward(EnumEvent event, EnumEvent own, uint32_t firstBit, uint32_t lastBit, void* userData);

    oxa::RefPtr<ArrayVertexPos> m_arrayVertexPos;
    oxa::RefPtr<ArrayVertexNormal> m_arrayVertexNormal;
    oxa::RefPtr<ArrayVertexColor> m_arrayVertexColor;
    oxa::RefPtr<ArrayVertexColor> m_arrayVertexColorEmitted;
    std::array<std::unique_ptr<TexCoordEntry>, kMaxTexCoords> m_texCoords;
    uint32_t m_texCoordNb = 0;
    std::array<UserArrayEntry, kMaxUserArrays> m_userArrays;
    uint32_t m_userArrayNb = 0;
    oxa::RefPtr<ArrayVertexBlendingWeight> m_arrayBlendingWeight;
    oxa::RefPtr<ArrayVertexBlendingIndex> m_arrayBlendingIndex;
    // Declared after the arrays: destroyed first, while the arrays live.
    Connection m_posConnection;
    Connection m_normalConnection;
    Connection m_colorEmittedConnection;
    Connection m_colorConnection;
    Connection m_blendingWeightConnection;
    Connection m_blendingIndexConnection;
    uint32_t m_numberOfPrimitives = 0;
    bool m_numberOfPrimitivesFromTables = true;
    uint32_t m_dirtyArrays = 0xFFFFFFFF;
};

} // namespace orvo
