#pragma once

// The sound engine's three process-wide critical regions, all recursive:
// - the sound region, the engine's main lock (its per-frame update and the
//   manager's deferred callbacks run under it);
// - the tool region, held while the tool graph is used or changed;
// - the renderer region, held by the audio output for a whole buffer and by
//   the engine's shutdown, which makes the output stop without waiting.

// Creates the regions and leaves the caller holding the sound and tool regions.
void SND_fn_vInitThreadSnd();
void SND_fn_vDesInitThreadSnd();

void SND_fn_vEnterCriticalSectionThreadSnd_();
// Enters only when the region is free now (or already held by the caller);
// never waits.
bool TryEnterCriticalSectionThreadSnd();
void SND_fn_vQuitCriticalSectionThreadSnd();

void EnterCriticalSectionTool_();
void QuitCriticalSectionTool();

void EnterCriticalSectionRenderer();
// Enters only when the region is free now; never waits.
bool TryEnterCriticalSectionRenderer();
void QuitCriticalSectionRenderer();

// Trace hooks called after entering the sound and tool regions.
void SND_fn_vMouchardThreadsnd(const char* szFile, int iLine);
void MouchardThreadTool(const char* szFile, int iLine);

// Holds a region for the length of a block, also when an exception leaves it.
template <void (*pfnEnter)(), void (*pfnQuit)()>
class SndRegionLock {
public:
    SndRegionLock() { pfnEnter(); }
    ~SndRegionLock() { pfnQuit(); }
    SndRegionLock(const SndRegionLock&) = delete;
    SndRegionLock& operator=(const SndRegionLock&) = delete;
};

using SndSoundRegionLock = SndRegionLock<&SND_fn_vEnterCriticalSectionThreadSnd_, &SND_fn_vQuitCriticalSectionThreadSnd>;
using SndToolRegionLock = SndRegionLock<&EnterCriticalSectionTool_, &QuitCriticalSectionTool>;
