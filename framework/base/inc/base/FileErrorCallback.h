#pragma once

#include <base/AllocationOperators.h>
#include <base/RefCounted.h>

namespace oxa {

class File;

// Asked by a failing native read whether to try again (true) or to give up
// (false, which ends the read with ExitException). Registered in the file
// manager's list at start-up.
class FileErrorCallback : public RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    using Function = bool (*)(File* file, void* userData);

    FileErrorCallback() = default;
    FileErrorCallback(Function function, void* userData) : m_Function(function), m_UserData(userData) {}
    FileErrorCallback(const FileErrorCallback& other)
        : RefCounted(other), m_Function(other.m_Function), m_UserData(other.m_UserData)
    {
    }
    ~FileErrorCallback() override
    {
        m_Function = nullptr;
        m_UserData = nullptr;
    }

    void Register(Function function, void* userData)
    {
        m_Function = function;
        m_UserData = userData;
    }
    bool HasFunction() const { return m_Function != nullptr; }
    bool Call(File* file) const { return m_Function(file, m_UserData); }

private:
    Function m_Function = nullptr;
    void* m_UserData = nullptr;
};

} // namespace oxa
