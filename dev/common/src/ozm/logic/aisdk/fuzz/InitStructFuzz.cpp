// The init-file reader over arbitrary bytes: the bytes are an ".ai" file on
// an in-memory drive, read by a class with members of every supported type,
// a fixed array of four handles and nested lists.

#include <ozm_aisdk/InitStruct.h>

#include <test_support/DebuggerCapture.h>

#include <base/DiskDrive.h>
#include <base/Exception.h>
#include <base/File.h>
#include <base/FileManager.h>
#include <base/Loader.h>
#include <base/RefPtr.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A read-only file over the drive's bytes.
class MemoryFile : public oxa::File {
public:
    MemoryFile(oxa::DiskDrive* drive, const std::string& bytes, uint32_t flags)
        : oxa::File("probe.ai", drive, bytes.size(), flags, true, false), m_Bytes(bytes)
    {
    }

protected:
    uint32_t DoRead(void* buffer, uint32_t count) override
    {
        const uint32_t length = CountBeforeEnd(count);
        if (length)
            std::memcpy(buffer, m_Bytes.data() + GetFilePosition(), length);
        return length;
    }
    uint64_t DoSeek(uint64_t position) override { return std::min<uint64_t>(position, m_Bytes.size()); }

private:
    const std::string& m_Bytes;
};

// A drive holding one file, whatever path is asked.
class MemoryDrive : public oxa::DiskDrive {
public:
    std::string m_Bytes;

    oxa::File* OpenFile(const oxa::PathObject&, uint32_t flags) override
    {
        return new MemoryFile(this, m_Bytes, flags);
    }
    void DeleteFile(const oxa::PathObject&) override {}
    bool FileExists(const oxa::PathObject&) override { return true; }
    bool DirectoryExists(const oxa::PathObject&) override { return true; }
    void GetDirectoryList(const oxa::PathObject&, oxa::List<oxa::PathObject>&) override {}
    uint32_t CreateDirectory(const oxa::PathObject&) override { return 0; }
    uint32_t DeleteDirectory(const oxa::PathObject&) override { return 0; }
};

struct Leaf {
    oxa::BasicString m_name;
    int8_t m_level = 0;
    void Serialize(ai::InitStruct& init)
    {
        init.ReadMember("m_name", m_name, oxa::BasicString(""));
        init.ReadMember("m_level", m_level, int8_t(0));
    }
};

struct Branch {
    uint32_t m_count = 0;
    oxa::Vector3 m_position{0.0f, 0.0f, 0.0f};
    std::vector<Leaf> m_leaves;
    void Serialize(ai::InitStruct& init)
    {
        init.ReadMember("m_count", m_count, 0u);
        init.ReadMember("m_position", m_position, oxa::Vector3(0.0f, 0.0f, 0.0f));
        init.ReadList("m_leaves", m_leaves);
    }
};

struct Probe {
    oxa::BasicString m_text;
    uint32_t m_u32 = 0;
    uint16_t m_u16 = 0;
    uint8_t m_u8 = 0;
    int8_t m_s8 = 0;
    float m_f32 = 0.0f;
    bool m_bool = false;
    oxa::Vector2 m_vector2{0.0f, 0.0f};
    oxa::Vector3 m_vector3{0.0f, 0.0f, 0.0f};
    ai::ResPtr m_handle;
    ai::ResPtr m_handles[4];
    std::vector<Branch> m_branches;

    void Read(ai::InitStruct& init)
    {
        init.ReadMember("m_text", m_text, oxa::BasicString(""));
        init.ReadMember("m_u32", m_u32, 0u);
        init.ReadMember("m_u16", m_u16, uint16_t(0));
        init.ReadMember("m_u8", m_u8, uint8_t(0));
        init.ReadMember("m_s8", m_s8, int8_t(0));
        init.ReadMember("m_f32", m_f32, 0.0f);
        init.ReadMember("m_bool", m_bool, false);
        init.ReadMember("m_vector2", m_vector2, oxa::Vector2(0.0f, 0.0f));
        init.ReadMember("m_vector3", m_vector3, oxa::Vector3(0.0f, 0.0f, 0.0f));
        init.ReadMember("m_handle", m_handle, ai::ResPtr("NULL"));
        ai::InitStructReadArray(init, "m_handles", m_handles, "NULL");
        init.ReadList("m_branches", m_branches);
        // Counts read as plain members are clamped the same way.
        uint32_t count = 0;
        init.ReadMember("m_count", count, 0u);
        count = init.ClampCount(count);
        for (uint32_t i = 0; i < count; ++i) {
            Leaf leaf;
            leaf.Serialize(init);
        }
    }
};

struct Setup {
    Setup() : m_Drive(new MemoryDrive())
    {
        oxa::FileManager::Instance().Mount("/fuzz/", m_Drive);
    }
    oxa::test::DebuggerCapture m_Capture;
    oxa::RefPtr<oxa::DiskDrive> m_Drive;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup setup;
    setup.m_Capture.Clear();
    static_cast<MemoryDrive*>(setup.m_Drive.Get())->m_Bytes.assign(reinterpret_cast<const char*>(data), size);
    oxa::Loader::ReleaseCachedFiles();
    Probe probe;
    ai::InitStruct init("/fuzz/probe.ai");
    probe.Read(init);
    return 0;
}
