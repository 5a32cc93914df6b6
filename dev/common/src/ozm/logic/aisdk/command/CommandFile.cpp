#include "CommandFile.h"

#include <ozm_aisdk/Command.h>

#include <base/FileException.h>
#include <base/FileStream.h>

namespace ai {

oxa::Vector<char> ReadCommandFile(const char* path)
{
    oxa::InputFileStream stream;
    try {
        stream.Open(path);
    } catch (const oxa::FileException& failure) {
        throw CommandException(failure.GetReason());
    }
    const uint64_t size = stream.GetSize();
    oxa::Vector<char> bytes(static_cast<size_t>(size));
    if (size != 0)
        stream.Read(bytes.data(), static_cast<uint32_t>(size));
    return bytes;
}

} // namespace ai
