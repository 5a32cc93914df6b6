// Feeds arbitrary bytes to the bigfile index reader, in either layout, from
// memory, and walks whatever index it accepts: every entry is tested, opened,
// read whole and at its end, and its folder and the root are listed. The
// reader may refuse the input with oxa::Exception (the file exception naming
// the bigfile); anything else (a crash, a read outside the data, an
// allocation sized by an unchecked length) is a bug.
//
// Input: the first byte chooses the layout (even: one file, odd: two files);
// for two files the next byte says which share of the rest is the index, the
// remainder being the data file.
//
// Build and run (clang with libFuzzer), from the top of the tree:
//   CC=clang CXX=clang++ tools/build build-fuzz -DOXA_FUZZ=ON -DOXA_BUILD_TESTS=OFF -DOXA_BUILD_BENCHMARKS=OFF
//   mkdir -p corpus && build-fuzz/platform/linux/bigfile/fuzz_bigfile_BigFileIndexFuzz -max_total_time=300 corpus

#include <bigfile/DiskDrive_BigFile.h>

#include <base/Exception.h>
#include <base/File.h>
#include <base/FileStream.h>
#include <base/PathObject.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

// A file over bytes that outlive it.
class MemoryFile : public oxa::File {
public:
    explicit MemoryFile(std::string_view bytes)
        : File("memory", nullptr, bytes.size(), ReadAccess | OpenExisting, true, false), m_Bytes(bytes)
    {
    }

protected:
    uint32_t DoRead(void* buffer, uint32_t count) override
    {
        const uint32_t length = CountBeforeEnd(count);
        std::memcpy(buffer, m_Bytes.data() + GetFilePosition(), length);
        return length;
    }
    uint64_t DoSeek(uint64_t position) override { return std::min<uint64_t>(position, m_Bytes.size()); }

private:
    std::string_view m_Bytes;
};

void List(oxa::DiskDrive& drive, const char* folder)
{
    oxa::PathObject path;
    path.SetLocalPath(folder);
    oxa::List<oxa::PathObject> listed;
    drive.DirectoryExists(path);
    drive.GetFileList(path, listed);
    drive.GetDirectoryList(path, listed);
}

void Walk(oxa::DiskDrive_BigFile& drive)
{
    uint8_t buffer[4096];
    List(drive, "");
    for (const auto& [name, entry] : drive.GetEntries()) {
        oxa::PathObject path;
        path.SetLocalPath(name.c_str());
        if (!drive.FileExists(path))
            __builtin_trap(); // every entry is found by its own name
        std::unique_ptr<oxa::File> file(drive.OpenFile(path, oxa::File::ReadAccess));
        uint64_t total = 0;
        while (const uint32_t got = file->Read(buffer, sizeof(buffer)))
            total += got;
        if (total != entry.m_Size)
            __builtin_trap(); // checked entries lie wholly inside the data
        file->Seek(oxa::File::SeekFromEnd, 1);
        file->Read(buffer, sizeof(buffer));
        const std::string_view text(name);
        const size_t slash = text.rfind('/');
        if (slash != std::string_view::npos)
            List(drive, oxa::BasicString(text.substr(0, slash)).c_str());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const bool oneFile = (data[0] & 1) == 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const size_t split = oneFile ? rest.size() : rest.size() * data[1] / 255;
    const std::string_view index = rest.substr(0, split);
    const std::string_view bytes = oneFile ? rest : rest.substr(split);
    try {
        oxa::InputFileStream stream(new MemoryFile(index));
        oxa::DiskDrive_BigFile drive(stream, std::make_unique<MemoryFile>(bytes), oneFile, "fuzz");
        Walk(drive);
    } catch (const oxa::Exception&) {
    }
    return 0;
}
