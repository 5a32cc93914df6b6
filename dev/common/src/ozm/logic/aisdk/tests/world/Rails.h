#pragma once

#include "World.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/RailResource.h>

#include <nevra/CameraPerspective.h>
#include <orvo/Device.h>

#include <base/ParsedFile.h>
#include <base/FileManager.h>
#include <base/ParsedEntry.h>
#include <base/ParsedNode.h>
#include <base/Parser.h>
#include <base/RefPtr.h>

#include <memory>
#include <string>

namespace ai_test {

// The wide and full scene cameras of an 800 x 600 screen (recording back
// end), handed to the camera for as long as this lives: rails project
// their spline through them. The rendering module is started for them (its
// program folder one of this object's own) and is left to the test to
// destroy after this.
class SceneCameras {
public:
    SceneCameras() : m_Device(StartedDevice(m_Program))
    {
        m_Wide = Make(m_Device.Get(), 0.0f, 1.0f);
        m_Full = Make(m_Device.Get(), 0.0f, 1.0f);
        tavik::Camera::GetSingletonInstance()->SetSceneCameras(m_Wide.Get(), m_Full.Get());
    }
    ~SceneCameras()
    {
        if (tavik::Camera* camera = tavik::Camera::GetSingletonInstanceFast())
            camera->SetSceneCameras(nullptr, nullptr);
    }
    SceneCameras(const SceneCameras&) = delete;
    SceneCameras& operator=(const SceneCameras&) = delete;

private:
    static orvo::Device* StartedDevice(const oxa::test::TempFolder& program)
    {
        oxa::FileManager& files = oxa::FileManager::Instance();
        files.Unmount("/ozmdir/");
        files.Mount("/ozmdir/", program.Virtual().c_str());
        tavik::OrvoModuleBase::GetSingletonInstance()->InitDeviceIndependent();
        return orvo::Device::Create(nullptr, 800, 600, 1024, 768, false);
    }
    static nevra::CameraPerspective* Make(orvo::Device* device, float y, float height)
    {
        return nevra::CameraPerspective::Create(device, 72.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f, 1000.0f, 0.0f,
                                                y, 1.0f, height, 1.0f, orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE,
                                                0.5f, 0.5f, 1.0f, 1.0f, 0, 0);
    }

    oxa::test::TempFolder m_Program;
    oxa::RefPtr<orvo::Device> m_Device;
    oxa::RefPtr<nevra::CameraPerspective> m_Wide;
    oxa::RefPtr<nevra::CameraPerspective> m_Full;
};

// The description of a rail whose spline is the file `spline` (without its
// extension) beside it, starting on vertex 1.
inline std::string RailDescription(const std::string& spline)
{
    return "{rail\n  hotspot(string, null)\n  initial(u16, 2)\n  direction(string, bidirectional)\n"
           "  sensitivity(f32, 0.5)\n  snap(f32, 0)\n  angle(f32, 180)\n  spline(string, " +
           spline + ")\n}\n";
}

// A spline of three vertices left to right, ten units ahead, its own view
// turned by `yaw` (degrees).
inline std::string RailSpline(float yaw)
{
    return "{spline\n  closed(bool, false)\n  pitch(f32, 0)\n  yaw(f32, " + std::to_string(yaw) +
           ")\n  {vertices\n"
           "    {v position(vector3, -2, 10, 0) in(vector3, -2, 10, 0) out(vector3, -1, 10, 0)}\n"
           "    {v position(vector3, 0, 10, 0) in(vector3, -1, 10, 0) out(vector3, 1, 10, 0)}\n"
           "    {v position(vector3, 2, 10, 0) in(vector3, 1, 10, 0) out(vector3, 2, 10, 0)}\n"
           "  }\n}\n";
}

// A rail "global.<name>" of three vertices left to right, ten units ahead,
// read from a description and a spline file written into the world's data;
// its own view turned by `yaw` (degrees), starting on vertex 1. Its spline
// is projected through the camera's scene cameras, when there are any.
inline tavik::RailResource* AddRail(World& world, const std::string& name, float yaw = 0.0f)
{
    world.m_Data.WriteText("common/rails/" + name + ".dsc", RailDescription(name + "_spline"));
    world.m_Data.WriteText("common/rails/" + name + "_spline.spl", RailSpline(yaw));
    const std::string entry = "resource(rail, " + name + ", \"" + world.m_Data.Virtual("common/rails/" + name + ".dsc") +
                              "\")\n";
    std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(entry.data(), entry.size(), "rail.dsc"));
    auto rail = std::make_unique<tavik::RailResource>();
    rail->SetName(name.c_str());
    if (!file || !rail->Load(static_cast<oxa::ParsedEntry*>(file->GetChild(0)), nullptr))
        return nullptr;
    // Added after its context started, the rail is activated by hand.
    tavik::RailResource* const added = rail.release();
    World::Manager()->GetGlobalContext()->AddResource(added);
    added->Activate();
    return added;
}

} // namespace ai_test
