/*
 * Keeps a fixed table of report categories, each with a parent, flag words and a reference-counted
 * output device, and shows asserts, errors, warnings and traces through it. A report first takes a
 * Display frame, which locks the manager and corrects the category index, then writes to the
 * category's device and, except for traces, may ask the user what to do. Silent mode writes
 * without asking; where nobody can be asked, a one-line form is written instead. The lock covers
 * the display operations, while the table operations and FormatMessage work outside it.
 */
#include <base/ErrorManager.h>
#include <base/String.h>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace oxa {

ErrorManager* ErrorManager::ms_SingletonInstance = nullptr;

namespace {

constexpr uint32_t kRegistrationSystemFlags = 0x9;
// The longest text a message buffer holds beside its terminating zero.
constexpr uint32_t kMaxLength = ErrorManager::kMessageSize - 1;

// What the C runtime prints for a null text, without relying on it.
const char* OrNull(const char* text) { return text ? text : "(null)"; }

// When nobody can answer, the question's long form (the text again, then the
// prompts) tells no one anything: the report is written once, as one line
// with where it comes from, and takes the default answer.
void WriteBrief(TextOutputDevice* device, const char* kind, const char* text, const char* fileName,
                uint32_t lineNumber)
{
    if (!device)
        return;
    const char* name = OrNull(fileName);
    // Keeps what follows the last slash: "src/core/a.cpp" becomes "a.cpp", and a name without a
    // slash stays whole.
    if (const char* slash = std::strrchr(name, '/'))
        name = slash + 1;
    char brief[ErrorManager::kMessageSize];
    std::snprintf(brief, sizeof(brief), "%s: %s (%s, line %" PRIu32 ")\n", kind, text, name, lineNumber);
    device->Write(brief);
}

// A field of the category found, or the fallback where the index names none.
template <class Category, class T>
T FieldOr(const Category* category, T Category::*field, std::type_identity_t<T> fallback)
{
    // The type_identity_t on the fallback keeps it out of deduction: T comes from the field alone,
    // so a plain 0 or nullptr converts to the field's type.
    return category ? category->*field : fallback;
}

// Turns the mask's bits of one of a category's flag words on or off; no
// category, no change.
template <class Category>
void SetBits(Category* category, uint32_t Category::*flags, uint32_t mask, bool on)
{
    // With flags 0x9, mask 0x2 turned on gives 0xB, and mask 0x8 turned off gives 0x1.
    if (category)
        category->*flags = on ? category->*flags | mask : category->*flags & ~mask;
}

} // namespace

