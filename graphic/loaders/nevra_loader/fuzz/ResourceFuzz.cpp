// One resource from arbitrary bytes, with every descriptor of the rendering
// and scene loaders registered, over the recording back end.
//
// Input: the first byte picks the class whose descriptor reads the rest (so
// the fuzzer need not find the class names of the top level); the second
// byte is the file version (0 to 15); the remaining bytes are the resource
// body in the host's byte order, nested references and all. Named references
// lead into a folder that does not exist, so no input reaches real files.

#include <nevra_loader/Module.h>
#include <orvo_loader/InterleavedPrimitiveHelper.h>
#include <orvo_loader/Module.h>
#include <orvo_loader/PrimitiveHelpers.h>
#include <orvo_loader/RenderTaskHelpers.h>
#include <orvo_loader/ResourceDescriptor.h>

#include <nevra/Module.h>

#include <orvo/Device.h>
#include <orvo_recording/Recorder.h>
#include <orvo/Module.h>

#include <base/BinaryReader.h>
#include <base/ClassDescriptor.h>
#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/RefPtr.h>
#include <base/StreamMemory.h>

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

constexpr const char* kClassNames[] = {
    "orvo::ArrayVertexIndex", "orvo::ArrayVertexPos", "orvo::ArrayVertexNormal", "orvo::ArrayVertexColor",
    "orvo::ArrayVertexTexCoord", "orvo::ArrayVertexBlendingIndex", "orvo::ArrayVertexBlendingWeight",
    "orvo::UserArray", "orvo::SkinningParameters", "orvo::IndexedTriangleStrip", "orvo::IndexedTriangleList",
    "orvo::PointList", "orvo::LineList", "orvo::SpriteList", "orvo::SpriteList2D", "orvo::InterleavedPrimitive",
    "orvo::RenderTask", "orvo::Matrix", "orvo::RenderState", "orvo::Texture", "orvo::TextureFrame",
    "orvo::CameraOrthogonal", "orvo::CameraPerspective", "orvo::RenderMethod", "orvo::Effect", "orvo::Light",
    "orvo::ExternalDataContainer", "orvo_tools::Font", "nevra::CameraOrthogonal", "nevra::CameraPerspective",
    "nevra::GeometricInstance", "nevra::GeometricInstanceLOD", "nevra::Node", "nevra::Light"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        orvo::Init();
        nevra::Init();
        orvo_loader::Init();
        nevra_loader::Init();
        return true;
    }();
    (void)started;
    if (size < 2 || size > (1u << 20))
        return 0;
    oxa::ClassDescriptor* descriptor = oxa::ClassDescriptor::Find(kClassNames[data[0] % std::size(kClassNames)]);
    if (!descriptor)
        return 0; // a class whose loader is not part of this build
    {
        // A device per input: nothing of one input outlives it, so whatever
        // is left at the end is a leak of the loaders.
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
        // The new resource is handed over at count 0: holding and dropping
        // it destroys it.
        oxa::RefPtr<orvo::Resource>(orvo_loader::ToResource(object)).Reset();
    }
    // The recording back end logs every call: its log must not grow from
    // one input to the next.
    orvo_recording::Recorder::Get().Reset();
    return 0;
}
