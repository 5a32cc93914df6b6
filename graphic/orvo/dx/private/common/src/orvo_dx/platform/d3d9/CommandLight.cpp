#include "Lights.h"

#include "Conversions.h"
#include "DeviceBody.h"

#include <orvo_dx/CoordinateSystem.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace orvo_dx {

namespace {

constexpr uint8_t kInUse = 4;

// The process-wide table of hardware light slots. Two marks (bits 1 and 2
// of a slot's flags) tell the lights of the draw last completed from those
// of the draw being prepared, so that a light two draws share is neither
// disabled nor enabled again between them.
struct SlotTable {
    std::vector<uint8_t> flags;
    uint8_t previousMark = 1;
    uint8_t currentMark = 2;
    std::vector<uint32_t> enabled[2]; // by mark - 1
    std::vector<uint32_t> freeSlots;
    std::vector<LightCommand*> live;

    std::vector<uint32_t>& EnabledUnder(uint8_t mark) { return enabled[mark - 1]; }
};

SlotTable& Table()
{
    static SlotTable table;
    return table;
}

void Erase(std::vector<uint32_t>& list, uint32_t slot)
{
    list.erase(std::remove(list.begin(), list.end(), slot), list.end());
}

D3DVECTOR ToVector(const oxa::Vector3& v)
{
    return D3DVECTOR{v.x, v.y, v.z};
}

} // namespace

uint32_t GetLightSlotCount()
{
    return static_cast<uint32_t>(Table().flags.size());
}

LightCommand::LightCommand(uint32_t lightType) : CommandLight(lightType)
{
    // What Direct3D takes for a light nobody has described yet: reaching
    // everywhere, unattenuated, a cone of 30 and 45 degrees.
    m_direction = oxa::Vector3(1.0f, 0.0f, 0.0f);
    m_range = std::sqrt(FLT_MAX);
    m_falloff = 1.0f;
    m_attenuation[0] = 0.0f;
    m_attenuation[1] = 1.0f;
    m_attenuation[2] = 0.0f;
    m_innerCone = 0.5235988f;
    m_outerCone = 0.7853982f;
    Register();
}

LightCommand::LightCommand(const LightCommand& other) : CommandLight(other)
{
    Register();
}

void LightCommand::Register()
{
    m_changed = true;
    m_slot = orvo_api::AllocateLightSlot();
    Table().live.push_back(this);
}

LightCommand::~LightCommand()
{
    SlotTable& table = Table();
    if (m_slot < table.flags.size())
        table.flags[m_slot] = 0;
    if (IDirect3DDevice9* const device = GetCurrentD3DDevice())
        device->LightEnable(m_slot, FALSE);
    // A disabled slot must not be disabled again by the next draw.
    Erase(table.enabled[0], m_slot);
    Erase(table.enabled[1], m_slot);
    table.freeSlots.push_back(m_slot);
    auto found = std::find(table.live.begin(), table.live.end(), this);
    if (found != table.live.end()) {
        *found = table.live.back();
        table.live.pop_back();
    }
}

D3DLIGHT9 LightCommand::Describe() const
{
    D3DLIGHT9 light{};
    orvo_api::ConvertLightType(m_type, light.Type);
    orvo_api::ConvertColor(m_diffuse, light.Diffuse);
    orvo_api::ConvertColor(m_specular, light.Specular);
    orvo_api::ConvertColor(m_ambient, light.Ambient);
    light.Position = ToVector(m_position);
    light.Direction = ToVector(m_direction);
    light.Range = m_range;
    light.Falloff = m_falloff;
    light.Attenuation0 = m_attenuation[0];
    light.Attenuation1 = m_attenuation[1];
    light.Attenuation2 = m_attenuation[2];
    light.Theta = m_innerCone;
    light.Phi = m_outerCone;
    return light;
}

