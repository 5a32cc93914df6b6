/*
 * Free functions over hotspot resources reached through a ResPtr handle: class lookup, access to
 * signals, and a name test for navigation hotspots. The two contextual signals are static members,
 * so one connection serves every hotspot, while the context-change signal is fetched through the
 * hotspot that the handle resolves to.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Hotspot.h>

#include <cstring>

namespace ai {

namespace {

// A navigation hotspot's name: this, with any characters in the world,
// zone and node places.
constexpr char kNavigationTemplate[] = "h_to_w0_z00_n000";
constexpr size_t kNavigationNameLength = sizeof(kNavigationTemplate) - 1;
constexpr size_t kFreePlaces[] = {6, 9, 10, 13, 14, 15};

} // namespace

const ozm_base::Class* HotSpotClass() { return tavik::HotspotResource::GetStaticType(); }

tavik::GeometryResource::CursorSignal& HotspotGetSignalContextualSet()
{
    return tavik::HotspotResource::SignalContextualSet;
}

tavik::GeometryResource::CursorSignal& HotspotGetSignalContextualRemove()
{
    return tavik::HotspotResource::SignalContextualRemove;
}

tavik::HotspotResource::QuerySignal& HotspotGetSignalBeforeChangeContext(const ResPtr& handle)
{
    // Resolving a handle caches the resource it found; the name stays.
    return const_cast<ResPtr&>(handle).Cast<tavik::HotspotResource>()->GetQuerySignal();
}

bool HotspotIsNavigationHotspot(ResPtr& handle)
{
    if (!handle.IsInstanceOf(HotSpotClass()))
        return false;
    const char* const name = handle.GetPtr()->GetName();
    // The length is compared first, so the loop below can read name up to place 15 without passing
    // its end.
    if (std::strlen(name) != kNavigationNameLength)
        return false;
    char patched[sizeof(kNavigationTemplate)];
    std::memcpy(patched, kNavigationTemplate, sizeof(kNavigationTemplate));
    // The name's own characters fill the free places, so the comparison judges the fixed ones
    // alone. h_to_w3_z12_n045 matches, while h_to_w3-z12_n045 still differs at place 7. Letters in
    // the free places pass as well as digits.
    for (const size_t place : kFreePlaces)
        patched[place] = name[place];
    return std::memcmp(patched, name, kNavigationNameLength) == 0;
}

void RegisterCommandsHotspot() { CommandManager::AddCommand(MakeCommand("HotspotEnable", &GeometryEnable)); }

} // namespace ai
