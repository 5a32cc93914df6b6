/*
 * Moves the two scene cameras between live objects and their stored records. Saving fills a record
 * and serializes it; loading serializes into a record and creates a camera from it. The same
 * Serialize code serves both directions, so the order of its calls is the stored layout.
 * CameraCommonRecord holds what both kinds share, in two blocks, and each camera puts its aspect
 * ratio, its aperture and the aperture's direction between them.
 */
#include <nevra_loader/SceneHelpers.h>

#include <orvo_loader/StreamFields.h>

#include <base/Exception.h>
#include <base/Serializer.h>

namespace nevra_loader {

namespace {

using orvo_loader::Field;

// The sort modes every saved camera stores, whatever it uses.
constexpr uint8_t kStoredOpaqueSortMode = 1;
constexpr uint8_t kStoredTransparentSortMode = 4;

// A one-byte field of the record that crosses the stream as 32 bits.
void SerializeByteAs32(oxa::Serializer& serializer, uint8_t& value)
{
    // Reading replaces the widened copy and keeps its low eight bits: a stored 257 would come back
    // as 1.
    uint32_t wide = value;
    serializer.Serialize(wide);
    value = static_cast<uint8_t>(wide);
}

// True gives type 0 and false type 1. Both camera Fill methods test the type against 0, so the
// numbering must stay the same on both sides.
orvo::Camera::ApertureType ApertureOf(bool horizontal)
{
    return horizontal ? orvo::Camera::ApertureType(0) : orvo::Camera::ApertureType(1);
}

// The inverse of the comparison with 0 in CameraCommonRecord::Fill.
orvo::Camera::ProjectionCenterSpace SpaceOf(bool cameraSpace)
{
    return cameraSpace ? orvo::Camera::ProjectionCenterSpace(0) : orvo::Camera::ProjectionCenterSpace(1);
}

// A camera of kind `Camera` (both kinds are made from the same values) with
// `aperture` along the stored direction. No device yet: the scene attaches
// the camera to one later. The stored camera matrix and frustum sides follow
// from these values.
template <class Camera>
CreatedResource CreateCamera(const CameraCommonRecord& c, float aperture, bool horizontal)
{
    // Near and far are the two frustum values a loaded camera depends on. The sort modes are the
    // ones the record holds after reading, not the constants above.
    Camera* camera = Camera::Create(nullptr, aperture, ApertureOf(horizontal), c.frustumNear, c.frustumFar,
                                    c.viewportX, c.viewportY, c.viewportWidth, c.viewportHeight, c.pixelAspectRatio,
                                    SpaceOf(c.projectionCenterInCameraSpace), c.projectionCenterX,
                                    c.projectionCenterY, c.widthMultiplier, c.heightMultiplier, c.opaqueSortMode,
                                    c.transparentSortMode);
    // A null result is reported as lack of memory, so the returned CreatedResource does not carry
    // a null camera.
    if (!camera)
        throw oxa::MemoryException();
    return CreatedResource{camera, true};
}

} // namespace

void CameraCommonRecord::Fill(const nevra::Camera& source)
{
    // The source is not asked for its sort modes: a camera using 2 and 3 is stored, and later
    // loaded, with 1 and 4.
    opaqueSortMode = kStoredOpaqueSortMode;
    transparentSortMode = kStoredTransparentSortMode;
    source.GetCameraMatrix(cameraMatrix);
    source.GetFrustum(frustumLeft, frustumRight, frustumBottom, frustumTop, frustumNear, frustumFar);
    source.GetViewport(viewportX, viewportY, viewportWidth, viewportHeight);
    pixelAspectRatio = source.GetPixelAspectRatio();
    projectionCenterInCameraSpace = source.GetProjectionCenterSpace() == 0;
    source.GetProjectionCenter(projectionCenterX, projectionCenterY);
    source.GetProjectionMultiplier(widthMultiplier, heightMultiplier);
}

void CameraCommonRecord::Serialize(oxa::Serializer& serializer)
{
    // The order is fixed by existing files: 64 bytes of matrix, 24 of frustum, 16 of viewport and
    // 8 of sort modes, 112 in all. Moving a call would shift the fields after it.
    serializer.Identify("CameraMatrix");
    orvo_loader::Matrix44Value(serializer, cameraMatrix);
    Field(serializer, "Frustum left   ", frustumLeft);
    Field(serializer, "Frustum right  ", frustumRight);
    Field(serializer, "Frustum bottom ", frustumBottom);
    Field(serializer, "Frustum top    ", frustumTop);
    Field(serializer, "Frustum near   ", frustumNear);
    Field(serializer, "Frustum far    ", frustumFar);
    Field(serializer, "Viewport posX  ", viewportX);
    Field(serializer, "Viewport posY  ", viewportY);
    Field(serializer, "Viewport width ", viewportWidth);
    Field(serializer, "Viewport height", viewportHeight);
    serializer.Identify("SortMode opaque     ");
    SerializeByteAs32(serializer, opaqueSortMode);
    serializer.Identify("SortMode transparent");
    SerializeByteAs32(serializer, transparentSortMode);
}

void CameraCommonRecord::SerializeProjection(oxa::Serializer& serializer)
{
    Field(serializer, "Is ProjCenter in CameraSpace", projectionCenterInCameraSpace);
    Field(serializer, "ProjCenter X", projectionCenterX);
    Field(serializer, "ProjCenter Y", projectionCenterY);
    Field(serializer, "Width Multiplier", widthMultiplier);
    Field(serializer, "Height Multiplier", heightMultiplier);
}

void CameraPerspectiveHelper::Fill(nevra::CameraPerspective& source, oxa::Serializer&)
{
    common.Fill(source);
    // The direction is settled first because it decides which of the two angles is stored; Create
    // needs both to rebuild the same aperture.
    fieldOfViewHorizontal = source.GetApertureType() == 0;
    fieldOfView = fieldOfViewHorizontal ? source.GetFieldOfViewHorizontal() : source.GetFieldOfViewVertical();
}

void CameraPerspectiveHelper::Serialize(oxa::Serializer& serializer)
{
    common.Serialize(serializer);
    // The ratio belongs to the common record but is stored after its block, at byte 112 of a body
    // without a name; the angle follows at 116 and the flag at 120.
    Field(serializer, "Pixel Aspect Ratio", common.pixelAspectRatio);
    Field(serializer, "Field of view", fieldOfView);
    Field(serializer, "Is FOV horizontal ", fieldOfViewHorizontal);
    common.SerializeProjection(serializer);
}

CreatedResource CameraPerspectiveHelper::Create(oxa::Serializer&)
{
    return CreateCamera<nevra::CameraPerspective>(common, fieldOfView, fieldOfViewHorizontal);
}

void CameraOrthogonalHelper::Fill(nevra::CameraOrthogonal& source, oxa::Serializer&)
{
    common.Fill(source);
    dimensionHorizontal = source.GetApertureType() == 0;
    // The one stored size is a width or a height, depending on the flag: a camera 40 wide is kept
    // as 40 and true.
    viewportSize = dimensionHorizontal ? source.GetWidth() : source.GetHeight();
}

void CameraOrthogonalHelper::Serialize(oxa::Serializer& serializer)
{
    common.Serialize(serializer);
    Field(serializer, "Pixel Aspect Ratio", common.pixelAspectRatio);
    Field(serializer, "Viewport Size", viewportSize);
    Field(serializer, "Is Dimension horizontal", dimensionHorizontal);
    common.SerializeProjection(serializer);
}

CreatedResource CameraOrthogonalHelper::Create(oxa::Serializer&)
{
    return CreateCamera<nevra::CameraOrthogonal>(common, viewportSize, dimensionHorizontal);
}

} // namespace nevra_loader
