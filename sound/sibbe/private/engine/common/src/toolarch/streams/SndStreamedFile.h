#pragma once

#include <sibbe/SndSystem.h>

#include <cstdint>

// How a streamed sample's file is opened. The name comes from the bank's
// data, so it is checked before anything opens it: a name that is empty,
// absolute (a leading separator or a drive) or that has a ".." component is
// refused with a report. Whoever knows where sound data lies (the search
// directories of the loaded project) sets the opener; until then the name is
// opened through the system layer's streams as it stands.
namespace SndStreamedFile {

// Opens the stream of a checked name with a ring of the given size
// (SND_fn_hCreateStreamAsyncSnd's sizes), or answers SND_kInvalidHandle.
using Opener = SND_tdhSndStreamHandle (*)(const char* szFileName, int32_t lBufferSize, void* pvContext);

// Sets the opener and the context it is given; a null opener restores the
// default. Called on the thread that drives the engine.
void SetOpener(Opener pfnOpener, void* pvContext);

// Whether a name from data may be opened.
bool IsNameAllowed(const char* szFileName);

// Checks the name and opens it through the opener: SND_kInvalidHandle, with
// a report, when the name is refused or the file cannot be opened.
SND_tdhSndStreamHandle Open(const char* szFileName, int32_t lBufferSize);

// The default opener: the name through the system layer, as it stands.
SND_tdhSndStreamHandle OpenAsIs(const char* szFileName, int32_t lBufferSize, void* pvContext);

} // namespace SndStreamedFile
