/*
 * Helpers shared by the bundle tests: they reach the mounted files, turn an in-memory directory
 * into bundle bytes, and patch those bytes to make corrupt input.
 */
#pragma once

#include <ozm_base/FileSystem.h>

#include <base/BinaryWriter.h>
#include <base/FileManager.h>
#include <base/StreamMemory.h>

#include <test_support/MemoryStreamBytes.h>

#include <cstdint>
#include <string>

namespace ozm_test {

inline oxa::FileManager& Files() { return oxa::FileManager::Instance(); }

// The bytes of a bundle holding `fileSystem`'s directory followed by `data`.
inline std::string BundleBytes(ozm_base::FileSystem& fileSystem, const std::string& data = std::string())
{
    const std::string directory = oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        fileSystem.Serialize(writer);
    });
    return directory + data;
}

// Writes the value low byte first, so 300 becomes 2C 01 00 00; `at` + 4 must stay within the
// string, since nothing checks it here.
inline void PutU32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

} // namespace ozm_test
