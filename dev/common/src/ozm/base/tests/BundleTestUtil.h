#pragma once

#include <ozm_base/FileSystem.h>

#include <base/BinaryWriter.h>
#include <base/FileManager.h>
#include <base/StreamMemory.h>

#include <cstdint>
#include <string>

namespace ozm_test {

inline oxa::FileManager& Files() { return oxa::FileManager::Instance(); }

// The bytes of a bundle holding `fileSystem`'s directory followed by `data`.
inline std::string BundleBytes(ozm_base::FileSystem& fileSystem, const std::string& data = std::string())
{
    oxa::OutputMemoryStream stream;
    {
        oxa::BinaryWriter writer(&stream, nullptr);
        fileSystem.Serialize(writer);
    }
    stream.Flush();
    uint32_t size = 0;
    const uint8_t* bytes = stream.GetBuffer(size);
    return std::string(reinterpret_cast<const char*>(bytes), size) + data;
}

inline void PutU32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

} // namespace ozm_test
