#pragma once

#include <orvo/Array.h>
#include <orvo/LineList.h>
#include <orvo/RenderTask.h>

#include <base/Color.h>
#include <base/ColorPacked.h>
#include <base/Vector3.h>

#include <cstdint>

namespace orvo_tools {

// Render tasks drawing line segments (two positions each) with a new line
// effect and a new empty render state. The first two draw in one colour; the
// other two with a colour per vertex. The arrays made here belong to the line
// list; `lineList`, when given, receives the list the task draws. Null when
// memory is out.
orvo::RenderTask* CreateLineListRenderTask(orvo::ArrayVertexPos* positions, const oxa::Color& color,
                                           orvo::LineList** lineList = nullptr);
orvo::RenderTask* CreateLineListRenderTask(uint32_t count, const oxa::Vector3* points, const oxa::Color& color,
                                           orvo::LineList** lineList = nullptr);
orvo::RenderTask* CreateLineListRenderTask(orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* colors,
                                           orvo::LineList** lineList = nullptr);
orvo::RenderTask* CreateLineListRenderTask(uint32_t count, const oxa::Vector3* points,
                                           const oxa::ColorPacked* colors, orvo::LineList** lineList = nullptr);

} // namespace orvo_tools
