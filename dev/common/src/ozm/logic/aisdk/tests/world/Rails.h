#pragma once

#include "World.h"

#include <ozm_tavik/RailResource.h>

#include <base/ParsedFile.h>
#include <base/ParsedEntry.h>
#include <base/ParsedNode.h>
#include <base/Parser.h>

#include <memory>
#include <string>

namespace ai_test {

// A rail "global.<name>" of three vertices left to right, ten units ahead,
// read from a description and a spline file written into the world's data;
// its own view turned by `yaw` (degrees), starting on vertex 1.
inline tavik::RailResource* AddRail(World& world, const std::string& name, float yaw = 0.0f)
{
    world.m_Data.WriteText("common/rails/" + name + ".dsc",
                           "{rail\n  hotspot(string, null)\n  initial(u16, 1)\n  direction(string, bidirectional)\n"
                           "  sensitivity(f32, 0.5)\n  snap(f32, 0)\n  angle(f32, 180)\n  spline(string, " +
                               name + "_spline)\n}\n");
    world.m_Data.WriteText("common/rails/" + name + "_spline.spl",
                           "{spline\n  closed(bool, false)\n  pitch(f32, 0)\n  yaw(f32, " + std::to_string(yaw) +
                               ")\n  {vertices\n"
                               "    {v position(vector3, -2, 10, 0) in(vector3, -2, 10, 0) out(vector3, -1, 10, 0)}\n"
                               "    {v position(vector3, 0, 10, 0) in(vector3, -1, 10, 0) out(vector3, 1, 10, 0)}\n"
                               "    {v position(vector3, 2, 10, 0) in(vector3, 1, 10, 0) out(vector3, 2, 10, 0)}\n"
                               "  }\n}\n");
    const std::string entry = "resource(rail, " + name + ", \"" + world.m_Data.Virtual("common/rails/" + name + ".dsc") +
                              "\")\n";
    std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(entry.data(), entry.size(), "rail.dsc"));
    auto rail = std::make_unique<tavik::RailResource>();
    rail->SetName(name.c_str());
    if (!file || !rail->Load(static_cast<oxa::ParsedEntry*>(file->GetChild(0)), nullptr))
        return nullptr;
    tavik::RailResource* const added = rail.release();
    World::Manager()->GetGlobalContext()->AddResource(added);
    return added;
}

} // namespace ai_test
