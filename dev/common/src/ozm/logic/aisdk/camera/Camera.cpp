#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>

#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/RailResource.h>

namespace ai {

namespace {

constexpr float kLowestPitch = -90.0f;
constexpr float kHighestPitch = 90.0f;
constexpr float kFirstYaw = 0.0f;
constexpr float kLastYaw = 360.0f;
// The letter-boxed band of a 4:3 screen.
const tavik::Camera::Viewport kStdWideViewport(0.0f, 0.175f, 1.0f, 0.75f);

tavik::Camera& TheCamera() { return *tavik::Camera::GetSingletonInstance(); }

// An attached rail is told so, for the cursor to follow the view.
void MarkRailAttached(tavik::NevraNodeResource* node, bool attached)
{
    if (node && node->IsInstanceOf(tavik::RailResource::GetStaticType()))
        static_cast<tavik::RailResource*>(node)->SetAttachedToCamera(attached);
}

} // namespace

tavik::Camera::OrientationSignal& CameraGetSignalOrientationChanged() { return TheCamera().SignalOrientationChanged; }

float CameraGetPitch() { return TheCamera().GetPitch(); }
float CameraGetMinPitch() { return TheCamera().GetMinPitch(); }
float CameraGetMaxPitch() { return TheCamera().GetMaxPitch(); }
float CameraGetYaw() { return TheCamera().GetYaw(); }
float CameraGetStartYaw() { return TheCamera().GetStartYaw(); }
float CameraGetEndYaw() { return TheCamera().GetEndYaw(); }
float CameraGetRoll() { return TheCamera().GetRoll(); }
float CameraGetFOV() { return TheCamera().GetFOV(); }
void CameraSetPitch(float pitch) { TheCamera().SetPitch(pitch); }
void CameraSetMinPitch(float pitch) { TheCamera().SetMinPitch(pitch); }
void CameraSetMaxPitch(float pitch) { TheCamera().SetMaxPitch(pitch); }
void CameraSetYaw(float yaw) { TheCamera().SetYaw(yaw); }
void CameraSetStartYaw(float yaw) { TheCamera().SetStartYaw(yaw); }
void CameraSetEndYaw(float yaw) { TheCamera().SetEndYaw(yaw); }
void CameraSetRoll(float roll) { TheCamera().SetRoll(roll); }
void CameraSetFOV(float fov) { TheCamera().SetFOV(fov); }

void CameraResetPitch()
{
    TheCamera().SetMinPitch(kLowestPitch);
    TheCamera().SetMaxPitch(kHighestPitch);
}

void CameraResetYaw()
{
    TheCamera().SetStartYaw(kFirstYaw);
    TheCamera().SetEndYaw(kLastYaw);
}

void CameraSetAngleOffset(float angle) { TheCamera().SetAngleOffset(angle); }
void CameraSetRotationOffset(const oxa::Vector3& axis) { TheCamera().SetRotationOffset(axis); }

oxa::Vector3 CameraGetOrientation() { return TheCamera().GetOrientation(); }
void CameraSetOrientation(const oxa::Vector3& direction) { TheCamera().SetOrientation(direction); }

void CameraSetOrientation(const ResPtr& node)
{
    const oxa::Matrix44& local = const_cast<ResPtr&>(node).Cast<tavik::NevraNodeResource>()->GetLocalMatrix();
    TheCamera().SetOrientation(oxa::Vector3(local(0, 3), local(1, 3), local(2, 3)));
}

const oxa::Matrix44& CameraGetTransformationMatrix() { return TheCamera().GetTransformationMatrix(); }
void CameraSetTransformationMatrix(const oxa::Matrix44& matrix) { TheCamera().SetTransformationMatrix(matrix); }
const oxa::Matrix44& CameraGetUserToOrvo() { return tavik::Camera::GetUserToOrvo(); }
oxa::Matrix44 CameraGetProjectionMatrix() { return TheCamera().GetProjectionMatrix(); }
const oxa::Frustum& CameraGetFrustumPlanesInWorldSpace() { return TheCamera().GetFrustumPlanesInWorldSpace(); }

void CameraGetViewport(float& x, float& y, float& width, float& height)
{
    const tavik::Camera::Viewport& viewport = TheCamera().GetWideViewport();
    x = viewport.x;
    y = viewport.y;
    width = viewport.width;
    height = viewport.height;
}

void CameraSetViewport(float x, float y, float width, float height)
{
    TheCamera().SetWideViewport(tavik::Camera::Viewport(x, y, width, height));
}

void CameraSetViewportToStdWide() { TheCamera().SetWideViewport(kStdWideViewport); }

bool CameraAttachNode(const char* name, float minPitch, float maxPitch, float startYaw, float endYaw, ResPtr& node)
{
    // A rail is marked only once the camera took it: a name already taken
    // attaches nothing.
    tavik::NevraNodeResource* const attached = node.Cast<tavik::NevraNodeResource>();
    if (!TheCamera().AttachNode(name, minPitch, maxPitch, startYaw, endYaw, attached))
        return false;
    MarkRailAttached(attached, true);
    return true;
}

bool CameraDetachNode(const char* name)
{
    tavik::NevraNodeResource* const detached = TheCamera().DetachNode(name);
    if (!detached)
        return false;
    MarkRailAttached(detached, false);
    return true;
}

void RegisterCommandsCamera()
{
    CommandManager::AddCommand(MakeCommand("CameraSetFOV", &CameraSetFOV));
    CommandManager::AddCommand(MakeCommand("CameraSetPitch", &CameraSetPitch));
    CommandManager::AddCommand(MakeCommand("CameraSetYaw", &CameraSetYaw));
    CommandManager::AddCommand(MakeCommand("CameraSetViewport", &CameraSetViewport));
    CommandManager::AddCommand(MakeCommand("CameraSetViewportToStdWide", &CameraSetViewportToStdWide));
    CommandManager::AddCommand(MakeCommand("CameraSetRoll", &CameraSetRoll));
    CommandManager::AddCommand(MakeCommand("CameraSetMaxPitch", &CameraSetMaxPitch));
}

} // namespace ai
