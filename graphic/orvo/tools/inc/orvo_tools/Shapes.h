#pragma once

#include <orvo/EditablePrimitive.h>
#include <orvo/RenderTask.h>

#include <cstdint>

namespace orvo_tools {

// Simple meshes as render tasks with no effect and no render state (the
// caller sets the effect). Each primitive holds new arrays: positions,
// normals where the shape has them, texture coordinates as set 0 and 16-bit
// indices. Shapes said to be in user coordinates have every position and
// normal finally carried through the rendering core's engine-to-user
// conversion. Null when a count would not fit 16-bit indices, when a
// divisor is 0, for a face outside 0 to 5, or when memory is out.

// An indexed triangle list of 24 vertices and 36 indices centred on the
// origin, counter-clockwise seen from outside; in user coordinates.
orvo::RenderTask* GenerateBox(float width, float height, float depth);
orvo::RenderTask* GenerateCube(float size);
// One indexed triangle strip through rings of vertices around the z axis;
// not converted.
orvo::RenderTask* GenerateSphere(float diameter, uint32_t tessellation);
// A grid of columns × rows quads in the plane z = 0, facing +z; in user
// coordinates. `primitive`, when given, receives the triangle list.
orvo::RenderTask* GeneratePlane(float width, float height, uint32_t columns, uint32_t rows,
                                orvo::EditablePrimitive** primitive = nullptr);
// Face `face` of a cube of side `size`, as a strip over a grid of
// tessellation × tessellation cells (at most 180), optionally pushed onto
// the sphere of radius `size` (and `mirrored` through it); texture
// coordinates linear or following the angle seen from the centre; not
// converted.
orvo::RenderTask* GenerateCubicSphereFace(uint8_t face, float size, uint8_t tessellation, bool linearTexCoords,
                                          bool onSphere, bool mirrored);
// Cell (row, column) of face `face` divided into rows × columns cells, as
// one quad, flat or cut on the sphere of radius size / 2 at equal angles;
// `reversed` turns its winding over; in user coordinates.
orvo::RenderTask* GenerateCubicSphereFacePart(uint8_t face, float size, uint8_t rows, uint8_t columns, uint8_t row,
                                              uint8_t column, bool onSphere, bool reversed);

} // namespace orvo_tools
