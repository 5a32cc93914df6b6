// The node description readers from arbitrary bytes: the binary form
// (through the stream header's reader, so either byte order), the parsed
// ".dsc" description and the parsed orientations file.
//
// Input: the first byte picks the reader, the rest is its input. A new node
// per input, so nothing of one input outlives it.

#include "FuzzSetup.h"

#include <ozm_tavik/Node.h>

#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const tavik_fuzz::Setup setup(0);
    if (!tavik_fuzz::Accept(size))
        return 0;
    const uint8_t reader = data[0] % 3;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;

    tavik::Node node;
    if (reader == 0) {
        oxa::InputMemoryStream stream(data + 1, static_cast<uint32_t>(length));
        tavik_fuzz::Refusable([&] {
            std::unique_ptr<oxa::Reader> serializer(oxa::GenericReader::Create(&stream, nullptr));
            node.Serialize(*serializer);
        });
    } else {
        const std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(text, length, "fuzz.dsc"));
        if (reader == 1)
            node.LoadDSCFile(file.get());
        else
            node.LoadOrientationsFile(file.get());
    }
    float first = 0.0f;
    float second = 0.0f;
    node.FindOrigin("door", first, second);
    return 0;
}
