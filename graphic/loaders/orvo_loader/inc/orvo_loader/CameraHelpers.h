#pragma once

#include <orvo_loader/ResourceDescriptor.h>

#include <orvo/CameraOrthogonal.h>
#include <orvo/CameraPerspective.h>

#include <base/Matrix44.h>

#include <cstdint>

namespace orvo_loader {

// What both camera records store: the camera matrix, the frustum, the
// viewport and two sort modes (always written as 1 and 4, read and not
// applied), then the pixel aspect ratio. Cameras are read with no device.
struct CameraHelperBase : ResourceRecord {
    void FillCommon(const orvo::Camera& camera);
    void SerializeCommon(oxa::Serializer& serializer);

    uint8_t m_sortModeOpaque = 1;
    uint8_t m_sortModeTransparent = 4;
    float m_viewport[4] = {};
    float m_frustum[6] = {};
    oxa::Matrix44 m_cameraMatrix = oxa::Matrix44::Identity;
    float m_pixelAspectRatio = 1.0f;
};

// Then the orthogonal extent ("Viewport Height   "); read back always with a
// vertical aperture.
struct CameraOrthogonalHelper : CameraHelperBase {
    using ResourceType = orvo::CameraOrthogonal;

    void Fill(orvo::CameraOrthogonal& camera, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);

    float m_height = 1.0f;
};

// Then the field of view in the aperture's direction and whether that is
// horizontal.
struct CameraPerspectiveHelper : CameraHelperBase {
    using ResourceType = orvo::CameraPerspective;

    void Fill(orvo::CameraPerspective& camera, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);

    float m_fieldOfView = 90.0f;
    bool m_isHorizontal = true;
};

} // namespace orvo_loader
