/*
 * Converts orthogonal and perspective cameras to and from their stored records. For writing, the
 * descriptor calls Fill and then Serialize; for reading, Serialize and then Create on a fresh
 * record. Both records send the common fields first and their own after them. The binary streams
 * hold no labels, so the sequence of calls in the Serialize methods is itself the file layout.
 */
#include <orvo_loader/CameraHelpers.h>
#include <orvo_loader/StreamFields.h>

namespace orvo_loader {

void CameraHelperBase::FillCommon(const orvo::Camera& camera)
{
    m_cameraMatrix = camera.GetCameraMatrix();
    // The six slots run left, right, bottom, top, near, far, matching kFrustumLabels. Create uses
    // just slots 4 and 5, near and far; the opening comes from the height or the angle, not from
    // the four stored sides.
    camera.GetFrustum(m_frustum[0], m_frustum[1], m_frustum[2], m_frustum[3], m_frustum[4], m_frustum[5]);
    camera.GetViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    m_pixelAspectRatio = camera.GetPixelAspectRatio();
    // The sort modes the cameras' scene managers used when the format was
    // made; the stream keeps them, nothing applies them.
    m_sortModeOpaque = 1;
    m_sortModeTransparent = 4;
}

void CameraHelperBase::SerializeCommon(oxa::Serializer& serializer)
{
    static const char* const kFrustumLabels[6] = {"Frustum left  ", "Frustum right ", "Frustum bottom",
                                                  "Frustum top   ", "Frustum near  ", "Frustum far   "};
    static const char* const kViewportLabels[4] = {"Viewport posX  ", "Viewport posY  ", "Viewport width ",
                                                   "Viewport height"};
    serializer.Identify("CameraMatrix");
    Matrix44Value(serializer, m_cameraMatrix);
    for (uint32_t i = 0; i < 6; ++i)
        Field(serializer, kFrustumLabels[i], m_frustum[i]);
    for (uint32_t i = 0; i < 4; ++i)
        Field(serializer, kViewportLabels[i], m_viewport[i]);
    // The stream holds each sort mode in 32 bits while the record keeps a byte, so both go through
    // wider locals; passing the members directly would change the layout. A stored 260 comes back
    // as 4.
    uint32_t opaque = m_sortModeOpaque;
    uint32_t transparent = m_sortModeTransparent;
    Field(serializer, "SortMode opaque     ", opaque);
    Field(serializer, "SortMode transparent", transparent);
    m_sortModeOpaque = static_cast<uint8_t>(opaque);
    m_sortModeTransparent = static_cast<uint8_t>(transparent);
    Field(serializer, "Pixel Aspect Ratio", m_pixelAspectRatio);
}

void CameraOrthogonalHelper::Fill(orvo::CameraOrthogonal& camera, oxa::Serializer&)
{
    FillCommon(camera);
    m_height = camera.GetHeight();
}

void CameraOrthogonalHelper::Serialize(oxa::Serializer& serializer)
{
    SerializeCommon(serializer);
    // The camera's own height from GetHeight, separate from m_viewport[3], which SerializeCommon
    // sends under a nearly identical label.
    Field(serializer, "Viewport Height   ", m_height);
}

CreatedResource CameraOrthogonalHelper::Create(oxa::Serializer&)
{
    NewResource<orvo::CameraOrthogonal> camera(orvo::CameraOrthogonal::Create(
        nullptr, m_height, orvo::Camera::APERTURE_VERTICAL, m_frustum[4], m_frustum[5], m_viewport[0], m_viewport[1],
        m_viewport[2], m_viewport[3], m_pixelAspectRatio, orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f,
        1.0f, 1.0f));
    if (camera)
        camera->SetCameraMatrix(m_cameraMatrix);
    return {camera.Take(), true};
}

void CameraPerspectiveHelper::Fill(orvo::CameraPerspective& camera, oxa::Serializer&)
{
    FillCommon(camera);
    m_isHorizontal = camera.GetApertureType() == orvo::Camera::APERTURE_HORIZONTAL;
    // One angle is stored, along the axis the flag names, so angle and flag are only meaningful
    // together.
    m_fieldOfView = m_isHorizontal ? camera.GetFieldOfViewHorizontal() : camera.GetFieldOfViewVertical();
}

void CameraPerspectiveHelper::Serialize(oxa::Serializer& serializer)
{
    SerializeCommon(serializer);
    Field(serializer, "Field of view     ", m_fieldOfView);
    Field(serializer, "Is FOV horizontal ", m_isHorizontal);
}

CreatedResource CameraPerspectiveHelper::Create(oxa::Serializer&)
{
    NewResource<orvo::CameraPerspective> camera(orvo::CameraPerspective::Create(
        nullptr, m_fieldOfView, m_isHorizontal ? orvo::Camera::APERTURE_HORIZONTAL : orvo::Camera::APERTURE_VERTICAL,
        m_frustum[4], m_frustum[5], m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3], m_pixelAspectRatio,
        orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f));
    if (camera)
        camera->SetCameraMatrix(m_cameraMatrix);
    return {camera.Take(), true};
}

void RegisterCameras()
{
    // As function-local statics the descriptors are built on the first call and last until the
    // program ends; later calls build nothing.
    static ResourceDescriptor<CameraOrthogonalHelper> orthogonal("orvo::CameraOrthogonal");
    static ResourceDescriptor<CameraPerspectiveHelper> perspective("orvo::CameraPerspective");
}

} // namespace orvo_loader
