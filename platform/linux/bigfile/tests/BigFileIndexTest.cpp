/*
 * Builds small bigfiles with BigFileWriter, mounts or opens them through
 * DiskDrive_BigFile::Create, and checks what is read back or which exception comes. Parts holds
 * the writer's index and data as plain strings, so that a test can change single fields before
 * WriteTo puts them on disk as one file or as an index and data pair. The refusal table runs its
 * cases through both layouts, save those that touch the length word alone. The last test leaves
 * the index aside and reads one mounted drive from two threads.
 */
#include "BigFileTestUtil.h"

#include <base/FileException.h>
#include <base/Stream.h>

#include <test_support/MemoryStreamBytes.h>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using oxa::BigFileWriter;
using oxa::DiskDrive_BigFile;

// Goes through the same PutU32 that changes the index fields, so the length word and the fields
// share one byte order.
std::string U32(uint32_t value)
{
    std::string bytes(4, '\0');
    ozm_test::PutU32(bytes, 0, value);
    return bytes;
}

// The parts of a bigfile, put together by hand so that they can be spoiled.
struct Parts {
    std::string index;
    std::string data;
    uint32_t length; // the one-file layout's index length word

    // The members are initialized in the order they are declared: index has to stay before length,
    // whose value is taken from index.size().
    explicit Parts(const BigFileWriter& writer)
        : index(oxa::test::MemoryStreamBytes([&](oxa::OutputStream& out) { writer.WriteIndex(out); })),
          data(oxa::test::MemoryStreamBytes([&](oxa::OutputStream& out) { writer.WriteData(out); })),
          length(static_cast<uint32_t>(index.size()))
    {
    }

    // Only the one-file layout stores length. A change that resizes index must set length again,
    // or the one-file run would be refused for its length word and not for the fault under test.
    void WriteTo(const bigfile_test::TempFolder& folder, BigFileWriter::Layout layout) const
    {
        if (layout == BigFileWriter::OneFile) {
            folder.WriteText("arc", U32(length) + index + data);
        } else {
            folder.WriteText("arc.fat", index);
            folder.WriteText("arc.big", data);
        }
    }
};

// Two entries: "first" (5 bytes at offset 0) and "second" (7 bytes at 5).
BigFileWriter TwoEntries()
{
    BigFileWriter writer;
    writer.Add("first", "11111");
    writer.Add("second", "2222222");
    return writer;
}

constexpr size_t kFirstEntry = 20 + 6; // header and "first\0"
// Field positions within an entry, counted from its start. The second entry takes 20 + 7 = 27
// bytes, so the whole index is 26 + 27 = 53 bytes and the data 5 + 7 = 12; the cases below miss
// these sizes by as little as one byte.
constexpr size_t kOffset = 4, kSize = 8, kNameLength = 16, kName = 20;

TEST(BigFileIndex, BothLayoutsMadeByTheWriterReadBack)
{
    for (const BigFileWriter::Layout layout : {BigFileWriter::TwoFiles, BigFileWriter::OneFile}) {
        // A new folder for each layout, so that the files of one pass cannot be picked up by the
        // next.
        bigfile_test::TempFolder folder;
        Parts(TwoEntries()).WriteTo(folder, layout);
        const bigfile_test::ScopedMount mount(bigfile_test::UniqueName("bfidx"), DiskDrive_BigFile::Create((folder.Native("arc")).c_str()));
        EXPECT_EQ("11111", bigfile_test::ReadAll(mount.Name() + "first"));
        EXPECT_EQ("2222222", bigfile_test::ReadAll(mount.Name() + "second"));
    }
}

TEST(BigFileIndex, AnEmptyIndexMountsAnEmptyDrive)
{
    bigfile_test::TempFolder folder;
    folder.WriteText("arc", U32(0) + "unreferenced data");
    const std::unique_ptr<DiskDrive_BigFile> drive(DiskDrive_BigFile::Create((folder.Native("arc")).c_str()));
    EXPECT_TRUE(drive->GetEntries().empty());
    // With no index bytes the data begins right behind the 4-byte length word.
    EXPECT_EQ(drive->GetDataBase(), 4u);
}