void LightCommand::Execute(orvo_api::Device*)
{
    IDirect3DDevice9* const device = GetCurrentD3DDevice();
    SlotTable& table = Table();
    if (device == nullptr || m_slot >= table.flags.size())
        return;
    if (m_changed) {
        const D3DLIGHT9 light = Describe();
        device->SetLight(m_slot, &light);
        m_changed = false;
    }
    uint8_t& flags = table.flags[m_slot];
    // A light replayed twice for one draw is enabled and listed once.
    if (flags & table.currentMark)
        return;
    if (!(flags & table.previousMark))
        device->LightEnable(m_slot, TRUE);
    flags = static_cast<uint8_t>((flags | table.currentMark) & ~table.previousMark);
    table.EnabledUnder(table.currentMark).push_back(m_slot);
}

orvo::CommandImp* LightCommand::Clone(orvo::EnumCloneType) const
{
    return new LightCommand(*this);
}

} // namespace orvo_dx

namespace orvo_api {

using orvo_dx::Table;

void ResetLightSlots()
{
    orvo_dx::RecordLightReferenceDirection();
    CommandLight::SetReferenceDirection(orvo_dx::GetLightReferenceDirection());
    orvo_dx::SlotTable& table = Table();
    table.flags.clear();
    table.flags.reserve(100);
    for (std::vector<uint32_t>& list : table.enabled) {
        list.clear();
        list.reserve(8);
    }
    table.previousMark = 1;
    table.currentMark = 2;
    table.freeSlots.clear();
    table.freeSlots.reserve(20);
    table.live.reserve(100);
    // The lights alive now keep living on the new device: each takes a slot
    // of the new table, or its destruction would free a slot it no longer
    // holds.
    for (orvo_dx::LightCommand* light : table.live) {
        light->m_slot = AllocateLightSlot();
        light->m_changed = true;
    }
}

uint32_t AllocateLightSlot()
{
    orvo_dx::SlotTable& table = Table();
    if (!table.freeSlots.empty()) {
        const uint32_t slot = table.freeSlots.back();
        table.freeSlots.pop_back();
        table.flags[slot] = orvo_dx::kInUse;
        return slot;
    }
    table.flags.push_back(orvo_dx::kInUse);
    return static_cast<uint32_t>(table.flags.size() - 1);
}

void EndLightPass(Device*)
{
    orvo_dx::SlotTable& table = Table();
    IDirect3DDevice9* const device = orvo_dx::GetCurrentD3DDevice();
    for (const uint32_t slot : table.EnabledUnder(table.previousMark)) {
        uint8_t& flags = table.flags[slot];
        if (!(flags & table.currentMark) && device != nullptr)
            device->LightEnable(slot, FALSE);
        flags = static_cast<uint8_t>(flags & ~table.previousMark);
    }
    std::swap(table.previousMark, table.currentMark);
    table.EnabledUnder(table.currentMark).clear();
}

void RestoreLights(Device*)
{
    orvo_dx::SlotTable& table = Table();
    IDirect3DDevice9* const device = orvo_dx::GetCurrentD3DDevice();
    if (device == nullptr)
        return;
    for (orvo_dx::LightCommand* light : table.live) {
        const uint32_t slot = light->m_slot;
        const D3DLIGHT9 description = light->Describe();
        device->SetLight(slot, &description);
        light->m_changed = false;
        const uint8_t flags = table.flags[slot];
        if ((flags & orvo_dx::kInUse) && (flags & table.previousMark))
            device->LightEnable(slot, TRUE);
    }
}

CommandLight* CommandLight::Create(uint32_t lightType)
{
    return new orvo_dx::LightCommand(lightType);
}

// Every light of this back end is an orvo_dx::LightCommand, which overrides
// both.
void CommandLight::Execute(Device*) {}

orvo::CommandImp* CommandLight::Clone(orvo::EnumCloneType) const
{
    return new orvo_dx::LightCommand(static_cast<const orvo_dx::LightCommand&>(*this));
}

// Direct3D takes the cone angles and the falloff as they are.
void CommandLight::ConeChanged() {}

} // namespace orvo_api
