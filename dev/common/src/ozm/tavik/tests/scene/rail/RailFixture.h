/*
 * Turns a rail described in plain fields into bytes, and those bytes into a live RailResource, so
 * that tests start from the same path a stored rail takes. A RailRecord passes through WriteRail
 * and then ReadRail; the fixture's Rail() does both in the native format, with Line() and Square()
 * as ready shapes. RunFrames drives the engine's frame signal for moves that take time, and
 * RailLog turns what the rail emits into strings to compare. WriteRail has to keep its fields in
 * the order the rail reads them.
 */
#pragma once

// Rails over the camera of an 800 x 600 device (recording back end), read
// from their binary record or from description and spline files in a
// folder of their own.

#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"
#include "scene/camera/CameraFixture.h"

#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/RailResource.h>
#include <ozm_tavik/ResourceLoader.h>

#include <base/SlotHolder.h>

#include <test_support/TempFolder.h>

#include <memory>
#include <string>
#include <vector>

namespace tavik_rail_test {

struct RailVertexData {
    oxa::Vector3 position, in, out;
};

// A straight piece from a to b: control points at its thirds, so that the
// curve runs at even speed.
inline std::vector<RailVertexData> Polyline(const std::vector<oxa::Vector3>& points, bool closed)
{
    std::vector<RailVertexData> vertices(points.size());
    const size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
        // The outer ends of an open line keep these values: the first vertex has no piece before
        // it and the last none after, so those control points stay on the vertex.
        vertices[i].position = vertices[i].in = vertices[i].out = points[i];
    }
    // A closed line has one more piece, from the last point back to the first, which the modulo
    // below reaches. Square() gets 4 pieces from 4 points, Line() 2 from 3.
    const size_t pieces = closed ? count : count - 1;
    for (size_t i = 0; i < pieces; ++i) {
        const oxa::Vector3& a = points[i];
        const oxa::Vector3& b = points[(i + 1) % count];
        // From x = -2 to x = 0 the first vertex gets its out at -1.333 and the second its in at
        // -0.667.
        vertices[i].out = a + (b - a) * (1.0f / 3.0f);
        vertices[(i + 1) % count].in = a + (b - a) * (2.0f / 3.0f);
    }
    return vertices;
}

struct RailRecord {
    std::string name = "rail";
    std::string hotspot = "null";
    // Counted from 1, so 0 names no vertex; the loaded rail counts from 0.
    uint16_t initialVertex = 1;
    // 0 is forward, 1 backward, 2 both ways.
    uint32_t direction = 2;
    float sensitivity = 0.5f;
    float snapFactor = 0.0f;
    // In degrees, like pitch and yaw below; the loaded rail gives radians.
    float maxAngle = 180.0f;
    bool closed = false;
    float pitch = 0.0f;
    float yaw = 0.0f;
    std::vector<RailVertexData> vertices;
};

inline void Vector(oxa::Serializer& s, oxa::Vector3 v)
{
    s.Begin();
    s.Serialize(v.x);
    s.Serialize(v.y);
    s.Serialize(v.z);
    s.End();
}

// The record comes by value, so the serializer works on a copy and a test can compare or reuse its
// own record afterwards.
inline std::string WriteRail(tavik_test::Format format, RailRecord r)
{
    return tavik_test::Write(format, [&](oxa::Serializer& s) {
        s.Begin();
        tavik::WriteResourceFields(s, r.name);
        tavik::WriteScrambledBlock(s, r.hotspot);
        s.Serialize(r.initialVertex);
        s.Serialize(r.direction);
        s.Serialize(r.sensitivity);
        s.Serialize(r.snapFactor);
        s.Serialize(r.maxAngle);
        s.Serialize(r.closed);
        s.Serialize(r.pitch);
        s.Serialize(r.yaw);
        uint32_t count = static_cast<uint32_t>(r.vertices.size());
        s.Serialize(count);
        for (const RailVertexData& v : r.vertices) {
            // Each vertex is a group of its own around three vector groups, and the rail's reader
            // expects the same nesting.
            s.Begin();
            Vector(s, v.position);
            Vector(s, v.in);
            Vector(s, v.out);
            s.End();
        }
        s.End();
    });
}

