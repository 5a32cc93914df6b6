#include <ozm_ai_testbench/ScreenClick.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/Resource.h>

#include <nevra/Camera.h>
#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>

#include <base/BoundingVolume.h>
#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ai_bench {
namespace {

constexpr size_t kDeliveryFrames = 3;

// The centres of the drawn parts' bounding volumes under the node, in world
// space, added up with their count.
void AddCentres(const nevra::Node& node, oxa::Vector3& sum, uint32_t& count)
{
    const auto* instance = dynamic_cast<const nevra::GeometricInstance*>(node.GetObject());
    if (instance && instance->GetNumberOfLOD() > 0) {
        const nevra::GeometricInstanceLOD& lod = *instance->GetLOD(0);
        for (uint32_t i = 0; i < lod.GetNumberOfRenderTask(); ++i) {
            oxa::BoundingVolume* volume = lod.GetPrimitiveBoundingVolume(i);
            if (!volume)
                continue;
            oxa::Vector3 local;
            volume->GetCenter(local);
            oxa::Vector3 world;
            node.GetGlobalMatrix44()->TransformPoint(world, local);
            sum += world;
            ++count;
        }
    }
    for (uint32_t i = 0; i < node.GetChildrenCount(); ++i)
        AddCentres(*node.GetChild(i), sum, count);
}

// The geometry's centre in world space: of its drawn parts' bounds, or its
// node's origin when it draws nothing.
std::optional<oxa::Vector3> WorldCentre(const std::string& path)
{
    const auto* geometry = dynamic_cast<const tavik::GeometryResource*>(tavik::Resource::GetResource(path.c_str()));
    if (!geometry || !geometry->GetNode())
        return std::nullopt;
    const nevra::Node& node = *geometry->GetNode();
    oxa::Vector3 sum(0.0f, 0.0f, 0.0f);
    uint32_t count = 0;
    AddCentres(node, sum, count);
    if (count == 0) {
        node.GetGlobalMatrix44()->GetTranslation(sum);
        return sum;
    }
    const float share = 1.0f / static_cast<float>(count);
    return oxa::Vector3(sum.x * share, sum.y * share, sum.z * share);
}

} // namespace

std::optional<oxa::Vector2> ProjectedCentre(const std::string& geometry)
{
    const std::optional<oxa::Vector3> centre = WorldCentre(geometry);
    tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstanceFast();
    if (!centre || !module)
        return std::nullopt;
    // The camera as the collision manager sees it when it casts its ray.
    module->UpdateCamera();
    nevra::Node* cameraNode = module->GetCameraWide();
    nevra::Camera* camera = nevra::Camera::FromNode(cameraNode);
    if (!camera)
        return std::nullopt;
    // Back through each step of the ray: world to camera space, the
    // camera's projection to its viewport (whose height counts from the
    // bottom, as the cursor's does), the wide viewport to the full screen.
    oxa::Matrix44 toCamera;
    toCamera.Inverse(*cameraNode->GetGlobalMatrix44());
    oxa::Vector3 local;
    toCamera.TransformPoint(local, *centre);
    oxa::Vector2 projected;
    bool visible = false;
    camera->ProjectVertices(&local, 1, &projected, &visible);
    if (!visible)
        return std::nullopt;
    oxa::Vector2 cursor;
    tavik::Camera::GetSingletonInstance()->WideViewportToFullViewport(cursor,
                                                                       projected);
    return cursor;
}

std::vector<std::string> CursorMoveLines(const oxa::Vector2& from, const oxa::Vector2& to, int32_t maxStep)
{
    // A mouse move of (dx, dy) pixels moves the cursor by sensitivity * dx
    // across and by -sensitivity * dy down (the mouse counts up).
    const float sensitivity = ai::AiUserControls::GetInstance().GetCursorSensitivity();
    if (!(sensitivity > 0.0f) || maxStep <= 0)
        return {};
    const auto pixels = [&](float distance) {
        const double count = std::round(static_cast<double>(distance) / sensitivity);
        // Further than any screen: held where a move line can carry it.
        return static_cast<int64_t>(std::clamp(count, -1e6, 1e6));
    };
    int64_t dx = pixels(to.x - from.x);
    int64_t dy = -pixels(to.y - from.y);
    std::vector<std::string> lines;
    while (dx != 0 || dy != 0) {
        const int64_t x = std::clamp<int64_t>(dx, -maxStep, maxStep);
        const int64_t y = std::clamp<int64_t>(dy, -maxStep, maxStep);
        lines.push_back("move " + std::to_string(x) + " " + std::to_string(y));
        dx -= x;
        dy -= y;
    }
    return lines;
}

bool ClickAt(Bench& bench, const std::string& geometry, uint32_t button)
{
    const std::optional<oxa::Vector2> target = ProjectedCentre(geometry);
    if (!target) {
        ADD_FAILURE() << "No centre of " << geometry << " in the view to click";
        return false;
    }
    std::vector<std::string> frames = CursorMoveLines(ai::CursorGetPosition(), *target);
    // The orientation service hands each move on to the cursor over its
    // next three frames.
    frames.insert(frames.end(), kDeliveryFrames, "");
    bench.Play(frames);
    bench.ClickRoad(button);
    return true;
}

} // namespace ai_bench
