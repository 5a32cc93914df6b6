/*
 * State that all primitives share: the skinning parameters, the bounding centre, the back-end
 * implementation and the signals that announce their changes.
 */
#include <orvo/Primitive.h>

#include <orvo/Camera.h>

namespace orvo {

Primitive::Primitive(Primitive* source) : ResourceCompilable(source), m_boundingCenter(source->m_boundingCenter)
{
    // The clone gets its own copy, so replacing or editing the bones of one primitive leaves the
    // other alone.
    if (source->m_skinningParameters)
        SetSkinningParameters(new SkinningParameters(source->m_skinningParameters.Get()));
}

Primitive::~Primitive()
{
    m_changeSignal.DisconnectAll();
    m_implementationSignal.DisconnectAll();
}

void Primitive::SetSkinningParameters(SkinningParameters* parameters)
{
    if (parameters == m_skinningParameters.Get())
        return;
    m_skinningParameters = parameters;
    SetDirty();
    m_changeSignal.Emit(EVENT_SKINNINGPARAMETERS_CHANGED, parameters, nullptr);
}

float Primitive::CalculateBoundingDepthInScreenSpace(Camera* camera, const oxa::Matrix44* world)
{
    // Read from right to left: the centre goes to world space first, then to camera space.
    const oxa::Matrix44 toCamera = camera->GetInverseCameraMatrixCoordSysConv() * *world;
    oxa::Vector3 center;
    toCamera.TransformPoint(center, m_boundingCenter);
    return center.z;
}

void Primitive::SetImplementation(PrimitiveInterface* imp)
{
    // Stored and marked clean before the signal, so listeners find the new implementation in
    // place.
    m_imp = imp;
    SetClean();
    m_implementationSignal.Emit(m_imp.Get());
}

} // namespace orvo