// Every spoiled index is refused with the file exception that names the
// bigfile, and no drive is made, whichever layout holds it.
TEST(BigFileIndex, RefusesIndexesThatDoNotFit)
{
    struct Case {
        const char* what;
        // Set where only the length word is changed: the two-file layout does not store it, and
        // would be written unspoiled.
        bool oneFileOnly;
        std::function<void(Parts&)> spoil;
    };
    const Case cases[] = {
        {"index length past the end of the file", true,
         [](Parts& p) { p.length = static_cast<uint32_t>(p.index.size() + p.data.size() + 1); }},
        {"index length of all ones", true, [](Parts& p) { p.length = 0xFFFFFFFFu; }},
        {"entry header cut by the end of the index", false,
         [](Parts& p) {
             // Keeps 12 of the second entry's 20 header bytes, which ends the index before its
             // name length field.
             p.index.resize(kFirstEntry + 12);
             p.length = static_cast<uint32_t>(p.index.size());
         }},
        {"name cut by the end of the index", false,
         [](Parts& p) {
             // Drops the last letter of "second" and its zero, while the entry's name length still
             // says 7.
             p.index.resize(p.index.size() - 2);
             p.length = static_cast<uint32_t>(p.index.size());
         }},
        {"name length 0", false, [](Parts& p) { ozm_test::PutU32(p.index, kNameLength, 0); }},
        {"name length past the index", false,
         [](Parts& p) { ozm_test::PutU32(p.index, kFirstEntry + kNameLength, 8); }},
        {"name length of all ones", false, [](Parts& p) { ozm_test::PutU32(p.index, kNameLength, 0xFFFFFFFFu); }},
        {"name without its terminating zero", false, [](Parts& p) { p.index[kName + 5] = 'x'; }},
        {"file past the end of the data", false, [](Parts& p) { ozm_test::PutU32(p.index, kFirstEntry + kSize, 8); }},
        {"offset past the end of the data", false,
         [](Parts& p) { ozm_test::PutU32(p.index, kFirstEntry + kOffset, 6); }},
        {"offset and size wrapping around 32 bits", false,
         [](Parts& p) {
             // In 32 bits the sum is 1, which would pass a check against the 12 data bytes; the
             // entry is refused only if the end is worked out without wrapping.
             ozm_test::PutU32(p.index, kOffset, 0xFFFFFFFFu);
             ozm_test::PutU32(p.index, kSize, 2);
         }},
    };
    for (const Case& c : cases) {
        for (const BigFileWriter::Layout layout : {BigFileWriter::TwoFiles, BigFileWriter::OneFile}) {
            if (c.oneFileOnly && layout != BigFileWriter::OneFile)
                continue;
            SCOPED_TRACE(std::string(c.what) + (layout == BigFileWriter::OneFile ? ", one file" : ", two files"));
            bigfile_test::TempFolder folder;
            Parts parts{TwoEntries()};
            c.spoil(parts);
            parts.WriteTo(folder, layout);
            const std::string name = folder.Native("arc");
            try {
                std::unique_ptr<DiskDrive_BigFile> drive(DiskDrive_BigFile::Create(name.c_str()));
                ADD_FAILURE() << "the index was accepted";
            } catch (const oxa::FileNotFoundException&) {
                ADD_FAILURE() << "refused as a missing file";
            } catch (const oxa::FileException& e) {
                // The exception carries the name as it was given to Create, without ".fat" or
                // ".big" even in the two-file layout.
                EXPECT_EQ(name, e.GetPath().GetVirtualPath());
                EXPECT_EQ(oxa::DiskDrive::ErrorUnknown, e.GetDiskError());
            }
        }
    }
}

TEST(BigFileIndex, AFileTooShortForItsIndexLengthIsRefused)
{
    bigfile_test::TempFolder folder;
    // Two bytes, where the length word alone needs four.
    folder.WriteText("arc", "ab");
    EXPECT_THROW(DiskDrive_BigFile::Create((folder.Native("arc")).c_str()), oxa::FileException);
}

TEST(BigFileIndex, MissingPartsAreFilesNotFound)
{
    // The folder is still empty here, so neither layout can be found.
    bigfile_test::TempFolder folder;
    EXPECT_THROW(DiskDrive_BigFile::Create((folder.Native("arc")).c_str()), oxa::FileNotFoundException);
    folder.WriteText("arc.fat", Parts(TwoEntries()).index); // the data file is missing
    EXPECT_THROW(DiskDrive_BigFile::Create((folder.Native("arc")).c_str()), oxa::FileNotFoundException);
}

// The streaming worker and the main thread read archives at once: each read
// of a file must return that file's bytes, although both share the drive's
// data file.
TEST(BigFileDriveThreads, TwoThreadsReadTwoFilesOfOneDriveEachGettingItsOwnBytes)
{
    bigfile_test::TempFolder folder;
    const std::string one = bigfile_test::Pattern(300000, 7), two = bigfile_test::Pattern(300000, 8);
    BigFileWriter writer;
    writer.Add("one", one);
    writer.Add("two", two);
    writer.Write((folder.Native("arc")).c_str(), BigFileWriter::TwoFiles);
    // Declared after folder, so the drive is unmounted before the folder object goes.
    const bigfile_test::ScopedMount mount(bigfile_test::UniqueName("bfthr"), DiskDrive_BigFile::Create((folder.Native("arc")).c_str()));

    // Both threads count into it, hence atomic; the comparison is made after the joins.
    std::atomic<int> wrong{0};
    auto reader = [&](const std::string& name, const std::string& expected, uint32_t seed) {
        // Each thread opens a File of its own, so the Seek and Read pairs below do not share a
        // File object.
        std::unique_ptr<oxa::File> file(bigfile_test::Files().OpenFile((mount.Name() + name).c_str(), oxa::File::ReadAccess));
        char buffer[997];
        uint32_t state = seed;
        for (int i = 0; i < 4000; ++i) {
            state = state * 1664525u + 1013904223u;
            // The start is at most 299002, so a full 997-byte read ends within the 300000 bytes
            // and a short count is an error. The fixed seeds give the same positions in every run.
            const uint64_t at = state % (expected.size() - sizeof(buffer));
            file->Seek(oxa::File::SeekFromStart, at);
            if (file->Read(buffer, sizeof(buffer)) != sizeof(buffer) ||
                std::string_view(buffer, sizeof(buffer)) != std::string_view(expected).substr(at, sizeof(buffer)))
                ++wrong;
        }
    };
    std::thread first(reader, "one", one, 1);
    std::thread second(reader, "two", two, 2);
    // The reader uses mount and wrong by reference, so both threads must end before these go out
    // of scope.
    first.join();
    second.join();
    EXPECT_EQ(0, wrong.load());
}

} // namespace
