// Arbitrary ".fnt" files loaded through the file archive and the font
// descriptor, over the recording back end. Inputs whose first byte is even
// are the body of a font resource (behind a valid header, version and class
// name), so that the fuzzer reaches the letters at once; odd ones are whole
// files.

#include <orvo_tools/FontFile.h>
#include <orvo_tools/Module.h>

#include <orvo_loader/Module.h>

#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo_recording/Recorder.h>

#include <base/BinaryWriter.h>
#include <base/RefPtr.h>
#include <base/Serializer.h>
#include <base/StreamMemory.h>

#include <test_support/MemoryStreamBytes.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// The bytes every font file starts with: header, version 1, class name.
std::vector<uint8_t> FontFilePrefix()
{
    return oxa::test::MemoryStreamBytes<std::vector<uint8_t>>([](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        writer.WriteUniqueHeader();
        uint32_t version = 1;
        writer.Serialize(version);
        oxa::BasicString className("orvo_tools::Font");
        writer.Begin();
        oxa::SerializeString(className, writer);
        writer.End();
    });
}

struct Setup {
    Setup()
    {
        orvo::Init();
        orvo_tools::Init();
        orvo_loader::Init();
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("orvo-font-fuzz-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        directory = folder.string() + "/";
        prefix = FontFilePrefix();
    }
    ~Setup() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::string directory;
    std::vector<uint8_t> prefix;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup setup;
    if (size == 0 || size > (1u << 20))
        return 0;
    {
        std::ofstream file(setup.directory + "fuzz.fnt", std::ios::binary | std::ios::trunc);
        if (data[0] % 2 == 0)
            file.write(reinterpret_cast<const char*>(setup.prefix.data()), static_cast<std::streamsize>(setup.prefix.size()));
        file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    // A device per input: nothing of one input outlives it, the back end's
    // log included.
    orvo_recording::Recorder::Get().Reset();
    const oxa::RefPtr<orvo::Device> device(orvo::Device::Create(nullptr, 64, 64, 64, 64, false));
    const oxa::RefPtr<orvo_tools::Font> font(
        orvo_tools::LoadFontFromFile("fuzz", setup.directory.c_str(), gfx_tools::FormatHint{0}));
    if (font) {
        // What a loaded font answers must hold together.
        (void)font->GetStringWidth("abc\xE9");
        for (int32_t i = 0; i < font->GetNumberOfEffects(); ++i)
            (void)font->GetEffect(i);
    }
    return 0;
}
