/*
 * Guards the engine with three process-wide recursive regions, for sound, tool and renderer.
 * Initialisation creates them and then sets a flag that every enter, try and quit tests first, so
 * use outside the initialised span is reported instead of reaching a mutex. The public functions
 * only choose the region; the shared helpers do the work and show the errors. Each successful
 * enter needs a quit from the same thread.
 */
#include "platform/posix/CriticalRegion.h"

#include <sibbe/SndSystem.h>
#include <sibbe/SndThread.h>

#include <atomic>

namespace {

constexpr int32_t kErrorNotInitialised = 4;
constexpr int32_t kErrorRegion = 8;

// The three regions and whether they exist, for the whole process.
struct SndRegions {
    SndCriticalRegion stSound;
    SndCriticalRegion stTool;
    SndCriticalRegion stRenderer;
    std::atomic<int32_t> bInitialised{0};
};

SndRegions& Regions()
{
    // Built at the first call, which the language makes safe between threads, so it does not
    // depend on the order of static initialisation.
    static SndRegions s_stRegions;
    return s_stRegions;
}

void CreateRegion(SndCriticalRegion& stRegion)
{
    if (!stRegion.Create())
        SND_fn_vDisplayError(kErrorRegion, "Error while creating critical region.");
}

void DeleteRegion(SndCriticalRegion& stRegion)
{
    if (!stRegion.Delete())
        SND_fn_vDisplayError(kErrorRegion, "Error while deleting critical region.");
}

// The acquire load pairs with the release store in the initialisation: a thread that sees the flag
// set also sees the created regions.
bool IsInitialised() { return Regions().bInitialised.load(std::memory_order_acquire) != 0; }

// Enters or quits a region once the regions exist, reporting either fault.
void UseRegion(SndCriticalRegion& stRegion, bool (SndCriticalRegion::*pfnUse)(), const char* szNotInitialised,
               const char* szFailed)
{
    if (!IsInitialised()) {
        SND_fn_vDisplayError(kErrorNotInitialised, szNotInitialised);
        return;
    }
    // Calls Enter or Exit through the member pointer, so both share the same checks and differ
    // only in their texts.
    if (!(stRegion.*pfnUse)())
        SND_fn_vDisplayError(kErrorRegion, szFailed);
}

void EnterRegion(SndCriticalRegion& stRegion)
{
    UseRegion(stRegion, &SndCriticalRegion::Enter, "Cannot enter critical section, initialisation was not done.",
              "Error while entering critical region.");
}

void QuitRegion(SndCriticalRegion& stRegion)
{
    UseRegion(stRegion, &SndCriticalRegion::Exit, "Cannot quit critical section, initialisation was not done.",
              "Error while exiting critical region.");
}

bool TryEnterRegion(SndCriticalRegion& stRegion)
{
    if (!IsInitialised()) {
        SND_fn_vDisplayError(kErrorNotInitialised, "Cannot enter critical section, initialisation was not done.");
        return false;
    }
    // The thread that already holds the region gets Entered again, since the mutex is recursive,
    // and then owes one more quit.
    switch (stRegion.TryEnter()) {
    case SndCriticalRegion::TryResult::Entered:
        return true;
    case SndCriticalRegion::TryResult::Busy:
        // Held by another thread: the answer its caller waits to hear, not an error.
        return false;
    // Leaves the switch for the error report below; both a busy and a failed region give false.
    case SndCriticalRegion::TryResult::Failed:
        break;
    }
    SND_fn_vDisplayError(kErrorRegion, "Error while entering critical region.");
    return false;
}

} // namespace

void SND_fn_vInitThreadSnd()
{
    SndRegions& stRegions = Regions();
    // A second initialisation stops here, before it could enter the regions once more.
    if (IsInitialised()) {
        SND_fn_vDisplayError(kErrorRegion, "Init thread was already done.");
        return;
    }
    CreateRegion(stRegions.stSound);
    CreateRegion(stRegions.stTool);
    CreateRegion(stRegions.stRenderer);
    // Must come after the creations, so that no thread uses a region before it exists, and before
    // the two enters below, which test this flag.
    stRegions.bInitialised.store(1, std::memory_order_release);
    // The caller leaves holding the sound and tool regions; the engine's
    // initialisation releases them as it goes.
    SND_fn_vEnterCriticalSectionThreadSnd_();
    // Only the initialising thread can release these two, as a quit by a thread that does not hold
    // the region fails.
    EnterCriticalSectionTool_();
}

void SND_fn_vDesInitThreadSnd()
{
    SndRegions& stRegions = Regions();
    if (!IsInitialised()) {
        SND_fn_vDisplayError(kErrorRegion, "Init thread was not done.");
        return;
    }
    // The regions should be free by now: the system may refuse to destroy a locked mutex, which is
    // reported here.
    DeleteRegion(stRegions.stSound);
    DeleteRegion(stRegions.stTool);
    DeleteRegion(stRegions.stRenderer);
    stRegions.bInitialised.store(0, std::memory_order_release);
}

void SND_fn_vEnterCriticalSectionThreadSnd_()
{
    EnterRegion(Regions().stSound);
    SND_fn_vMouchardThreadsnd(__FILE__, __LINE__);
}

bool TryEnterCriticalSectionThreadSnd()
{
    if (!TryEnterRegion(Regions().stSound))
        return false;
    // Reached only once the region is held; a failed try leaves no trace.
    SND_fn_vMouchardThreadsnd(__FILE__, __LINE__);
    return true;
}

void SND_fn_vQuitCriticalSectionThreadSnd() { QuitRegion(Regions().stSound); }

void EnterCriticalSectionTool_()
{
    EnterRegion(Regions().stTool);
    MouchardThreadTool(__FILE__, __LINE__);
}

void QuitCriticalSectionTool() { QuitRegion(Regions().stTool); }

// Unlike the other two, the renderer's region has no trace call and is not held when
// initialisation returns.
void EnterCriticalSectionRenderer() { EnterRegion(Regions().stRenderer); }

bool TryEnterCriticalSectionRenderer() { return TryEnterRegion(Regions().stRenderer); }

void QuitCriticalSectionRenderer() { QuitRegion(Regions().stRenderer); }

// The trace hooks do nothing here; they receive the place of the call inside the enter functions,
// not that of their callers.
void SND_fn_vMouchardThreadsnd(const char*, int) {}

void MouchardThreadTool(const char*, int) {}
