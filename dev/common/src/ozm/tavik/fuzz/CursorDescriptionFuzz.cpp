// Cursor descriptions from arbitrary bytes. Bit 0 of the first byte picks the
// form. Binary (0): the rest is a cursor record starting with its byte-order
// header. Text (1): the rest is the parameter file, the one member of an
// in-memory drive, loaded through a listing entry as a context loads it.
// Whatever is made then shapes a hand placed at a few cursor points, both
// sides, with and without the speed's lag and lean, and is written back.

#include "FuzzSetup.h"
#include "MemoryDrive.h"

#include <ozm_tavik/Cursor.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/OrientationUpdateManager.h>

#include <base/BinaryWriter.h>

#include <test_support/MemoryStreamBytes.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kDrive = "/fuzzmem/";

tavik::Resource* ReadText(const uint8_t* data, size_t size)
{
    return tavik_fuzz::CreateFromListedFile(kDrive, "cursor", "hand", "hand.dsc", data, size);
}

void Exercise(tavik::CursorResource& description)
{
    tavik::GeometryResource actor;
    tavik::CCursor3D hand(&actor, &description);
    tavik::COrientationUpdateManager* motion = tavik::COrientationUpdateManager::GetSingletonInstance();
    const oxa::Vector2 points[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 0.25f}, {0.5f, 2.0f}};
    const oxa::Vector3 velocities[] = {{0, 0, 0}, {3.0f, -1.5f, 0}, {-1e30f, 1e30f, 0}};
    for (auto side : {tavik::CCursor3D::HAND_RIGHT, tavik::CCursor3D::HAND_LEFT}) {
        hand.SetHandSide(side);
        for (bool adjust : {false, true}) {
            hand.SetAdjustForSpeed(adjust);
            for (const oxa::Vector3& velocity : velocities) {
                motion->Reset();
                motion->AddVelocity(velocity);
                for (const oxa::Vector2& point : points)
                    hand.SetPosition(point, oxa::Matrix44::Identity);
            }
        }
    }
    motion->Reset();
    oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        description.Serialize(writer);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(0);
    if (!Accept(size))
        return 0;
    std::unique_ptr<tavik::Resource> made(data[0] % 2 == 0
                                              ? ReadRecord(tavik::CursorResource::ResourceID(), data + 1, size - 1)
                                              : ReadText(data + 1, size - 1));
    if (made) {
        if (!made->IsInstanceOf(tavik::CursorResource::GetStaticType()))
            __builtin_trap();
        Exercise(static_cast<tavik::CursorResource&>(*made));
    }
    return 0;
}
