// Water resource and water state records from arbitrary bytes.
//
// Input: the first byte picks the record and the byte order of the rest:
//   0, 1  a water record (host order, swapped),
//   2, 3  a water state record (host order, swapped).
// Water is switched off globally, so that states never open the mask
// bundles their records name (the masks have a fuzzer of their own). A
// record that loads is written again and must read back to the same bytes.

#include "FuzzSetup.h"
#include "resource/ResourceRecord.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/WaterResource.h>
#include <ozm_tavik/WaterStateData.h>

#include <base/BinaryReader.h>
#include <base/Exception.h>
#include <base/StreamMemory.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::unique_ptr<tavik::Resource> Read(uint32_t classId, const void* data, size_t size, bool swapped)
{
    oxa::InputMemoryStream stream(data, static_cast<uint32_t>(size));
    try {
        if (swapped) {
            oxa::BinarySwapperReader reader(&stream, nullptr);
            return std::unique_ptr<tavik::Resource>(tavik::ResourceLoader::Create(classId, reader));
        }
        oxa::BinaryReader reader(&stream, nullptr);
        return std::unique_ptr<tavik::Resource>(tavik::ResourceLoader::Create(classId, reader));
    } catch (const oxa::Exception&) {
        return nullptr;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const tavik_fuzz::Setup setup(tavik_fuzz::kOrvo | tavik_fuzz::kNevra);
    static const bool started = [] {
        tavik::Engine::GetSingletonInstance();
        tavik::WaterResource::SetGlobalEnabledState(false);
        return true;
    }();
    (void)started;
    if (!tavik_fuzz::Accept(size))
        return 0;
    const uint8_t mode = data[0] % 4;
    const uint32_t classId = mode < 2 ? tavik::WaterResource::ResourceID() : tavik::StateData::ResourceID();
    std::unique_ptr<tavik::Resource> resource = Read(classId, data + 1, size - 1, (mode & 1) != 0);
    if (!resource)
        return 0;
    // What was read is written in host order and reads back the same.
    const std::string first = tavik::ResourceRecordBytes(*resource);
    std::unique_ptr<tavik::Resource> again = Read(classId, first.data(), first.size(), false);
    if (!again || tavik::ResourceRecordBytes(*again) != first)
        std::abort();
    if (auto* water = dynamic_cast<tavik::WaterResource*>(resource.get())) {
        // No cube resolves: activation keeps the water still.
        water->Activate();
        water->OnDoFrame(2000, 1);
        water->Deactivate();
    }
    return 0;
}
