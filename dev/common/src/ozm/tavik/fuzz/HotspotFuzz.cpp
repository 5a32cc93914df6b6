// Arbitrary hotspot containers over the recording back end. Inputs whose
// first byte is even are the container record of a class-13 file (what
// follows its class identifier), read in the native byte order; odd ones
// are the bundle itself (a one-file bigfile) that a well-formed record
// names, so that its index, its listing and its entries are read.

#include "FuzzSetup.h"
#include "resource/ResourceRecord.h"

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/HotspotResource.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using tavik_fuzz::Setup;

void ReadContainer(const uint8_t* data, size_t size)
{
    oxa::InputMemoryStream stream(data, static_cast<uint32_t>(size));
    oxa::BinaryReader reader(&stream, nullptr);
    tavik::Context context("/fuzz/");
    const std::unique_ptr<tavik::ContainerResource> container(tavik::ContainerResource::Create());
    try {
        tavik::HotspotResource::SerializeHotspots(reader, &context, container.get());
    } catch (const oxa::Exception&) {
        // A corrupt record is refused with the reader's error.
    }
    // Whatever was made holds together, and the bundle is never left mounted.
    context.Activate();
    context.Deactivate();
    oxa::RefPtr<oxa::FileManager::MountPoint> mount;
    if (oxa::FileManager::Instance().FindMount(tavik::HotspotResource::kMountPoint, mount) == oxa::FileManager::MountOk)
        __builtin_trap();
}

void ReadBundle(const Setup& setup, const uint8_t* data, size_t size)
{
    setup.WriteFile("spots", data, size);
    const std::string record = tavik::HostOrderBytes([&](oxa::BinaryWriter& writer) {
        uint32_t unused = 0;
        writer.Serialize(unused);
        oxa::BasicString path((setup.Virtual() + "spots").c_str());
        writer.Begin();
        tavik::SerializeString(path, writer);
        writer.End();
    });
    ReadContainer(reinterpret_cast<const uint8_t*>(record.data()), record.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(kOrvo | kOrvoShader | kOrvoLoader | kNevraLoader, "hotspot");
    if (!Accept(size))
        return 0;
    const oxa::RefPtr<orvo::Device> device = RecordingDevice();
    if (data[0] % 2 == 0)
        ReadContainer(data + 1, size - 1);
    else
        ReadBundle(setup, data + 1, size - 1);
    return 0;
}
