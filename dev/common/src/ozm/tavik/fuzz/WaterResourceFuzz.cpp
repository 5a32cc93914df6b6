// Water resource and water state records from arbitrary bytes, and the text
// form of a water's offset provider.
//
// Input: the first byte picks the record and the byte order of the rest:
//   0, 1  a water record (host order, swapped),
//   2, 3  a water state record (host order, swapped),
//   4-7   an offset provider's description file, read as a node's resource
//         file names it and then set up for a face and cleared.
// Water is switched off globally, so that states never open the mask
// bundles their records name (the masks have a fuzzer of their own). A
// record that loads is written again and must read back to the same bytes.

#include "FuzzSetup.h"
#include "resource/ResourceRecord.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/OffsetProvider.h>
#include <ozm_tavik/OffsetProviderFactory.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/WaterResource.h>
#include <ozm_tavik/WaterStateData.h>

#include <base/BinaryReader.h>
#include <base/Exception.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>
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

// The provider the description file makes, as the entry
// "resource(offset_provider, fuzz, <file>)" of a node asks for it.
void ReadProvider(const tavik_fuzz::Setup& setup, const uint8_t* data, size_t size)
{
    setup.WriteFile("provider.dsc", data, size);
    const std::string line = "resource(offset_provider, fuzz, \"" + setup.Virtual() + "provider.dsc\")";
    const std::unique_ptr<oxa::ParsedFile> resources(oxa::Parser::ParseText(line.data(), line.size(), "fuzz.dsc"));
    if (!resources || resources->GetBegin() == resources->GetEnd() ||
        (*resources->GetBegin())->GetType() != oxa::ParsedNode::kEntry)
        std::abort(); // the line is the fuzzer's own
    std::unique_ptr<tavik::Resource> made;
    tavik_fuzz::Refusable([&] {
        made.reset(tavik::OffsetProviderFactory::CreateResource(static_cast<oxa::ParsedEntry*>(*resources->GetBegin())));
    });
    if (auto* provider = dynamic_cast<tavik::OffsetProvider*>(made.get())) {
        provider->Init(1.0f, 64);
        provider->Clear();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const tavik_fuzz::Setup setup(tavik_fuzz::kOrvo | tavik_fuzz::kNevra, "water");
    static const bool started = [] {
        tavik::Engine::GetSingletonInstance();
        tavik::WaterResource::SetGlobalEnabledState(false);
        return true;
    }();
    (void)started;
    if (!tavik_fuzz::Accept(size))
        return 0;
    if (data[0] & 4) {
        ReadProvider(setup, data + 1, size - 1);
        return 0;
    }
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
