#pragma once

#include <base/ContainerAllocator.h>
#include <base/FileStream.h>

#include <memory>

namespace oxa {

// A file written so that an interrupted or failed write never loses the
// previous content: the data goes to a temporary file of a unique name in the
// same folder, created new so that it is never an existing file or the target
// of a link, which Commit flushes to the disk and renames over the target in
// one step (the folder is synced after it, so a finished save survives a
// power cut). Without Commit the target is left as it was and the temporary
// file is removed. Missing folders on the way are created by the drive, as
// for any write.
//
// The temporary name is ".", eight base-36 digits, ".tmp", the digits holding
// the writing process's id, a mark of the target's file name and a random
// number. The temporary is held under its exclusive lock for as long as the
// write lives, which every process sharing the folder sees, in whatever
// sandbox or PID namespace it runs. A save killed before it could remove its
// temporary file leaves it behind, unlocked; the next replacing write of the
// same target removes such leftovers once their lock can be taken and no
// process of their id runs here (or, for names of this process's id, when
// they are none of its writes in progress). What cannot be proved dead stays.
class ReplacingFile {
public:
    // Throws the file exception when the path cannot be resolved (it lies
    // under no mount, climbs out of its mount or is longer than a path holds)
    // or the temporary file cannot be created.
    explicit ReplacingFile(const char* path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    OutputStream& Stream() { return *m_Stream; }

    // Throws the file exception when the file cannot be completed; the target
    // is then unchanged.
    void Commit();

private:
    BasicString m_Path;
    BasicString m_Temporary;
    std::unique_ptr<OutputFileStream> m_Stream;
    bool m_Created = false; // the temporary file exists and is ours to remove
    bool m_Committed = false;
};

} // namespace oxa
