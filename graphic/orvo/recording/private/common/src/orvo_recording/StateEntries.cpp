/*
 * Fills a render state cache with entries that log a state's index and value instead of setting it
 * on a device. CreateStateEntries picks the configuration, CreateAll builds one entry per index
 * from it, and the AsNumber overloads turn the differing value types into one unsigned number for
 * the log.
 */
#include "StateEntries.h"

#include <orvo/Configuration.h>
#include <orvo/RenderStateValue.h>
#include <orvo_recording/Recorder.h>

#include <utility>

namespace orvo_recording {

namespace {

uint32_t AsNumber(bool value)
{
    return value ? 1u : 0u;
}
uint32_t AsNumber(uint8_t value)
{
    return value;
}
// Record is variadic, so a value must arrive as the unsigned type that %u reads; the overloads
// ensure that for each state type.
uint32_t AsNumber(uint32_t value)
{
    return value;
}
uint32_t AsNumber(oxa::ColorPacked value)
{
    return value.GetValue();
}

// Records "State <index> <value>" each time the platform state changes.
template <uint32_t Index>
class RecordingEntry : public orvo::StateEntryTyped<typename orvo::RenderStateValue<Index>::Type> {
    using Value = typename orvo::RenderStateValue<Index>::Type;

public:
    explicit RecordingEntry(const Value& bottom) : orvo::StateEntryTyped<Value>(Index, bottom) {}

protected:
    void SetPlatformState(orvo_api::Device*, const Value& value) override
    {
        Recorder::Get().Record("State %u %u", Index, AsNumber(value));
    }
};

// The fold over the comma operator runs left to right, so entries are added in the order 0, 1, 2
// and so on. The log's order depends on it.
template <uint32_t... Indices>
void CreateAll(orvo::RenderStateCache& cache, orvo_api::Device* device, const orvo::Configuration& configuration,
               std::integer_sequence<uint32_t, Indices...>)
{
    (cache.AddEntry(new RecordingEntry<Indices>(orvo::GetRenderStateDefault<Indices>(configuration)), device), ...);
}

} // namespace

void CreateStateEntries(orvo::RenderStateCache& cache, orvo_api::Device* device)
{
    // Used when no configuration exists yet; built on the first call and shared by later ones.
    static const orvo::Configuration defaults;
    const orvo::Configuration* configuration = orvo::Configuration::Get();
    CreateAll(cache, device, configuration ? *configuration : defaults,
              std::make_integer_sequence<uint32_t, orvo::RENDERSTATE_COUNT>());
}

} // namespace orvo_recording
