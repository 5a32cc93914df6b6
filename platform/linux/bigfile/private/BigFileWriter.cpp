/*
 * Serialises members held in memory into the index and data that the drive reads back. The two are
 * made in separate passes over m_Members that agree because both go in the order added: WriteIndex
 * takes each offset as the sum of the sizes before it, and WriteData writes the bytes with nothing
 * between them. Write runs these passes into replacing files.
 */
#include <bigfile/BigFileWriter.h>

#include "HostOrder.h"

#include <base/Exception.h>
#include <base/ReplacingFile.h>
#include <base/Stream.h>

namespace oxa {

using bigfile::HostOrderWriter;
using bigfile::kEntryHeaderSize;
using bigfile::kLengthWordSize;

void BigFileWriter::Add(std::string_view name, const void* bytes, uint32_t size)
{
    m_Members.push_back(Member{BasicString(name), BasicString(static_cast<const char*>(bytes), size)});
}

uint32_t BigFileWriter::GetIndexSize() const
{
    // Summed in 64 bits so the limit below is tested on the true total; the name "a/x" adds 20 + 3
    // + 1 = 24.
    uint64_t size = 0;
    for (const Member& member : m_Members)
        size += kEntryHeaderSize + member.m_Name.size() + 1;
    // The reader keeps length + 4 as its 32-bit data base, so that sum has to fit too.
    if (size > UINT32_MAX - kLengthWordSize)
        throw Exception("The bigfile's index is too large.");
    return static_cast<uint32_t>(size);
}

void BigFileWriter::WriteIndex(OutputStream& out) const
{
    HostOrderWriter writer(&out, nullptr);
    uint64_t offset = 0;
    for (const Member& member : m_Members) {
        if (offset + member.m_Bytes.size() > UINT32_MAX)
            throw Exception("The bigfile's data is too large.");
        uint32_t reserved = 0;
        uint32_t start = static_cast<uint32_t>(offset);
        uint32_t size = static_cast<uint32_t>(member.m_Bytes.size());
        uint32_t nameLength = static_cast<uint32_t>(member.m_Name.size() + 1);
        writer.Serialize(reserved);
        writer.Serialize(start);
        writer.Serialize(size);
        writer.Serialize(reserved);
        writer.Serialize(nameLength);
        out.Write(member.m_Name.c_str(), nameLength); // with its terminating zero
        offset += size;
    }
}

void BigFileWriter::WriteData(OutputStream& out) const
{
    for (const Member& member : m_Members)
        out.Write(member.m_Bytes.data(), static_cast<uint32_t>(member.m_Bytes.size()));
}

void BigFileWriter::WriteOneFile(OutputStream& out) const
{
    uint32_t length = GetIndexSize();
    HostOrderWriter(&out, nullptr).Serialize(length);
    WriteIndex(out);
    WriteData(out);
}

void BigFileWriter::Write(const char* name, Layout layout) const
{
    const BasicString base(name);
    if (layout == OneFile) {
        ReplacingFile file(name);
        WriteOneFile(file.Stream());
        file.Commit();
        return;
    }
    ReplacingFile index((base + ".fat").c_str());
    WriteIndex(index.Stream());
    ReplacingFile data((base + ".big").c_str());
    WriteData(data.Stream());
    // Both parts are written in full before either target is replaced, so an exception while
    // writing the data leaves the old pair.
    index.Commit();
    data.Commit();
}

} // namespace oxa
