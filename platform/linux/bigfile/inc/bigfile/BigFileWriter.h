#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/String.h>

#include <cstdint>
#include <string_view>

namespace oxa {

class OutputStream;

// Makes bigfiles that DiskDrive_BigFile mounts, in either layout: files are
// added under their paths inside the archive ("/" between folders) and laid
// out back to back in the order added. The reserved words of the index are
// written as 0.
class BigFileWriter {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    enum Layout : uint32_t {
        TwoFiles = 0, // name + ".fat" (the index) and name + ".big" (the data)
        OneFile = 1   // the index length, the index, then the data
    };

    // Copies the bytes. Adding a name twice writes two entries; a reader keeps
    // the first.
    void Add(std::string_view name, const void* bytes, uint32_t size);
    void Add(std::string_view name, std::string_view bytes) { Add(name, bytes.data(), uint32_t(bytes.size())); }

    // Writes the bigfile `name` (a virtual path) in the layout; each file is
    // written beside its target and replaces it in one step, so a failed
    // write leaves what was there. Data beyond 4 GiB cannot be addressed and
    // raises oxa::Exception.
    void Write(const char* name, Layout layout) const;

    // The parts of a bigfile, for archives put together elsewhere (in memory).
    uint32_t GetIndexSize() const;
    void WriteIndex(OutputStream& out) const;
    void WriteData(OutputStream& out) const;
    // The whole one-file layout.
    void WriteOneFile(OutputStream& out) const;

private:
    struct Member {
        BasicString m_Name;
        BasicString m_Bytes;
    };
    Vector<Member> m_Members;
};

} // namespace oxa
