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

#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kDrive = "/fuzzmem/";

tavik::Resource* ReadText(const uint8_t* data, size_t size)
{
    tavik_fuzz::Files files;
    files["planes.dsc"] = std::vector<uint8_t>(data, data + size);
    const std::vector<uint8_t> bundle = tavik_fuzz::Bundle(files);
    const tavik_fuzz::MountedDrive mounted(kDrive, bundle);
    const std::string listing = std::string("resource(zplanes, planes, \"") + kDrive + "planes.dsc\")\n";
    std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(listing.data(), listing.size(), "list.dsc"));
    oxa::ParsedNode* entry = file ? file->GetChild(0) : nullptr;
    tavik::Resource* made = nullptr;
    if (entry && entry->GetType() == oxa::ParsedNode::kEntry)
        tavik_fuzz::Refusable(
            [&] { made = tavik::ResourceLoader::Instance().CreateResource(static_cast<oxa::ParsedEntry*>(entry)); });
    tavik::ResourceLoader::ReleaseCachedFiles();
    return made;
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
                                              : ReadText(data + 1, size - 1));
    if (made) {
        if (!made->IsInstanceOf(tavik::ZPlanesResource::GetStaticType()))
            __builtin_trap();
        Exercise(static_cast<tavik::ZPlanesResource&>(*made));
    }
    made.reset();
    tavik::Camera::DestroySingletonInstance();
    return 0;
}
