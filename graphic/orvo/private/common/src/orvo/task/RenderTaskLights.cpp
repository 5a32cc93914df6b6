// The two per-frame inputs of a render task: the lights that reach it and
// the bone matrices that pose it.

#include <orvo/RenderTask.h>

#include <orvo/Configuration.h>
#include <orvo/Light.h>
#include <orvo/Module.h>
#include <orvo_api/Module.h>

#include <base/ErrorManager.h>

#include <cstddef>

namespace orvo {

namespace {

constexpr std::size_t kFirstLightCapacity = 4;

} // namespace

// Lights arrive in the caller's order. While they match the list of the last
// compile position by position nothing is stored; from the first mismatch
// on, every light of the frame is appended behind the old list, and the
// compile folds the two together (RecompactLightVector).
void RenderTask::ActivateLight(Light* light)
{
    if (!m_lights.empty() && ms_curLightIndex < m_lights.size() && m_lights[ms_curLightIndex].Get() == light &&
        m_lights.size() == m_compiledLightNb) {
        ms_lastIndexOk = static_cast<int32_t>(ms_curLightIndex);
        ++ms_curLightIndex;
        return;
    }
    // Room for a few lights at the first one: most tasks (panels, the
    // interface) are never lit and so never allocate for lights.
    if (m_lights.capacity() == 0)
        m_lights.reserve(kFirstLightCapacity);
    m_lights.emplace_back(light);
    ++ms_curLightIndex;
}

void RenderTask::TakeChangedLights()
{
    if (orvo_api::IsLightActivationAllowed(m_lights, ms_curLightIndex, m_compiledLightNb, ms_lastIndexOk))
        MarkDirty(DIRTY_EFFECT);
    RecompactLightVector();
}

// Keeps the unchanged prefix of the old list (up to the last light found in
// place) followed by the lights appended this frame.
void RenderTask::RecompactLightVector()
{
    const std::size_t compiled = m_compiledLightNb;
    // The prefix length; the last light found in place always lies inside
    // the old list, as only a light matching the old list is found in place.
    const std::size_t kept = static_cast<std::size_t>(ms_lastIndexOk + 1);
    if (compiled != 0 && !m_lights.empty() && kept <= compiled) {
        if (compiled != kept) {
            for (std::size_t index = compiled; index < m_lights.size(); ++index)
                m_lights[kept + (index - compiled)] = m_lights[index];
        }
        m_lights.resize(m_lights.size() - (compiled - kept));
    }
    m_compiledLightNb = static_cast<uint32_t>(m_lights.size());
}

void RenderTask::SetupSkinningMatrixArray()
{
    const uint8_t boneCount = GetSkinningMatrixArraySize();
    if (m_primitive && m_primitive->NeedsSkinning())
        m_skinningMatrixArray = SkinningMatrixArray::Create(boneCount);
    else
        m_skinningMatrixArray.Reset();
}

uint8_t RenderTask::GetSkinningMatrixArraySize() const
{
    const SkinningParameters* skinning = m_primitive ? m_primitive->GetSkinningParameters() : nullptr;
    return skinning ? skinning->GetNumberOfBones() : 0;
}

void RenderTask::ConnectSkinningMatrix(int16_t bone, Matrix* matrix)
{
    // A failed bone look-up answers -1: it must not land on some other bone.
    if (!m_skinningMatrixArray || bone < 0 || bone >= m_skinningMatrixArray->GetSize()) {
        oxa::ErrorManager::GetSingletonInstance()->DisplayTrace(
            GetOrvoErrorCategory(),
            "A skinning matrix was connected to a bone the render task's primitive does not have: it is refused.\n");
        return;
    }
    const bool wasComplete = m_skinningMatrixArray->IsComplete();
    m_skinningMatrixArray->SetMatrix(static_cast<uint8_t>(bone), matrix);
    const bool isComplete = m_skinningMatrixArray->IsComplete();
    if (wasComplete == isComplete)
        return;
    MarkDirty(DIRTY_PRIMITIVE);
    // A palette larger than the device takes is skinned by the processor,
    // which needs the vertices in system memory.
    const Configuration* configuration = Configuration::Get();
    if (isComplete && configuration &&
        GetSkinningMatrixArraySize() > configuration->caps.min_max.max_skinning_matrices)
        m_primitive->SetBuffersAllocationType(ArrayBase::BUFFERALLOCATIONTYPE_SYSTEMMEMORY);
}

void RenderTask::GetSkinningMatrix(int16_t bone, oxa::Matrix44& result) const
{
    const SkinningParameters* skinning = m_primitive ? m_primitive->GetSkinningParameters() : nullptr;
    Matrix* matrix = nullptr;
    if (skinning && m_skinningMatrixArray && bone >= 0 && bone < m_skinningMatrixArray->GetSize())
        matrix = m_skinningMatrixArray->GetMatrix(static_cast<uint8_t>(bone));
    if (!matrix) {
        result = oxa::Matrix44::Identity;
        return;
    }
    result = *matrix->GetMatrix44() * skinning->GetNeutralMatrix2(bone);
}

SkinningMatrixArray* SkinningMatrixArray::Create(uint8_t boneCount)
{
    return new SkinningMatrixArray(boneCount);
}

void SkinningMatrixArray::SetMatrix(uint8_t bone, Matrix* matrix)
{
    oxa::RefPtr<Matrix>& entry = m_matrices[bone];
    if (!entry && matrix)
        ++m_connectedCount;
    else if (entry && !matrix)
        --m_connectedCount;
    entry = matrix;
}

} // namespace orvo
