// A rail's cursor step against the curve evaluations it is built from, in
// one run: MoveCursor on a closed rail of 20 segments (a ring ten units
// ahead) against ten evaluations of one cubic Bezier segment (ratio = peer
// time / MoveCursor time).
#include "resource/ResourceRecord.h"

#include <ozm_tavik/BezierCurveDerivative.h>
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/RailResource.h>
#include <ozm_tavik/ResourceLoader.h>

#include "resource/SerializedFields.h"

#include <nevra/CameraPerspective.h>
#include <nevra/Module.h>
#include <orvo/Module.h>

#include <base/RefPtr.h>
#include <base/StreamMemory.h>
#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>

#include <RatioBenchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr int kSegments = 20;

// Writes a vector as a nested block of its own, inside the block of the vertex it belongs to.
void WriteVector(oxa::Serializer& s, oxa::Vector3 v)
{
    s.Begin();
    s.Serialize(v.x);
    s.Serialize(v.y);
    s.Serialize(v.z);
    s.End();
}

// A ring of 20 vertices of radius 3, ten units ahead, each with control
// points along its tangent: a smooth closed rail.
std::unique_ptr<tavik::RailResource> MakeRing()
{
    // Values are written without names, so their order and width are all that identify them.
    // Swapping two lines, or writing a 16-bit value as 32 bits, would shift what follows for the
    // reader.
    const std::string record = tavik::HostOrderBytes([](oxa::BinaryWriter& s) {
        s.Begin();
        tavik::WriteResourceFields(s, "ring");
        tavik::WriteScrambledBlock(s, "null");
        uint16_t initial = 1;
        s.Serialize(initial);
        uint32_t direction = 2;
        s.Serialize(direction);
        float sensitivity = 0.5f, snap = 0.0f, angle = 180.0f, pitch = 0.0f, yaw = 0.0f;
        s.Serialize(sensitivity);
        s.Serialize(snap);
        s.Serialize(angle);
        bool closed = true;
        s.Serialize(closed);
        s.Serialize(pitch);
        s.Serialize(yaw);
        // The count precedes the vertices, and the loop below must write exactly that many.
        uint32_t count = kSegments;
        s.Serialize(count);
        // 2 pi / 20 is about 0.314 radians, or 18 degrees per segment.
        const float step = 2.0f * 3.14159265f / kSegments;
        // The usual length for a cubic Bezier arc that approximates a circle: radius x 4/3 x
        // tan(angle / 4). Here that is 4 x tan(4.5 degrees), about 0.315.
        const float handle = 3.0f * 4.0f / 3.0f * std::tan(step / 4.0f);
        for (int i = 0; i < kSegments; ++i) {
            const float a = step * static_cast<float>(i);
            // The ring lies in the plane y = 10. Vertex 0 is (3, 10, 0) with t = (0, 0, 0.315), so
            // its control points are (3, 10, -0.315) and (3, 10, 0.315).
            const oxa::Vector3 p(3.0f * std::cos(a), 10.0f, 3.0f * std::sin(a));
            const oxa::Vector3 t(-std::sin(a) * handle, 0.0f, std::cos(a) * handle);
            s.Begin();
            WriteVector(s, p);
            // The control point towards the previous vertex comes first, then the one towards the
            // next. Since i runs in the direction of t, exchanging them would put loops in the
            // curve.
            WriteVector(s, p - t);
            WriteVector(s, p + t);
            s.End();
        }
        s.End();
    });
    // The stream is given the address of record's bytes, so record has to live until the resource
    // has been created.
    oxa::InputMemoryStream in(record.data(), static_cast<uint32_t>(record.size()));
    oxa::BinaryReader reader(&in, nullptr);
    // The static_cast checks nothing at run time; it relies on the type ID passed to Create being
    // RailResource's own. The unique_ptr takes ownership of the result.
    return std::unique_ptr<tavik::RailResource>(
        static_cast<tavik::RailResource*>(tavik::ResourceLoader::Create(tavik::RailResource::ResourceID(), reader)));
}

void BM_MoveCursorVsBezier(benchmark::State& state)
{
    orvo::Init();
    nevra::Init();
    // The two cameras differ only in y and height: wide spans 0.175 to 0.925, full spans 0 to 1.
    const auto make = [](float y, float height) {
        return oxa::RefPtr<nevra::CameraPerspective>(nevra::CameraPerspective::Create(
            nullptr, 72.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f, 1000.0f, 0.0f, y, 1.0f, height, 1.0f,
            orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f, 0, 0));
    };
    const oxa::RefPtr<nevra::CameraPerspective> wide = make(0.175f, 0.75f);
    const oxa::RefPtr<nevra::CameraPerspective> full = make(0.0f, 1.0f);
    tavik::Camera::GetSingletonInstance()->SetSceneCameras(wide.Get(), full.Get());
    {
        // The enclosing scope destroys the rail before the cameras are withdrawn, the singletons
        // destroyed and the modules shut down.
        std::unique_ptr<tavik::RailResource> ring = MakeRing();
        ring->Grab(true);
        tavik::BezierCurveDerivative curve;
        curve.Set(oxa::Vector3(0.0f, 0.0f, 0.0f), oxa::Vector3(1.0f, 2.0f, 0.0f), oxa::Vector3(3.0f, 2.0f, 0.0f),
                  oxa::Vector3(4.0f, 0.0f, 0.0f));
        // Around and around the ring in small drags that follow its tangent.
        const float sign = 1.0f;
        oxa::bench::CompareWithPeer(
            state, 1.0,
            [&] {
                // The tangent is read anew from the current segment at each step, because its
                // direction turns as the cursor goes round. A fixed direction would point
                // backwards on the opposite side of the ring.
                oxa::Vector2 tangent = ring->SegmentAt(ring->GetCurrentSegment())->Get2DCurveTangent(0.5f);
                ring->MoveCursor(tangent * (0.004f * sign), false);
                benchmark::DoNotOptimize(ring->GetControlPoint());
            },
            [&] {
                oxa::Vector3 point;
                float sum = 0.0f;
                for (int i = 0; i < 10; ++i) {
                    // Evaluates at 0, 0.1 and so on up to 0.9. Summing x makes each result count,
                    // so none of the ten evaluations can be skipped.
                    curve.Evaluate(point, 0.1f * static_cast<float>(i));
                    sum += point.x;
                }
                benchmark::DoNotOptimize(sum);
            });
    }
    // Withdraws the cameras from the singleton before it is destroyed. The modules go last, in the
    // reverse order of their initialization.
    tavik::Camera::GetSingletonInstance()->SetSceneCameras(nullptr, nullptr);
    tavik::Camera::DestroySingletonInstance();
    tavik::CCursorManager::DestroySingletonInstance();
    nevra::Shutdown();
    orvo::Shutdown();
}

} // namespace

BENCHMARK(BM_MoveCursorVsBezier)->Name("Ratio/RailMoveCursorVsTenBezierEvaluations")->Iterations(200);
