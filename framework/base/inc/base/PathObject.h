#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/DiskDrive.h>
#include <base/RefCounted.h>
#include <base/RefPtr.h>
#include <base/String.h>

namespace oxa {

// A virtual path resolved by the file manager: the path as requested, the
// drive-local path, the drive that serves it and the same request resolved
// under each link of its mount, which reads and existence tests fall back to.
// Used as a plain value (listings, exceptions) and shared as a linked
// alternative.
class PathObject : public RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static constexpr uint32_t kPathSize = 256;
    using LinkList = List<RefPtr<PathObject>>;

    PathObject() { m_VirtualPath[0] = m_LocalPath[0] = '\0'; }
    PathObject(const PathObject& other) : RefCounted(other), m_Drive(other.m_Drive), m_Links(other.m_Links)
    {
        StringCopy(m_VirtualPath, other.m_VirtualPath, kPathSize - 1, kPathSize);
        StringCopy(m_LocalPath, other.m_LocalPath, kPathSize - 1, kPathSize);
    }
    PathObject& operator=(const PathObject& other)
    {
        if (this != &other) {
            StringCopy(m_VirtualPath, other.m_VirtualPath, kPathSize - 1, kPathSize);
            StringCopy(m_LocalPath, other.m_LocalPath, kPathSize - 1, kPathSize);
            m_Drive = other.m_Drive;
            m_Links = other.m_Links;
        }
        return *this;
    }
    ~PathObject() override = default;

    const char* GetVirtualPath() const { return m_VirtualPath; }
    const char* GetLocalPath() const { return m_LocalPath; }
    void SetVirtualPath(const char* path) { StringCopy(m_VirtualPath, path, kPathSize - 1, kPathSize); }
    void SetLocalPath(const char* path) { StringCopy(m_LocalPath, path, kPathSize - 1, kPathSize); }

    RefPtr<DiskDrive> GetDrive() const { return m_Drive; }
    void SetDrive(const RefPtr<DiskDrive>& drive) { m_Drive = drive; }

    // Empties both texts and releases the drive; the alternatives stay.
    void Clear()
    {
        m_VirtualPath[0] = m_LocalPath[0] = '\0';
        m_Drive.Reset();
    }

    LinkList& GetLinks() { return m_Links; }
    const LinkList& GetLinks() const { return m_Links; }
    void AddLink(const RefPtr<PathObject>& link) { m_Links.push_back(link); }

private:
    char m_VirtualPath[kPathSize];
    char m_LocalPath[kPathSize];
    RefPtr<DiskDrive> m_Drive;
    LinkList m_Links;
};

} // namespace oxa
