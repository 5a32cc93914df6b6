#include <base/FileException.h>

#include <base/String.h>

namespace oxa {

FileException::FileException(const char* text, const PathObject& path, DiskDrive::DiskError error,
                             uint32_t systemError)
    : Exception(text), m_Path(path), m_DiskError(error), m_SystemError(systemError)
{
    // Each addition is cut where the message buffer is full.
    StringAppend(GetBegin(), " - Virtual Path: ", GetSize() - 1, GetSize());
    StringAppend(GetBegin(), path.GetVirtualPath(), GetSize() - 1, GetSize());
}

} // namespace oxa
