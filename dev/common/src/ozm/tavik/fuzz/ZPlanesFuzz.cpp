// Z-planes from arbitrary bytes. Bit 0 of the first byte picks the form.
// Binary (0): the rest is a z-planes record, starting with its byte-order
// header. Text (1): the rest is the description file, the one member of an
// in-memory drive, named by a listing entry as a context names it. Whatever
// is made is then activated, turned with the camera and deactivated.

#include "FuzzSetup.h"
#include "MemoryDrive.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/ZPlanesResource.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

tavik::Resource* ReadZPlanesText(const uint8_t* data, size_t size)
{
    return tavik_fuzz::CreateFromListedFile("/fuzzmem/", "zplanes", "planes", "planes.dsc", data, size);
}

void Exercise(tavik::ZPlanesResource& planes)
{
    // The render method has ten managers: no resource may hold more planes.
    if (planes.GetPlanes().size() > tavik::ZPlanesResource::kMaxPlanes)
        __builtin_trap();
    planes.Activate();
    tavik::Camera* camera = tavik::Camera::GetSingletonInstance();
    camera->SetYaw(camera->GetYaw() + 30.0f);
    camera->SetFOV(camera->GetFOV() * 0.75f);
    camera->GetTransformationMatrix();
    for (const tavik::ZPlanesResource::Plane& plane : planes.GetPlanes())
        planes.ComputeDepthAlphaRef(plane.first);
    planes.Deactivate();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(kOrvo);
    if (!Accept(size))
        return 0;
    std::unique_ptr<tavik::Resource> made(data[0] % 2 == 0
                                              ? ReadRecord(tavik::ZPlanesResource::ResourceID(), data + 1, size - 1)
                                              : ReadZPlanesText(data + 1, size - 1));
    if (made) {
        if (!made->IsInstanceOf(tavik::ZPlanesResource::GetStaticType()))
            __builtin_trap();
        Exercise(static_cast<tavik::ZPlanesResource&>(*made));
    }
    made.reset();
    tavik::Camera::DestroySingletonInstance();
    return 0;
}
