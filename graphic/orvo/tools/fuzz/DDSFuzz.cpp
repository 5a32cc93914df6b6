// Arbitrary bytes through the DDS reader, over the recording back end: from
// memory, and from a file by its path, as a ".dds" texture file is read;
// both must agree on whether the bytes make a texture.

#include <orvo_tools/DDSTexture.h>

#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo_recording/Recorder.h>

#include <base/FileManager.h>
#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace {

// The run's folder under the temporary folder (TMPDIR), removed at its end,
// with the file the inputs are written to.
class Folder {
public:
    Folder()
    {
        std::random_device random;
        m_Folder = std::filesystem::temp_directory_path() / ("orvo-dds-fuzz-" + std::to_string(random()));
        std::filesystem::create_directories(m_Folder);
        m_Native = (m_Folder / "fuzz.dds").string();
        m_Virtual = oxa::FileManager::Instance().NativeToVirtual(m_Native.c_str()).c_str();
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    void Write(const uint8_t* data, size_t size) const
    {
        std::ofstream file(m_Native, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const char* Virtual() const { return m_Virtual.c_str(); }

private:
    std::filesystem::path m_Folder;
    std::string m_Native;
    std::string m_Virtual;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        orvo::Init();
        return true;
    }();
    (void)started;
    static const Folder folder;
    if (size > (1u << 24))
        return 0;
    // A device per input: nothing of one input outlives it, the back end's
    // log included (no one reads it), so whatever is left at the end is a
    // leak of the reader.
    orvo_recording::Recorder::Get().Reset();
    orvo_recording::Recorder::Get().KeepCalls(false);
    const oxa::RefPtr<orvo::Device> device(orvo::Device::Create(nullptr, 64, 64, 64, 64, false));
    const oxa::RefPtr<orvo::Texture> texture(
        orvo_tools::LoadDDSTextureFromMemory(static_cast<uint32_t>(size), data));

    folder.Write(data, size);
    const oxa::RefPtr<orvo::Texture> fromFile(orvo_tools::LoadDDSTextureFromFile(folder.Virtual()));
    // An empty file reads as no bytes at all, which no texture is made of.
    if (size > 0 && !texture != !fromFile)
        std::abort();
    return 0;
}