// The frame shared by the four display operations: the manager's recursive
// lock for the whole report (questions included, so reports from several
// threads are shown one at a time) and the displaying mark, which turns a
// report raised from inside another on the same thread (a device's Write, a
// message loop under a box) into the default answer.
class ErrorManager::Display {
public:
    // The lock is taken before the mark is read, so a mark found set can only come from this same
    // thread, which the recursive lock let in again. The category is taken by reference because an
    // index at or past the category count is replaced in the caller's variable, which then indexes
    // m_Categories.
    Display(ErrorManager& manager, uint32_t& category) : m_Lock(manager.m_Mutex), m_Manager(manager)
    {
        if (manager.m_Displaying)
            return;
        manager.m_Displaying = true;
        m_Active = true;
        if (category >= manager.m_NumberOfCategories)
            category = kDefaultCategory;
    }
    // A nested frame never became active and leaves the mark alone; only the outer frame that set
    // it clears it.
    ~Display()
    {
        if (m_Active)
            m_Manager.m_Displaying = false;
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool IsActive() const { return m_Active; }

private:
    ScopedLock m_Lock; // first member: released last
    ErrorManager& m_Manager;
    bool m_Active = false;
};

ErrorManager* ErrorManager::CreateSingletonInstance() { return SingletonCreator::CreateStatic<ErrorManager>(); }

ErrorManager::ErrorManager()
{
    m_Buffer[0] = '\0';
    // RegisterCategory reads the registered mark and the device of a slot, so the table must be
    // zero before the first call.
    std::memset(m_Categories, 0, sizeof(m_Categories));
    // Each call takes the lowest free slot, so this order gives Root index 0, Default 1 and Base
    // 2.
    RegisterCategory(kNoParent, "Root");
    RegisterCategory(kRootCategory, "Default");
    RegisterCategory(kRootCategory, "Base");
}

ErrorManager::~ErrorManager()
{
    for (Category& category : m_Categories) {
        if (category.registered && category.device) {
            TextOutputDevice* device = category.device;
            category.device = nullptr;
            device->Release();
        }
    }
    m_DefaultDevice.Release();
}

ErrorManager::Category* ErrorManager::Find(uint32_t index)
{
    return index < kMaxCategories ? &m_Categories[index] : nullptr;
}

const ErrorManager::Category* ErrorManager::Find(uint32_t index) const
{
    return index < kMaxCategories ? &m_Categories[index] : nullptr;
}

uint32_t ErrorManager::RegisterCategory(uint32_t parent, const char*)
{
    // The lowest free slot is used, so the index of an unregistered category is handed out again.
    // A full table changes nothing and answers with the default category.
    uint32_t index = 0;
    while (index < kMaxCategories && m_Categories[index].registered)
        ++index;
    if (index == kMaxCategories)
        return kDefaultCategory;

    Category& category = m_Categories[index];
    ++m_NumberOfCategories;
    category.parent = parent;
    category.userFlags = 0;
    category.systemFlags = 0;
    // Reserved before the slot's old device is released: a device can be set on a slot that is not
    // registered yet, and it may be this same one.
    m_DefaultDevice.Reserve();
    if (category.device)
        category.device->Release();
    category.device = &m_DefaultDevice;
    category.systemFlags = kRegistrationSystemFlags;
    category.registered = true;
    return index;
}

void ErrorManager::UnRegisterCategory(uint32_t index)
{
    Category* category = Find(index);
    if (!category || !category->registered)
        return;
    --m_NumberOfCategories;
    // The pointer is saved because the memset wipes the whole slot, and the release comes last,
    // when the table no longer refers to the device.
    TextOutputDevice* device = category->device;
    std::memset(category, 0, sizeof(*category));
    if (device)
        device->Release();
}

uint32_t ErrorManager::GetParentCategory(uint32_t index) const
{
    return FieldOr(Find(index), &Category::parent, kNoParent);
}

uint32_t ErrorManager::RegisterUserFlag(uint32_t index, const char*)
{
    Category* category = Find(index);
    // Returns the count before the increment, so the first flag of a category gets 0 and the
    // second 1. This is a running number, while SetUserFlag and GetUserFlag take a mask. An index
    // outside the table also gives 0.
    return category ? category->numberOfUserFlags++ : 0;
}

uint32_t ErrorManager::GetNumberOfUserFlags(uint32_t index) const
{
    return FieldOr(Find(index), &Category::numberOfUserFlags, 0);
}

bool ErrorManager::GetUserFlag(uint32_t index, uint32_t mask) const
{
    // One common bit is enough: flags 0x9 with mask 0x3 answer true.
    return (FieldOr(Find(index), &Category::userFlags, 0) & mask) != 0;
}

void ErrorManager::SetUserFlag(uint32_t index, uint32_t mask, bool on)
{
    SetBits(Find(index), &Category::userFlags, mask, on);
}

bool ErrorManager::GetSystemFlag(uint32_t index, uint32_t mask) const
{
    return (FieldOr(Find(index), &Category::systemFlags, 0) & mask) != 0;
}

void ErrorManager::SetSystemFlag(uint32_t index, uint32_t mask, bool on)
{
    SetBits(Find(index), &Category::systemFlags, mask, on);
}

void ErrorManager::RegisterOutputDevice(uint32_t index, TextOutputDevice* device)
{
    Category* category = Find(index);
    if (!category)
        return;
    // Reserve first: registering the device a category already holds must
    // not let the release delete it.
    if (device)
        device->Reserve();
    TextOutputDevice* previous = category->device;
    // A null device is accepted and leaves the category without output.
    category->device = device;
    if (previous)
        previous->Release();
}

TextOutputDevice* ErrorManager::GetOutputDevice(uint32_t index) const
{
    // No reference is added for the caller, who must reserve the device to keep it beyond its
    // registration.
    return FieldOr(Find(index), &Category::device, nullptr);
}

// The result lives in m_Buffer and lasts until the next call.
char* ErrorManager::FormatMessage(const char* format, ...)
{
    if (!format) {
        m_Buffer[0] = '\0';
        return m_Buffer;
    }
    // A text formatted earlier is handed back as it stands, so percent signs in it are not read as
    // conversions a second time.
    if (format == m_Buffer)
        return m_Buffer;
    // Formatted apart first: the format or an argument may be the previous
    // result in this very buffer.
    char text[kMessageSize];
    va_list arguments;
    va_start(arguments, format);
    // A longer result is cut to kMessageSize - 1 characters; a negative length means a formatting
    // error and leaves an empty text.
    const int length = std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    if (length < 0)
        text[0] = '\0';
    text[kMessageSize - 1] = '\0';
    std::memcpy(m_Buffer, text, std::strlen(text) + 1);
    return m_Buffer;
}

uint32_t ErrorManager::RegisterRootCategory(const char* name)
{
    ErrorManager* manager = GetSingletonInstance();
    return manager ? manager->RegisterCategory(kRootCategory, name) : kDefaultCategory;
}

void ErrorManager::DisplayFormattedWarning(uint32_t (*category)(), QueryUserFlag& flag, const char* fileName,
                                           uint32_t lineNumber, const char* format, va_list arguments)
{
    ErrorManager* manager = GetSingletonInstance();
    if (!manager)
        return;
    // A buffer of its own leaves the last FormatMessage result untouched. The argument list is
    // used up by the formatting, so the caller must not read from it again.
    char message[kMessageSize];
    if (std::vsnprintf(message, sizeof(message), format, arguments) < 0)
        message[0] = '\0';
    manager->DisplayWarning(category(), flag, message, fileName, lineNumber);
}

QueryDevice::QueryAnswer ErrorManager::DisplayAssert(QueryUserFlag& flag, AssertionTypes type, uint32_t category,
                                                     const char* condition, const char* fileName,
                                                     uint32_t lineNumber)
{
    // Worked out before the frame is taken, since a nested report needs it too.
    const QueryDevice::QueryAnswer fallback = QueryDevice::ExtractDefaultChoice(kAssertQuery);
    Display display(*this, category);
    if (!display.IsActive())
        return fallback;

    const bool silent = QueryDevice::IsSilent();
    TextOutputDevice* device = m_Categories[category].device;
    if (silent && !device)
        return fallback;
    if (!silent && !QueryDevice::CanAsk()) {
        WriteBrief(device, type != InternalAssert ? "Usage assert failed" : "Internal assert failed",
                   OrNull(condition), fileName, lineNumber);
        return fallback;
    }

    char text[kMessageSize];
    std::snprintf(text, sizeof(text),
                  "\nAssert Failed\n\nCondition Failed: %s\nAssert Type: %s\n\nFilename: %s\nLineNo: %" PRIu32
                  "\n\nPress 'Retry' to debug\n",
                  OrNull(condition), type != InternalAssert ? "Usage Assert" : "Internal Assert", OrNull(fileName),
                  lineNumber);
    if (device)
        device->Write(text);
    // A set flag suppresses the question, not the report: the text has already gone to the device.
    if (silent || flag != 0)
        return fallback;

    const QueryDevice::QueryAnswer answer = QueryDevice::QueryUser(kAssertQuery, "Assert Failed", text);
    if (answer == QueryDevice::Abort)
        ExitProcess();
    // Only Ignore leads to the second question, and its No sets the caller's flag, which silences
    // later questions from the same place. The answer returned is still the first one, unlike in
    // DisplayWarning.
    if (answer == QueryDevice::Ignore &&
        QueryDevice::QueryUser(kAgainQuery, "Warning",
                               "Do you want to see again any new occurences of this assert ?") == QueryDevice::No)
        flag = 1;
    return answer;
}

QueryDevice::QueryAnswer ErrorManager::DisplayError(uint32_t category, const char* message, const char* fileName,
                                                    uint32_t lineNumber)
{
    Display display(*this, category);
    // A nested error returns here, ahead of the paths that end the process.
    if (!display.IsActive())
        return QueryDevice::ExtractDefaultChoice(kAssertQuery);

    const QueryDevice::QueryAnswer fallback = QueryDevice::ExtractDefaultChoice(kErrorQuery);
    const bool silent = QueryDevice::IsSilent();
    TextOutputDevice* device = m_Categories[category].device;
    if (silent && !device)
        return fallback;
    if (!silent && !QueryDevice::CanAsk()) {
        // Unanswered, the question takes its default, No: the process ends.
        WriteBrief(device, "Fatal error", message ? message : "None", fileName, lineNumber);
        ExitProcess();
    }

    char text[kMessageSize];
    std::snprintf(text, sizeof(text),
                  "\nFatal Error\n\nMessage: %s\n\nFilename: %s\nLineNo: %" PRIu32 "\n\nDo you want to debug ?\n",
                  message ? message : "None", OrNull(fileName), lineNumber);
    if (device)
        device->Write(text);
    // In silent mode the default answer goes back to the caller and the process is not ended here.
    if (silent)
        return fallback;

    const QueryDevice::QueryAnswer answer = QueryDevice::QueryUser(kErrorQuery, "Error", text);
    if (answer == QueryDevice::No)
        ExitProcess();
    return answer;
}

QueryDevice::QueryAnswer ErrorManager::DisplayWarning(uint32_t category, QueryUserFlag& flag, const char* message,
                                                      const char* fileName, uint32_t lineNumber)
{
    const QueryDevice::QueryAnswer fallback = QueryDevice::ExtractDefaultChoice(kAssertQuery);
    Display display(*this, category);
    if (!display.IsActive())
        return fallback;

    const bool silent = QueryDevice::IsSilent();
    TextOutputDevice* device = m_Categories[category].device;
    if (silent && !device)
        return fallback;
    if (!silent && !QueryDevice::CanAsk()) {
        WriteBrief(device, "Warning", message ? message : "", fileName, lineNumber);
        return fallback;
    }

    // The largest 32-bit number, 4294967295, has ten digits and fits with its terminating zero.
    char line[16];
    std::snprintf(line, sizeof(line), "%" PRIu32, lineNumber);
    char text[kMessageSize];
    // Built piece by piece, each step bounded by the same limits, so a long message uses up the
    // room of the location and prompt after it.
    StringCopy(text, message ? message : "", kMaxLength, sizeof(text));
    StringAppend(text, "\n\nFilename: ", kMaxLength, sizeof(text));
    StringAppend(text, OrNull(fileName), kMaxLength, sizeof(text));
    StringAppend(text, "\nLineNo: ", kMaxLength, sizeof(text));
    StringAppend(text, line, kMaxLength, sizeof(text));
    StringAppend(text, "\n\nPress 'Retry' to debug\n", kMaxLength, sizeof(text));
    if (device)
        device->Write(text);
    if (silent || flag != 0)
        return fallback;

    const QueryDevice::QueryAnswer answer = QueryDevice::QueryUser(kAssertQuery, "Warning", text);
    if (answer == QueryDevice::Abort)
        ExitProcess();
    if (answer == QueryDevice::Ignore) {
        // The answer to the second question is what the caller gets.
        const QueryDevice::QueryAnswer again = QueryDevice::QueryUser(
            kAgainQuery, "Warning", "Do you want to see again any new occurence of this warning ?");
        // Ignore followed by No sets the flag and returns No; Ignore followed by Yes returns Yes
        // and leaves the question on.
        if (again == QueryDevice::No)
            flag = 1;
        return again;
    }
    return answer;
}

// Traces ask nothing and do not look at silent mode: the text goes to the device as given, without
// file or line.
void ErrorManager::DisplayTrace(uint32_t category, const char* text)
{
    Display display(*this, category);
    if (!display.IsActive())
        return;
    TextOutputDevice* device = m_Categories[category].device;
    if (device && text)
        device->Write(text);
}

// Abort runs no destructors or exit handlers and raises SIGABRT, which a debugger can catch at
// this point.
void ErrorManager::ExitProcess() { std::abort(); }

} // namespace oxa
