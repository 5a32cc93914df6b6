#pragma once

#include <orvo/Matrix.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/RefCounted.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo {

// The matrices that pose a skinned render task: one entry per bone of its
// primitive's skinning parameters, each null until a matrix is connected.
// The array is complete once every bone has one; only then can the task be
// skinned.
class SkinningMatrixArray : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // An array of `boneCount` empty entries; null when memory is out.
    static SkinningMatrixArray* Create(uint8_t boneCount);

    SkinningMatrixArray(const SkinningMatrixArray&) = delete;
    SkinningMatrixArray& operator=(const SkinningMatrixArray&) = delete;

    uint8_t GetSize() const { return static_cast<uint8_t>(m_matrices.size()); }
    uint8_t GetConnectedCount() const { return m_connectedCount; }
    bool IsComplete() const { return m_matrices.size() == m_connectedCount; }

    // `bone` must lie below GetSize().
    Matrix* GetMatrix(uint8_t bone) const { return m_matrices[bone].Get(); }
    // Holds `matrix` (null empties the entry) for `bone`, which must lie
    // below GetSize(), keeping the connected count.
    void SetMatrix(uint8_t bone, Matrix* matrix);

private:
    explicit SkinningMatrixArray(uint8_t boneCount) : m_matrices(boneCount) {}
    ~SkinningMatrixArray() override = default;

    oxa::Vector<oxa::RefPtr<Matrix>> m_matrices;
    uint8_t m_connectedCount = 0;
};

} // namespace orvo
