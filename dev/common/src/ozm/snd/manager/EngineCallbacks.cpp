/*
 * Answers the engine when it asks where the listener is and how a sound object should be heard.
 * The callbacks are plain functions that receive no manager, so the listener ones find theirs
 * through Manager::GetEngineOwner(), while RetObjectInfo turns the object handle back into an
 * Instance. Two constant tables gather the function pointers, and Manager::Init hands them to the
 * engine.
 */
#include "EngineCallbacks.h"

#include <ozm_snd/Instance.h>
#include <ozm_snd/Manager.h>

namespace snd {
namespace {

constexpr int32_t kCentrePan = 64;

void WriteVector(const oxa::Vector3& v, float* out)
{
    if (!out)
        return;
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// The getter is a template argument, so each use becomes a separate plain function whose address
// fits the engine's table.
template <void (Manager::*Get)(oxa::Vector3&) const>
void RetMicroVector(int32_t /*micro*/, float* out)
{
    // Stays zero when no manager owns the engine, as after DeInit.
    oxa::Vector3 v(0.0f, 0.0f, 0.0f);
    if (const Manager* manager = Manager::GetEngineOwner())
        (manager->*Get)(v);
    WriteVector(v, out);
}

void RetObjectZero(SND_tdhSoundObject, float* out) { WriteVector(oxa::Vector3(0.0f, 0.0f, 0.0f), out); }

// A sound object is an instance's address: the engine plays it at the
// instance's pitch, pan and volume. A null object reports the neutral ones.
void RetObjectInfo(SND_tdhSoundObject object, intptr_t, float* pitch, int32_t* pan, float* volume)
{
    const Instance* instance = reinterpret_cast<const Instance*>(object);
    if (pitch)
        *pitch = instance ? instance->GetPitch() : 1.0f;
    if (pan)
        *pan = instance ? instance->GetPanning() : kCentrePan;
    if (volume)
        *volume = instance ? instance->GetVolumeTotal() : 0.0f;
}

int32_t RetOne(SND_tdhSoundObject, intptr_t) { return 1; }
int32_t RetZero(SND_tdhSoundObject, intptr_t, intptr_t) { return 0; }
void Ignore(SND_tdhSoundObject, intptr_t) {}

const _SND_tdstAllRetSoundMicro g_MicroCallbacks = {
    &RetMicroVector<&Manager::GetMicroPosition>,
    &RetMicroVector<&Manager::GetMicroSpeed>,
    &RetMicroVector<&Manager::GetMicroNormal>,
    &RetMicroVector<&Manager::GetMicroTangeant>,
};

// Entries match the structure's fields by position, so their order must follow its declaration.
const _SND_tdstAllRetSoundObject g_ObjectCallbacks = {
    &RetObjectZero, &RetObjectZero, &RetObjectInfo, &RetOne, &RetZero, nullptr, &RetOne, &Ignore, &Ignore, &Ignore,
};

} // namespace

const _SND_tdstAllRetSoundMicro& GetMicroCallbacks() { return g_MicroCallbacks; }

const _SND_tdstAllRetSoundObject& GetObjectCallbacks() { return g_ObjectCallbacks; }

// Leaves the parameters alone: the engine's default roll-off applies.
int32_t RetRollOff(SND_tdhSoundObject, _SND_tdstRollOffParam*) { return 0; }

} // namespace snd
