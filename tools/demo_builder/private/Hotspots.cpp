/*
 * Turns hotspot statements into rectangles and writes those as scene nodes in a bigfile, together
 * with a record that points to it. ReadHotspots checks names, faces and pixel ranges;
 * WriteHotspots and RectangleNode rely on that and do not check again. Both steps must be given
 * the same face size, as it sets the pixel limits in the first and the scale from pixels to world
 * units in the second.
 */
#include "Hotspots.h"

#include "OutputFiles.h"
#include "SceneNode.h"
#include "RecordFile.h"
#include "SourceError.h"

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/HotspotResource.h>
#include <ozm_tavik/Resource.h>

#include <nevra/Node.h>
#include <orvo/Array.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderTask.h>

#include <bigfile/BigFileWriter.h>

#include <base/BinaryWriter.h>
#include <base/FileManager.h>
#include <base/Vector3.h>

#include <stdexcept>

namespace demo {
namespace {

// Places a face in space. The faces listed below are upright, so z is up for them all and needs no
// field.
struct FaceFrame {
    const char* name;
    oxa::Vector3 normal; // from the eye to the face
    oxa::Vector3 right;  // the picture's rows run along it
};

// The faces the player looks at straight ahead, yaw 0 along +y, z up.
constexpr FaceFrame kFrames[] = {
    {"front", {0, 1, 0}, {1, 0, 0}},
    {"back", {0, -1, 0}, {-1, 0, 0}},
    {"left", {-1, 0, 0}, {0, 1, 0}},
    {"right", {1, 0, 0}, {0, -1, 0}},
};

// Null for an unknown name, which ReadHotspots uses as its check. Otherwise the result points into
// the constant table.
const FaceFrame* FrameOf(const std::string& face)
{
    for (const FaceFrame& frame : kFrames)
        if (face == frame.name)
            return &frame;
    return nullptr;
}

// A scene node of one task over the rectangle's two triangles.
oxa::RefPtr<nevra::Node> RectangleNode(const HotspotRect& rect, unsigned faceSize, float radius)
{
    // Dereferenced untested, so the face name must have passed ReadHotspots.
    const FaceFrame& frame = *FrameOf(rect.face);
    const float distance = radius * 0.95f;
    // World units per pixel, the face being 2 * distance wide. With a radius of 10 and 512 pixels
    // the distance is 9.5 and the scale 19 / 512, about 0.037.
    const float scale = 2.0f * distance / static_cast<float>(faceSize);
    auto at = [&](float x, float y) {
        const float across = (x - faceSize / 2.0f) * scale;
        // Pixel rows count downwards and z upwards, hence the swapped subtraction. In that example
        // pixel (0, 0) of the front face lands at (-9.5, 9.5, 9.5).
        const float up = (faceSize / 2.0f - y) * scale;
        return oxa::Vector3(frame.normal.x * distance + frame.right.x * across,
                            frame.normal.y * distance + frame.right.y * across, up);
    };
    const oxa::Vector3 corners[] = {at(rect.left, rect.top), at(rect.left + rect.width, rect.top),
                                    at(rect.left, rect.top + rect.height),
                                    at(rect.left + rect.width, rect.top + rect.height)};
    const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    oxa::RefPtr<orvo::IndexedTriangleList> primitive(orvo::IndexedTriangleList::Create());
    primitive->SetArrayVertexPos(orvo::ArrayVertexPos::Create(4, corners));
    primitive->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(6, indices));
    oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(primitive.Get(), nullptr, nullptr));
    return SingleTaskNode(rect.name, task.Get());
}

} // namespace

std::vector<HotspotRect> ReadHotspots(const std::vector<Statement>& recipe, unsigned faceSize)
{
    std::vector<HotspotRect> hotspots;
    // Signed, so that the limits below are worked out without unsigned wrap-around.
    const long size = static_cast<long>(faceSize);
    for (const Statement& s : recipe) {
        if (s.name != "hotspot")
            s.Fail("is no hotspot statement (hotspot(name, face, left, top, width, height))");
        s.Expect(6);
        HotspotRect rect;
        rect.name = s.arguments[0];
        rect.face = s.arguments[1];
        if (rect.name.empty())
            s.Fail("the hotspot has no name");
        if (!FrameOf(rect.face))
            s.Fail("\"" + rect.face + "\" is no face a hotspot can lie on (front, back, left, right)");
        rect.left = static_cast<float>(s.Integer(2, 0, size - 1));
        rect.top = static_cast<float>(s.Integer(3, 0, size - 1));
        // The limit depends on the left edge already read, which keeps the rectangle on its face:
        // at left 500 of 512 pixels the width may be 1 to 12.
        rect.width = static_cast<float>(s.Integer(4, 1, size - static_cast<long>(rect.left)));
        rect.height = static_cast<float>(s.Integer(5, 1, size - static_cast<long>(rect.top)));
        // The name becomes the node's file name in the bigfile, so two alike would claim the same
        // entry.
        for (const HotspotRect& other : hotspots)
            if (other.name == rect.name)
                s.Fail("the hotspot \"" + rect.name + "\" is named twice");
        hotspots.push_back(rect);
    }
    return hotspots;
}

std::string WriteHotspots(const std::vector<HotspotRect>& hotspots, unsigned faceSize, float radius,
                          const std::filesystem::path& bigfile, const std::string& mountedPath)
{
    oxa::FileManager& files = oxa::FileManager::Instance();
    const std::filesystem::path staging = bigfile.string() + ".nodes/";
    oxa::BigFileWriter writer;
    for (const HotspotRect& rect : hotspots) {
        const oxa::RefPtr<nevra::Node> node = RectangleNode(rect, faceSize, radius);
        writer.Add(std::string(tavik::HotspotResource::kHierarchyFolder) + rect.name + ".bin",
                   ArchivedSceneNode(*node, staging));
    }
    std::filesystem::remove_all(staging);
    writer.Write(files.NativeToVirtual(bigfile.c_str()).c_str(), oxa::BigFileWriter::OneFile);

    // The record: the class of hotspot files, an unused word, the bigfile's
    // path in a block of its own.
    return RecordFile(tavik::Autoloader::kHotspotsClass, [&](oxa::BinaryWriter& record) {
        uint32_t unused = 0;
        record.Serialize(unused);
        oxa::BasicString path(mountedPath.c_str());
        record.Begin();
        tavik::SerializeString(path, record);
        record.End();
    });
}

} // namespace demo
