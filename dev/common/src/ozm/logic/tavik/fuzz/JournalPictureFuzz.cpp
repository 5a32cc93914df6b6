// The journal's pictures read back from their files, over arbitrary bytes: a
// save's journal block gives page 0 the input as its picture file, which the
// journal writes as a load does, into a save folder of the run's own; the
// journal then reads the file back as the game does: decoded for its page,
// taken whole into a save, and copied by the journal's export. A file that
// does not decode leaves its page without a picture; anything else (a crash,
// a read past the file, a leak) is a bug.

#include "SaveFuzzWorld.h"

#include <orvo/Texture.h>

#include <base/BinaryWriter.h>
#include <base/NativeDiskDrive.h>
#include <base/StreamMemory.h>

#include <test_support/TempFolder.h>

#include <cstddef>
#include <cstdint>


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The run's save folder under the temporary folder, removed at its end.
    static const oxa::test::TempFolder folder("ai-journal-fuzz");
    static ai_fuzz::SaveFuzzWorld world(oxa::RefPtr<oxa::DiskDrive>(new oxa::NativeDiskDrive(folder.Native())));
    if (size > (1u << 20))
        return 0;
    ai::AiJournal& journal = *world.m_Journal;
    ai::AiJournal::SaveBlock block;
    block.pageCount = 2;
    block.pages.resize(2);
    block.pages[0].pictureStored = true;
    block.pages[0].isPicturePage = true;
    block.pages[0].picture.assign(data, data + size);
    block.pages[1].text = tavik::WideString(u"notes");
    journal.ApplySaveBlock(block);

    const oxa::RefPtr<orvo::Texture> picture = journal.GetPicture(0);
    oxa::OutputMemoryStream saved;
    {
        oxa::BinaryWriter writer(&saved, nullptr);
        journal.Serialize(writer);
    }
    journal.Export("/save/export/");
    return 0;
}
