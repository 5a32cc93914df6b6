/*
 * Wraps files of the native drive so that a bench can let the disk fill up or the process die at a
 * chosen byte. Each write asks AdmitWrite how many bytes may pass, and writes only those.
 */
#include <ozm_ai_testbench/BenchDrive.h>

#include "platform/posix/Process.h"

#include <base/File.h>
#include <base/FileException.h>
#include <base/PathObject.h>

#include <cstring>
#include <memory>

namespace ai_bench {
namespace {

// A file of the native drive whose writes the bench drive admits first.
class BenchFile : public oxa::File {
public:
    // The base class is initialised before the members, so inner can still be read here although
    // it is moved into m_Inner afterwards.
    BenchFile(BenchDrive& drive, const oxa::PathObject& path, std::unique_ptr<oxa::File> inner, uint32_t flags)
        : oxa::File(inner->GetFileName(), &drive, inner->GetFileSize(), flags, inner->IsSeekSupported(),
                    inner->IsWriteSupported()),
          m_Drive(drive), m_Path(path), m_Inner(std::move(inner))
    {
    }

protected:
    uint32_t DoRead(void* buffer, uint32_t count) override { return m_Inner->Read(buffer, count); }
    uint32_t DoWrite(const void* buffer, uint32_t count) override
    {
        bool kill = false;
        const uint32_t admitted = m_Drive.AdmitWrite(m_Path, m_Written, count, kill);
        const uint32_t written = admitted ? m_Inner->Write(buffer, admitted) : 0;
        // Counts bytes written through this handle; a seek does not change it.
        m_Written += written;
        if (kill) {
            // Flushed first, so that the admitted bytes are not left in a buffer when the process
            // dies.
            m_Inner->Flush();
            platform::KillSelf();
        }
        return written;
    }
    uint64_t DoSeek(uint64_t position) override { return m_Inner->Seek(SeekFromStart, position); }
    bool DoFlush() override { return m_Inner->Flush(); }

private:
    BenchDrive& m_Drive;
    oxa::PathObject m_Path;
    std::unique_ptr<oxa::File> m_Inner;
    uint64_t m_Written = 0;
};

} // namespace

oxa::File* BenchDrive::OpenFile(const oxa::PathObject& path, uint32_t flags)
{
    std::unique_ptr<oxa::File> inner(NativeDiskDrive::OpenFile(path, flags));
    if (!inner)
        return nullptr;
    return new BenchFile(*this, path, std::move(inner), flags);
}

uint32_t BenchDrive::AdmitWrite(const oxa::PathObject& path, uint64_t written, uint32_t count, bool& killAfter)
{
    // Counted over all files of the drive: with 3 left, two writes pass and the third throws. At 0
    // there is no limit.
    if (m_WritesLeft > 0 && --m_WritesLeft == 0)
        throw oxa::FileException("The disk is full", path, ErrorDiskFull);
    killAfter = false;
    if (!m_Killing || std::strstr(path.GetLocalPath(), m_KillName.c_str()) == nullptr)
        return count;
    // With m_KillAfter 100, 80 written and a count of 50, the room is 20: 20 bytes pass, then the
    // kill follows.
    const uint64_t room = m_KillAfter > written ? m_KillAfter - written : 0;
    if (room > count)
        return count;
    killAfter = true;
    return static_cast<uint32_t>(room);
}

} // namespace ai_bench
