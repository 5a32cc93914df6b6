#pragma once

// Fuzz input as a resource file read through the file archive: the first
// byte picks the byte order and one of eight file versions, the rest is the
// body of a resource of the given class.

#include <volm/Globals.h>

#include <base/BinaryReader.h>
#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/StreamMemory.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace volmfuzz {

inline void Put32(std::string& out, uint32_t value, bool swap)
{
    if (swap)
        value = __builtin_bswap32(value);
    out.append(reinterpret_cast<const char*>(&value), 4);
}

// Loads the resource and hands it to `use`; the library's exceptions end the
// run quietly, from the read or from `use`.
template <class Use>
void LoadResource(const uint8_t* data, size_t size, const uint32_t (&versions)[8], const char* className, Use use)
{
    if (size < 1)
        return;
    VOLM::Globals::Init();
    const uint32_t version = versions[data[0] & 7];
    const bool swap = (data[0] & 8) != 0;

    // The header, an unnamed resource reference, the class name, the body.
    std::string file(swap ? "oxa/b0-b" : "oxa/b0-l");
    Put32(file, 0, swap);
    const uint32_t nameLength = static_cast<uint32_t>(std::strlen(className));
    Put32(file, nameLength, swap);
    file.append(className, nameLength);
    file.append(reinterpret_cast<const char*>(data + 1), size - 1);

    oxa::InputMemoryStream stream(file.data(), static_cast<uint32_t>(file.size()));
    oxa::FileArchive archive(VOLM::Globals::ANIMATION_FILE_VERSION, "", nullptr);
    try {
        std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
        if (!reader)
            return;
        reader->SetContext(version, &archive);
        use(archive.Load(*reader));
    } catch (const oxa::Exception&) {
    }
}

} // namespace volmfuzz
