// The geometry colour controllers and the spline paths over arbitrary bytes.
// The first byte picks the class; the bytes up to the first zero byte after
// it are the object's init file (state counts and names, waypoint counts and
// names), the rest drive it: each group of four bytes is one operation of
// the class, chosen by its first byte, with the other three as arguments,
// followed by one frame. The object is read, activated, driven, deactivated
// and destroyed.

#include "LogicClassInput.h"
#include "MemoryDrive.h"
#include "RunLogs.h"
#include "world/World.h"

#include <ozm_ai_global/AiGeometryColorController.h>
#include <ozm_ai_global/AiSplinePath.h>
#include <ozm_ai_global/Init.h>

#include <ozm_aisdk/Engine.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/Node.h>

#include <nevra/Node.h>

#include <base/Exception.h>
#include <base/Loader.h>
#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr size_t kColourClasses = 4;

const ai::Ai::Creator kSplineColorClasses[] = {
    &ai::AiGeometryColorController::Create,
    &ai::AiGeometryColorControllerPSSprite::Create,
    &ai::AiGeometryColorControllerVertexAlpha::Create,
    &ai::AiGeometryColorControllerModulateVertexAlpha::Create,
    &ai::AiSplinePath::Create,
    &ai::AiSplinePathLoadWaypoint::Create,
};

// What init files and operations may name: the geometries "global.leaf" and
// "global.post0" to "global.post3" (scene nodes), and the interpolators
// "global.fade0" to "global.fade2" (floats) and "global.fade3" (doubles).
const char* const kInterpolators[] = {"global.fade0", "global.fade1", "global.fade2", "global.fade3"};
const char* const kSplineColorNodes[] = {"global.leaf", "global.post0", "global.post1", "global.post2", "global.post3"};

class SplineColorWorld : public ai_test::World {
public:
    SplineColorWorld()
    {
        tavik::Node::Init();
        if (!Open())
            std::abort();
        Start();
        ai_fuzz::KeepCallLogs(false);
        ai::InitAi_global();
        for (size_t i = 0; i < std::size(kSplineColorNodes); ++i) {
            oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
            oxa::Matrix44 place = oxa::Matrix44::Identity;
            place(0, 3) = static_cast<float>(3 * i);
            place(1, 3) = static_cast<float>(i % 2);
            node->SetLocalMatrix(place);
            auto* geometry = new tavik::GeometryResource();
            geometry->Set(node.Get());
            AddGlobal(geometry, kSplineColorNodes[i] + std::strlen("global."));
        }
        // One that outlasts any input, one that loops, one that ends soon.
        AddGlobal(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 100000000), "fade0");
        AddGlobal(new tavik::InterpolatorLinear<float>(1.0f, 0.0f, 50, true), "fade1");
        AddGlobal(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 100), "fade2");
        AddGlobal(new tavik::InterpolatorLinear<double>(0.0, 1.0, 100), "fade3");
        Frame(0);
    }

    // A float from a byte: small steps, now and then far out or not a number.
    static float Value(uint8_t byte)
    {
        switch (byte >> 5) {
        case 6:
            return byte & 1 ? 1e30f : -1e30f;
        case 7:
            return byte & 1 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
        default:
            return static_cast<float>(byte) * 0.25f - 16.0f;
        }
    }

    static void DriveColour(ai::AiGeometryColorController& controller, const uint8_t* step)
    {
        ai::ResPtr interpolator(kInterpolators[step[1] % std::size(kInterpolators)]);
        switch (step[0] % 6) {
        case 0:
            controller.SwitchToNextState((step[2] & 1) != 0);
            break;
        case 1:
            controller.AddAlphaInterpolator(interpolator);
            break;
        case 2: {
            ai::ResPtr geometry(step[2] & 1 ? kSplineColorNodes[step[2] % std::size(kSplineColorNodes)] : "NULL");
            controller.SetGeometry(geometry);
            break;
        }
        case 3: {
            // A value of each kind the signal may carry.
            auto* source = interpolator.Cast<tavik::Interpolator>();
            ozm_base::Any value = step[2] % 3 == 0   ? ozm_base::Any(Value(step[3]))
                                  : step[2] % 3 == 1 ? ozm_base::Any(static_cast<double>(Value(step[3])))
                                                     : ozm_base::Any(uint32_t(step[3]));
            source->ForceValue(value);
            break;
        }
        case 4:
            controller.OnDesactivate();
            break;
        default:
            controller.GetCurrentAlphaInterpolator().Exist();
            break;
        }
    }

    static void DriveSpline(ai::AiSplinePath& path, const uint8_t* step)
    {
        switch (step[0] % 12) {
        case 0:
            path.AddWaypoint(oxa::Vector3(Value(step[1]), Value(step[2]), Value(step[3])));
            break;
        case 1:
            path.AddWaypoint(ai::ResPtr(kSplineColorNodes[step[1] % std::size(kSplineColorNodes)]));
            break;
        case 2:
            path.Start();
            break;
        case 3:
            path.Stop();
            break;
        case 4:
            path.Pause();
            break;
        case 5:
            path.Resume();
            break;
        case 6:
            path.SetCurrentPath(step[1] | (static_cast<uint32_t>(step[2]) << 24));
            break;
        case 7:
            path.SetSpeedAtIndex(step[1], Value(step[2]));
            break;
        case 8:
            path.SetRadiusRangeAtPathIndex(step[1], Value(step[2]), Value(step[3]));
            break;
        case 9:
            path.SetLooping((step[1] & 1) != 0);
            path.SetSpeed(Value(step[2]));
            break;
        case 10:
            path.RemoveAllWaypoint();
            break;
        default:
            path.OnActivate();
            break;
        }
    }

    void Drive(ai::Ai& object, bool colour, const uint8_t* steps, size_t size)
    {
        object.OnActivate();
        object.OnActivate();
        for (size_t i = 0; i + 4 <= size; i += 4) {
            const uint8_t* step = steps + i;
            if (colour)
                DriveColour(static_cast<ai::AiGeometryColorController&>(object), step);
            else
                DriveSpline(static_cast<ai::AiSplinePath&>(object), step);
            Frame(step[3]);
            // Now and then a step far longer than a frame.
            if (step[3] == 0xff)
                ai::EngineGetSignalDoFrame().Emit(0xffffffffu - step[1], static_cast<uint32_t>(i));
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SplineColorWorld world;
    static ai_fuzz::FuzzDrive drive("probe.ai");
    const ai_fuzz::ForgetLogsAtEnd forget(world);
    ai_fuzz::LogicClassInput input;
    if (!ai_fuzz::SplitLogicClassInput(data, size, std::size(kSplineColorClasses), input))
        return 0;
    const bool colour = input.classIndex < kColourClasses;
    const auto* steps = reinterpret_cast<const uint8_t*>(input.arguments.data());
    const size_t stepSize = input.arguments.size();

    drive.SetBytes(input.init, input.initSize);
    oxa::Loader::ReleaseCachedFiles();
    ai::AiSplinePath::GetRandom().Randomize(1);
    ai::Ai* object = kSplineColorClasses[input.classIndex]();
    if (!object)
        return 0;
    auto* resource = ai_test::World::AddGlobal(new ai::AiResource(object), "probe");
    ai_fuzz::ReadInitAndDrive(*object, [&](ai::Ai& probe) { world.Drive(probe, colour, steps, stepSize); });
    try {
        world.Frame(16);
        object->OnDesactivate();
        world.Frame(16);
    } catch (const oxa::Exception&) {
    }
    delete resource;
    return 0;
}
