#pragma once

// What the video fuzzers need around their reads: silence for the warnings
// that bad inputs raise by the thousand, and a scratch folder of their own,
// reached through the file manager, whose files each input replaces.

#include <ozm_tavik/ErrorCategory.h>

#include <base/ErrorManager.h>
#include <base/FileManager.h>
#include <base/ProviderDebugger.h>
#include <base/QueryDevice.h>
#include <base/TextOutputDevice.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace video_fuzz {

// Made once, as a function-local static of the fuzzer's entry point; `tag`
// starts the scratch folder's name.
class Setup {
public:
    explicit Setup(const char* tag)
    {
        oxa::QueryDevice::SetSilent(true);
        oxa::DebuggerProvider::SetOutputFunction([](const char*) {});
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(tavik::GetErrorCategoryId(), &m_Quiet);
        std::random_device random;
        m_Folder = std::filesystem::temp_directory_path() / (std::string(tag) + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_Folder);
        m_Virtual = oxa::FileManager::Instance().NativeToVirtual((m_Folder.string() + "/").c_str()).c_str();
    }
    ~Setup()
    {
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(tavik::GetErrorCategoryId(), nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    // Replaces the scratch file of that name with the bytes.
    void Write(const std::string& bytes, const std::string& name = "clip") const
    {
        std::ofstream(m_Folder / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    // The scratch file of that name as the file manager names it.
    std::string Virtual(const std::string& name = "clip") const { return m_Virtual + name; }

private:
    oxa::TextOutputDeviceNull m_Quiet{false};
    std::filesystem::path m_Folder;
    std::string m_Virtual; // the folder, ending with "/"
};

} // namespace video_fuzz
