// The particle-system external data or the scene-node binding from
// arbitrary bytes, with the renderers' descriptors and those of the
// rendering and scene loaders registered, over the recording back end.
//
// Input: the first byte picks the record, the second is the file version;
// the rest is the record's body in the host's byte order, nested scene nodes
// and all. Named references lead into a folder that does not exist.

#include <selk_renderersorvo/ParticleSystemExternalData.h>
#include <selk_renderersorvo/RecordHelpers.h>
#include <selk_renderersorvo/RegisterRenderers.h>
#include <selk_renderersorvo/RendererNodeOrvo.h>

#include <nevra/Module.h>
#include <nevra_loader/Module.h>
#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo_loader/Module.h>
#include <orvo_loader/ResourceDescriptor.h>
#include <orvo_recording/Recorder.h>

#include <base/BinaryReader.h>
#include <base/ClassDescriptor.h>
#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/RefPtr.h>
#include <base/StreamMemory.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        orvo::Init();
        nevra::Init();
        orvo_loader::Init();
        nevra_loader::Init();
        selk_renderer::RegisterRenderers();
        return true;
    }();
    (void)started;
    if (size < 2 || size > (1u << 20))
        return 0;
    const bool binding = (data[0] & 1) != 0;
    oxa::ClassDescriptor* descriptor = oxa::ClassDescriptor::Find(
        binding ? selk_renderer::RendererNodeOrvo::ClassName() : selk_renderer::ParticleSystemExternalData::ClassName());
    if (!descriptor)
        __builtin_trap();
    {
        // A device per input, and the back end's log emptied: nothing of one
        // input outlives it (no one reads the log).
        orvo_recording::Recorder::Get().Reset();
        orvo_recording::Recorder::Get().KeepCalls(false);
        const oxa::RefPtr<orvo::Device> device(orvo::Device::Create(nullptr, 64, 64, 64, 64, false));
        const uint32_t version = data[1] % 16;
        oxa::FileArchive archive(version, "/fuzz-no-such-folder/", nullptr);
        oxa::InputMemoryStream stream(data + 2, static_cast<uint32_t>(size - 2));
        oxa::BinaryReader reader(&stream, nullptr);
        reader.SetContext(version, &archive);
        void* object = nullptr;
        try {
            descriptor->SerializeInstance(reader, object);
        } catch (const oxa::Exception&) {
        }
        // Handed over at count 0: holding and dropping destroys it.
        if (binding)
            oxa::RefPtr<selk::Resource>(object ? selk_renderer::ToSelkResource(object) : nullptr).Reset();
        else
            oxa::RefPtr<orvo::Resource>(orvo_loader::ToResource(object)).Reset();
    }
    return 0;
}
