// Arbitrary geometry resources over the recording back end. Inputs whose
// first byte is even are the binary record of a geometry (what follows its
// class identifier in a resource file), read in the native byte order;
// odd ones are geometry description files named by a text entry.

#include "FuzzSetup.h"

#include <ozm_tavik/GeometryResource.h>

#include <base/BinaryReader.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using tavik_fuzz::Setup;

void ReadRecord(const uint8_t* data, size_t size)
{
    oxa::InputMemoryStream stream(data, static_cast<uint32_t>(size));
    oxa::BinaryReader reader(&stream, nullptr);
    try {
        std::unique_ptr<tavik::Resource> geometry(
            tavik::ResourceLoader::Create(tavik::GeometryResource::ResourceID(), reader));
        if (geometry) {
            // What a loaded geometry answers must hold together.
            geometry->Activate();
            geometry->Pause();
            geometry->Resume();
            geometry->Deactivate();
        }
    } catch (const oxa::Exception&) {
        // A corrupt record is refused with the reader's error.
    }
}

void ReadDescription(const Setup& setup, const uint8_t* data, size_t size)
{
    setup.WriteFile("geometry.dsc", data, size);
    tavik::ResourceLoader::ReleaseCachedFiles();
    const std::string text = "g(geometry, geo, \"" + setup.Virtual() + "geometry.dsc\")\n";
    std::unique_ptr<oxa::ParsedFile> entries(oxa::Parser::ParseText(text.data(), text.size(), "fuzz.dsc"));
    oxa::ParsedNode* node = entries ? entries->GetChild(0) : nullptr;
    if (!node || node->GetType() != oxa::ParsedNode::kEntry)
        return;
    std::unique_ptr<tavik::Resource> geometry(tavik::ResourceLoader::Create(static_cast<oxa::ParsedEntry*>(node)));
    if (geometry) {
        geometry->Activate();
        geometry->Deactivate();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(kOrvo | kOrvoShader | kOrvoLoader | kNevraLoader, "geometry");
    if (!Accept(size))
        return 0;
    const oxa::RefPtr<orvo::Device> device = RecordingDevice();
    if (data[0] % 2 == 0)
        ReadRecord(data + 1, size - 1);
    else
        ReadDescription(setup, data + 1, size - 1);
    return 0;
}
