// Lights and light sets from arbitrary bytes: the binary records of both,
// read through the resource loader's factories, and a light's text
// description, read as a node's resource file names it; each light read is
// then activated and deactivated inside a node context.
//
// Input: bit 0 of the first byte picks the record (0 light set, 1 light),
// bit 1 the form (0 binary, 1 a light's description text); the rest is the
// stream, starting with its byte-order header so that either reader is
// reached, or the description. The context's folder does not exist: a
// light's bundle is looked for there and never found, so no input reaches
// real files.

#include "FuzzSetup.h"

#include <ozm_tavik/LightResource.h>
#include <ozm_tavik/LightsetResource.h>

#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// A light read from the description file, as the node's resource file
// "resource(light, fuzz, <file>)" loads it; null when it is refused.
tavik::Resource* ReadDescription(const tavik_fuzz::Setup& setup, tavik::Context& context, const uint8_t* data,
                                 size_t size)
{
    setup.WriteFile("light.dsc", data, size);
    const std::string line = "resource(light, fuzz, \"" + setup.Virtual() + "light.dsc\")";
    const std::unique_ptr<oxa::ParsedFile> resources(oxa::Parser::ParseText(line.data(), line.size(), "fuzz.dsc"));
    if (!resources || resources->GetBegin() == resources->GetEnd() ||
        (*resources->GetBegin())->GetType() != oxa::ParsedNode::kEntry)
        return nullptr;
    auto light = std::make_unique<tavik::LightResource>();
    light->SetName("fuzz");
    bool loaded = false;
    tavik_fuzz::Refusable([&] { loaded = light->Load(static_cast<oxa::ParsedEntry*>(*resources->GetBegin()), &context); });
    return loaded ? light.release() : nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(kOrvo | kNevra | kOrvoLoader | kNevraLoader, "light");
    if (!Accept(size))
        return 0;
    const uint32_t classId = (data[0] & 1) ? tavik::LightResource::ResourceID() : tavik::LightsetResource::ResourceID();

    // A new context per input, so nothing of one input outlives it.
    ScratchContext context;
    tavik::Resource* resource = context.Load([&]() -> tavik::Resource* {
        if (data[0] & 2)
            return ReadDescription(setup, context.Get(), data + 1, size - 1);
        return ReadRecord(classId, data + 1, size - 1);
    });
    if (context.Adopt(resource)) {
        resource->Activate();
        resource->Deactivate();
    }
    return 0;
}