inline std::unique_ptr<tavik::RailResource> ReadRail(tavik_test::Format format, const std::string& bytes)
{
    std::unique_ptr<tavik::RailResource> rail;
    tavik_test::Read(format, bytes, [&](oxa::Serializer& s) {
        // The cast is unchecked: the number has to be the one under which the loader creates a
        // RailResource. The returned pointer owns the rail.
        rail.reset(static_cast<tavik::RailResource*>(tavik::ResourceLoader::Create(31, s)));
    });
    return rail;
}

class RailFixture : public tavik_test::CameraFixture {
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        MakeSceneCameras();
        tavik::CCursorManager::DestroySingletonInstance();
    }
    void TearDown() override
    {
        // Rails held as locals in a test body are already gone here, before the singletons and the
        // cameras.
        tavik::Engine::DestroySingletonInstance();
        tavik::CCursorManager::DestroySingletonInstance();
        CameraFixture::TearDown();
    }

    std::unique_ptr<tavik::RailResource> Rail(const RailRecord& record)
    {
        return ReadRail(tavik_test::Format::Native, WriteRail(tavik_test::Format::Native, record));
    }
    // Three points left to right, ten units ahead: two even segments.
    static RailRecord Line()
    {
        RailRecord r;
        // The middle point lies on the view axis and the outer two mirror each other, which puts
        // the middle vertex at position 0.5.
        r.vertices = Polyline({{-2.0f, 10.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, {2.0f, 10.0f, 0.0f}}, false);
        return r;
    }
    // A closed square ten units ahead: left-bottom, right-bottom, right-top,
    // left-top.
    static RailRecord Square()
    {
        RailRecord r;
        // Has to agree with the flag given to Polyline, which only shapes the control points of
        // the closing piece.
        r.closed = true;
        r.vertices = Polyline(
            {{-2.0f, 10.0f, -2.0f}, {2.0f, 10.0f, -2.0f}, {2.0f, 10.0f, 2.0f}, {-2.0f, 10.0f, 2.0f}}, true);
        return r;
    }

    // The frame number runs on between calls. RunFrames(5, 50) passes 250 ms, half of a 500 ms
    // move.
    void RunFrames(uint32_t count, uint32_t step)
    {
        for (uint32_t i = 0; i < count; ++i)
            tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(step, ++m_Frame);
    }

    uint32_t m_Frame = 0;
};

// Writes down the rail's signals in the order they come.
class RailLog {
public:
    // Signals sent before this point are not logged, so tests place the rail first and then make
    // the log. The slots hold this object's address, so it has to stay where it was made.
    explicit RailLog(tavik::RailResource& rail)
    {
        m_Slots.Connect(rail.m_SignalControlPointChanged, this, &RailLog::OnChanged);
        m_Slots.Connect(rail.m_SignalReleased, this, &RailLog::OnReleased);
        m_Slots.Connect(rail.m_SignalForcedRelease, this, &RailLog::OnForced);
        m_Slots.Connect(rail.m_SignalControlPointAtVertex, this, &RailLog::OnAtVertex);
        m_Slots.Connect(rail.m_SignalBustedMaxAngle, this, &RailLog::OnBusted);
        m_Slots.Connect(rail.m_SignalMoveToFinished, this, &RailLog::OnFinished);
        m_Slots.Connect(rail.m_SignalFOVChanged, this, &RailLog::OnFOV);
    }

    std::vector<std::string> m_Events;

private:
    // Positions in whole thousandths, rounded, so that small float errors do not change the text:
    // 0.49996 gives 500.
    static std::string Number(float v) { return std::to_string(static_cast<int>(v * 1000.0f + 0.5f)); }
    void OnChanged(tavik::Resource*, float p) { m_Events.push_back("changed " + Number(p)); }
    void OnReleased(tavik::Resource*, float p) { m_Events.push_back("released " + Number(p)); }
    void OnForced(tavik::Resource*, float p) { m_Events.push_back("forced " + Number(p)); }
    void OnAtVertex(tavik::Resource*, uint32_t v, float p)
    {
        m_Events.push_back("vertex " + std::to_string(v) + " " + Number(p));
    }
    void OnBusted(tavik::Resource*) { m_Events.push_back("busted"); }
    void OnFinished(tavik::Resource*) { m_Events.push_back("finished"); }
    void OnFOV(tavik::Resource*) { m_Events.push_back("fov"); }

    oxa::SlotHolder m_Slots;
};

} // namespace tavik_rail_test
