// The binary records of lights and light sets from arbitrary bytes, read
// through the resource loader's factories, then activated and deactivated
// inside a node context.
//
// Input: bit 0 of the first byte picks the record (0 light set, 1 light);
// the rest is the stream, starting with its byte-order header, so either
// reader is reached. The context's folder does not exist: a light's bundle
// is looked for there and never found, so no input reaches real files.

#include <ozm_tavik/Context.h>
#include <ozm_tavik/ErrorCategory.h>
#include <ozm_tavik/LightResource.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/ResourceLoader.h>

#include <nevra/Module.h>
#include <nevra_loader/Module.h>
#include <orvo/Module.h>
#include <orvo_loader/Module.h>

#include <base/ErrorManager.h>
#include <base/Exception.h>
#include <base/GenericReader.h>
#include <base/QueryDevice.h>
#include <base/StreamMemory.h>
#include <base/TextOutputDevice.h>
#include <base/UnknownFormat.h>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        oxa::QueryDevice::SetSilent(true);
        // Refused records are reported by the thousand: the reports go nowhere.
        static oxa::TextOutputDeviceNull quiet(false);
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(tavik::GetErrorCategoryId(), &quiet);
        orvo::Init();
        nevra::Init();
        orvo_loader::Init();
        nevra_loader::Init();
        return true;
    }();
    (void)started;
    if (size < 1 || size > (1u << 20))
        return 0;
    const uint32_t classId = (data[0] & 1) ? tavik::LightResource::ResourceID() : tavik::LightsetResource::ResourceID();

    // A new context per input, so nothing of one input outlives it.
    tavik::Context context("/fuzz-no-such-folder/", tavik::ContextIdentifier(1, 2, 3));
    tavik::ResourceLoader::SetLoadingContext(&context);
    oxa::InputMemoryStream stream(data + 1, static_cast<uint32_t>(size - 1));
    tavik::Resource* resource = nullptr;
    try {
        const std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
        resource = tavik::ResourceLoader::Create(classId, *reader);
    } catch (const oxa::Exception&) {
    } catch (const UnknownFormat&) {
    }
    tavik::ResourceLoader::SetLoadingContext(nullptr);
    if (resource && context.AddResource(resource)) {
        resource->Activate();
        resource->Deactivate();
    } else {
        delete resource;
    }
    return 0;
}
