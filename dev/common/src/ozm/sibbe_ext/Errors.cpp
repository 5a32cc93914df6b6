#include <ozm_sibbe_ext/SndSystem.h>

#include <base/ErrorManager.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

constexpr uint32_t kDisplayBufferSize = 1024;
constexpr const char* kDisplayFormat = "\n================================================\n"
                                       "SOUND DISPLAY ERROR: Error #%d\n"
                                       "MESSAGE: %s\n"
                                       "================================================\n";

std::atomic<uint32_t> g_CategoryId{0};
std::atomic<bool> g_CategoryRegistered{false};

// The engine reports from its own threads too: each thread keeps its own text.
thread_local char t_LastDisplay[kDisplayBufferSize] = "";

void FormatDisplay(int32_t number, const char* message)
{
    // snprintf stops at the buffer's end: a long engine message is cut, never
    // written past the buffer.
    std::snprintf(t_LastDisplay, sizeof(t_LastDisplay), kDisplayFormat, static_cast<int>(number),
                  message ? message : "");
}

// Registered at the first report if the engine's start did not.
uint32_t CategoryId()
{
    SND_fn_vInitErrorSnd(nullptr);
    return g_CategoryId.load();
}

void Warn(oxa::ErrorManager::QueryUserFlag& flag, uint32_t line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void Warn(oxa::ErrorManager::QueryUserFlag& flag, uint32_t line, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    oxa::ErrorManager::DisplayFormattedWarning(&CategoryId, flag, __FILE__, line, format, arguments);
    va_end(arguments);
}

void ReportDataFile(const char* message)
{
    static oxa::ErrorManager::QueryUserFlag flag = 0;
    Warn(flag, __LINE__, "%s", message ? message : "");
}

} // namespace

extern "C" {

void SND_fn_vInitErrorSnd(void* /*initStruct*/)
{
    // The engine starts again after a shutdown; the category is registered once
    // so that restarts do not use up the error manager's 64 records.
    if (g_CategoryRegistered.load())
        return;
    oxa::ErrorManager* errors = oxa::ErrorManager::GetSingletonInstance();
    if (!errors)
        return;
    oxa::ScopedLock lock(errors->GetMutex());
    if (g_CategoryRegistered.load())
        return;
    g_CategoryId = errors->RegisterCategory(oxa::ErrorManager::kRootCategory, "sibbe_ext");
    g_CategoryRegistered = true;
}

void SND_fn_vDesInitErrorSnd(void) {}

// The engine's errors are formatted for a console; those about its data
// files (a project or bank missing or faulty, once per file read) are shown
// as warnings too, so that a damaged file is named. The others, which come
// while sounds play and may repeat every frame, are not: the game goes on
// without the sound that failed.
void SND_fn_vDisplayError(int32_t number, const char* message)
{
    FormatDisplay(number, message);
    if (number == SND_kErrorDataFile)
        ReportDataFile(message);
}

void SND_fn_vDisplayErrorEx(int32_t number, const char* message, int32_t /*level*/)
{
    SND_fn_vDisplayError(number, message);
}

// Without a message box the user cannot be asked to free the device: the
// engine gives up and runs silent.
int SND_fn_iSoundDriverBusy(int32_t /*reserved*/) { return SND_kDriverBusyCancel; }

void __snd_assert_message(const char*, const char*, int32_t, const char*) {}

void __snd_assert(const char*, const char*, int32_t) {}

} // extern "C"

namespace sibbe_ext {

uint32_t GetErrorCategoryId() { return g_CategoryId.load(); }

bool IsErrorCategoryRegistered() { return g_CategoryRegistered.load(); }

const char* GetLastDisplayedError() { return t_LastDisplay; }

} // namespace sibbe_ext
