#pragma once

// What every fuzzer of the framework needs around its reads: silence for the
// warnings that bad inputs raise by the thousand, the libraries it reads
// through started once, a scratch folder for inputs that must be files, a
// recording device per input, and the reads themselves with the errors by
// which a reader refuses its input caught.

#include <ozm_tavik/Context.h>
#include <ozm_tavik/ErrorCategory.h>
#include <ozm_tavik/MaterialResource.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ShadowEffect.h>

#include <nevra/Module.h>
#include <nevra_loader/Module.h>
#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo_loader/Module.h>
#include <orvo_recording/Recorder.h>
#include <orvo_shaderlib/Module.h>

#include <base/ErrorManager.h>
#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/GenericReader.h>
#include <base/ProviderDebugger.h>
#include <base/QueryDevice.h>
#include <base/RefPtr.h>
#include <base/StreamMemory.h>
#include <base/TextOutputDevice.h>
#include <base/UnknownFormat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace tavik_fuzz {

// The libraries a fuzzer reads through, started by its Setup.
enum Library : uint32_t {
    kOrvo = 1u << 0,
    kNevra = 1u << 1,
    kOrvoShader = 1u << 2,
    kOrvoLoader = 1u << 3,
    kNevraLoader = 1u << 4,
};

// Made once, as a function-local static of the fuzzer's entry point, and
// kept to the end of the run.
class Setup {
public:
    // `libraries` is a set of Library bits. With a scratch name, a folder of
    // its own is made for the run (and removed at its end).
    explicit Setup(uint32_t libraries, const char* scratch = nullptr)
    {
        oxa::QueryDevice::SetSilent(true);
        // The parser's diagnostics and the warnings would cost more than the
        // reads themselves.
        oxa::DebuggerProvider::SetOutputFunction([](const char*) {});
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(tavik::GetErrorCategoryId(), &m_Quiet);
        if (libraries & kOrvo)
            orvo::Init();
        if (libraries & kNevra)
            nevra::Init();
        if (libraries & kOrvoShader)
            orvo_shader::Init();
        if (libraries & kOrvoLoader)
            orvo_loader::Init();
        if (libraries & kNevraLoader)
            nevra_loader::Init();
        if (scratch) {
            std::random_device random;
            m_Folder = std::filesystem::temp_directory_path() /
                       ("tavik-" + std::string(scratch) + "-fuzz-" + std::to_string(random()));
            std::filesystem::create_directories(m_Folder);
            m_Native = m_Folder.string() + "/";
            m_Virtual = oxa::FileManager::Instance().NativeToVirtual(m_Native.c_str()).c_str();
        }
    }
    ~Setup()
    {
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(tavik::GetErrorCategoryId(), nullptr);
        if (!m_Folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_Folder, ignored);
        }
    }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    // The scratch folder, ending with "/": natively, and as the file manager
    // names it.
    const std::string& Native() const { return m_Native; }
    const std::string& Virtual() const { return m_Virtual; }

    // Replaces a file of the scratch folder with the bytes.
    void WriteFile(const std::string& name, const uint8_t* data, size_t size) const
    {
        std::ofstream file(m_Native + name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    oxa::TextOutputDeviceNull m_Quiet{false};
    std::filesystem::path m_Folder;
    std::string m_Native;
    std::string m_Virtual;
};

// The inputs worth reading: at least the byte that picks the reader, and
// not so large that a single input holds the run.
inline bool Accept(size_t size, size_t largest = 1u << 20)
{
    return size >= 1 && size <= largest;
}

// Inputs made of files, one record each: byte 0 picks the file, bytes 1-2
// give its length (little-endian, cut to what there is), then its bytes.
// `write(pick, bytes, length)` is called for each record in order.
template <class Write>
void ForEachFileRecord(const uint8_t* data, size_t size, Write&& write)
{
    for (size_t at = 0; at + 3 <= size;) {
        const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
        write(data[at], data + at + 3, length);
        at += 3 + length;
    }
}

// A recording device for one input, so that nothing of one input outlives
// it, the back end's log included.
inline oxa::RefPtr<orvo::Device> RecordingDevice()
{
    orvo_recording::Recorder::Get().Reset();
    return oxa::RefPtr<orvo::Device>(orvo::Device::Create(nullptr, 64, 64, 64, 64, false));
}

// Runs a read, taking the errors by which a reader refuses a corrupt input.
template <class Read>
void Refusable(Read&& read)
{
    try {
        read();
    } catch (const oxa::Exception&) {
    } catch (const UnknownFormat&) {
    }
}

// The record of a class from a stream that starts with its byte-order
// header (so either reader is reached), through the loader's factory; null
// when it is refused.
inline tavik::Resource* ReadRecord(uint32_t classId, const uint8_t* data, size_t size)
{
    tavik::Resource* resource = nullptr;
    oxa::InputMemoryStream stream(data, static_cast<uint32_t>(size));
    Refusable([&] {
        const std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
        resource = tavik::ResourceLoader::Create(classId, *reader);
    });
    return resource;
}

// A node context for one input, whose folder does not exist: records that
// look for files there never reach real ones. Resources read while it is
// the loading context resolve their paths in it.
class ScratchContext {
public:
    ScratchContext() : m_Context("/fuzz-no-such-folder/", tavik::ContextIdentifier(1, 2, 3)) {}
    ScratchContext(const ScratchContext&) = delete;
    ScratchContext& operator=(const ScratchContext&) = delete;

    tavik::Context& Get() { return m_Context; }

    // Reads while this is the loading context.
    template <class Read>
    tavik::Resource* Load(Read&& read)
    {
        tavik::ResourceLoader::SetLoadingContext(&m_Context);
        tavik::Resource* resource = read();
        tavik::ResourceLoader::SetLoadingContext(nullptr);
        return resource;
    }

    // The context takes the resource; false (and the resource deleted) when
    // there is none or the context refuses it.
    bool Adopt(tavik::Resource* resource)
    {
        if (resource && m_Context.AddResource(resource))
            return true;
        delete resource;
        return false;
    }

private:
    tavik::Context m_Context;
};

// The texture-box renderer's side, as a material sees it: registrations
// are taken and forgotten, and the shadow effect is one of its own.
class MaterialRegistry : public tavik::TextureBoxMaterialRegistry {
public:
    void RegisterLayerExtractResource(tavik::LayerExtractResource*) override {}
    void UnRegisterLayerExtractResource(tavik::LayerExtractResource*) override {}
    void RegisterLighmapModAddNoRenderToTexResource(tavik::LightmapModAddResource*) override {}
    void UnRegisterLighmapModAddNoRenderToTexResource(tavik::LightmapModAddResource*) override {}
    tavik::ShadowEffect* GetShadowEffect() override { return &shadow; }

    tavik::ShadowEffect shadow;
};

} // namespace tavik_fuzz
