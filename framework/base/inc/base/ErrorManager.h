#pragma once

#include <base/CriticalSection.h>
#include <base/InstanceManager.h>
#include <base/QueryDevice.h>
#include <base/TextOutputDevice.h>

#include <cstdarg>
#include <cstdint>

namespace oxa {

// The one place where asserts, fatal errors, warnings and traces are reported.
// Reports are filed under categories (at most 64, in a tree below "Root");
// each category writes its text to an output device, and asserts, errors and
// warnings ask the user through QueryDevice. The manager allocates nothing,
// so the allocators can register their categories from their constructors.
class ErrorManager {
public:
    // Caller-owned, per report site: 0 asks, anything else asks no more.
    using QueryUserFlag = uint32_t;

    enum AssertionTypes : uint32_t {
        InternalAssert = 0,
        UsageAssert = 1,
    };

    static constexpr uint32_t kMaxCategories = 64;
    static constexpr uint32_t kNoParent = 0xFFFFFFFFu;
    static constexpr uint32_t kRootCategory = 0;
    static constexpr uint32_t kDefaultCategory = 1;
    static constexpr uint32_t kBaseCategory = 2;
    static constexpr uint32_t kMessageSize = 2048;

    // The question words of the reports.
    static constexpr uint32_t kAssertQuery = 0x4000010D;  // abort/retry/ignore, warning, ignore
    static constexpr uint32_t kErrorQuery = 0x20000860;   // yes/no, error icon, no
    static constexpr uint32_t kAgainQuery = 0x10000060;   // yes/no, yes

    static ErrorManager* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static ErrorManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    // Registers a category under `parent` in the first free record and
    // returns its index; with no record free, returns "Default". The name is
    // not kept: the index is the category's identity.
    uint32_t RegisterCategory(uint32_t parent, const char* name);
    void UnRegisterCategory(uint32_t index);
    uint32_t GetNumberOfCategories() const { return m_NumberOfCategories; }
    uint32_t GetParentCategory(uint32_t index) const;

    // Returns the flag's bit position (the number registered before).
    uint32_t RegisterUserFlag(uint32_t index, const char* name);
    uint32_t GetNumberOfUserFlags(uint32_t index) const;
    bool GetUserFlag(uint32_t index, uint32_t mask) const;
    void SetUserFlag(uint32_t index, uint32_t mask, bool on);
    bool GetSystemFlag(uint32_t index, uint32_t mask) const;
    void SetSystemFlag(uint32_t index, uint32_t mask, bool on);

    // The category takes a reference to the device and drops the one to its
    // previous device. A null device leaves the category without output.
    void RegisterOutputDevice(uint32_t index, TextOutputDevice* device);
    TextOutputDevice* GetOutputDevice(uint32_t index) const;
    TextOutputDevice* GetDefaultDevice() { return &m_DefaultDevice; }
    CriticalSection& GetMutex() { return m_Mutex; }

    // Formats into the manager's buffer (at most 2047 characters) and returns
    // it. Takes no lock: callers on several threads hold GetMutex.
    char* FormatMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));

    QueryDevice::QueryAnswer DisplayAssert(QueryUserFlag& flag, AssertionTypes type, uint32_t category,
                                           const char* condition, const char* fileName, uint32_t lineNumber);
    QueryDevice::QueryAnswer DisplayError(uint32_t category, const char* message, const char* fileName,
                                          uint32_t lineNumber);
    QueryDevice::QueryAnswer DisplayWarning(uint32_t category, QueryUserFlag& flag, const char* message,
                                            const char* fileName, uint32_t lineNumber);
    void DisplayTrace(uint32_t category, const char* text);

    // Registers `name` under "Root"; "Default" while no manager can be had (a
    // re-entrant creation or after exit). Each call registers a new category:
    // a library calls it once, behind its own guard, for its own category.
    static uint32_t RegisterRootCategory(const char* name);

    // Formats a warning (at most 2047 characters, in a buffer of the caller's
    // stack, so reports on several threads do not share one) and displays it
    // under the category `category` answers. Does nothing while no manager
    // can be had. The category is asked for only once a manager exists, so a
    // library's guarded registration is not settled on "Default" by a report
    // raised too early.
    static void DisplayFormattedWarning(uint32_t (*category)(), QueryUserFlag& flag, const char* fileName,
                                        uint32_t lineNumber, const char* format, va_list arguments)
        __attribute__((format(printf, 5, 0)));

    // Ends the process at once, running no exit handlers.
    [[noreturn]] static void ExitProcess();

private:
    friend class SingletonCreator;

    struct Category {
        uint32_t userFlags;
        uint32_t systemFlags;
        uint32_t parent;
        TextOutputDevice* device;
        uint32_t numberOfUserFlags;
        bool registered;
    };

    ErrorManager();
    ~ErrorManager();
    ErrorManager(const ErrorManager&) = delete;
    ErrorManager& operator=(const ErrorManager&) = delete;

    static ErrorManager* CreateSingletonInstance();

    // Null for an index outside the table.
    Category* Find(uint32_t index);
    const Category* Find(uint32_t index) const;

    // Runs one report under the lock, once per thread at a time; a report
    // raised while another is on display is not shown.
    class Display;

    char m_Buffer[kMessageSize];
    Category m_Categories[kMaxCategories];
    uint32_t m_NumberOfCategories = 0;
    CriticalSection m_Mutex;
    bool m_Displaying = false;
    TextOutputDeviceDebugger m_DefaultDevice{false};

    static ErrorManager* ms_SingletonInstance;
};

} // namespace oxa
