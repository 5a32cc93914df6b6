/*
 * Creates audio outputs, with one process-wide atomic factory deciding whether Create gives the
 * sound device or a replacement. SetFactory affects only later Create calls; outputs already made
 * stay as they are.
 */
#include "toolarch/renderers/rmac/AudioOutput.h"

#include "platform/portaudio/PortAudioOutput.h"
#include "toolarch/renderers/rmac/NullAudioOutput.h"
#include "toolarch/renderers/rmac/PacedNullAudioOutput.h"

#include <atomic>

namespace {

std::atomic<SndAudioOutput::Factory> g_pfnFactory{nullptr};

} // namespace

std::unique_ptr<SndAudioOutput> SndAudioOutput::Create()
{
    const Factory pfnFactory = g_pfnFactory.load(std::memory_order_acquire);
    return pfnFactory ? pfnFactory() : CreateDeviceOutput();
}

SndAudioOutput::Factory SndAudioOutput::SetFactory(Factory pfnFactory)
{
    // The exchange is one atomic step, so the caller gets exactly the factory it displaced and can
    // pass it back to restore it, null included.
    return g_pfnFactory.exchange(pfnFactory, std::memory_order_acq_rel);
}

std::unique_ptr<SndAudioOutput> SndAudioOutput::CreateDeviceOutput() { return std::make_unique<SndPortAudioOutput>(); }

std::unique_ptr<SndAudioOutput> SndAudioOutput::CreateNullOutput() { return std::make_unique<SndNullAudioOutput>(); }

std::unique_ptr<SndAudioOutput> SndAudioOutput::CreatePacedNullOutput()
{
    return std::make_unique<SndPacedNullAudioOutput>();
}
