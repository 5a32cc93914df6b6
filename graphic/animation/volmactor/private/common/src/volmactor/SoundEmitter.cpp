/*
 * Places a sound source by position alone and turns the events of its tracks into calls to the
 * sound manager, using the actor's sound table.
 */
#include <volmactor/Actor.h>
#include <volmactor/ActorModelRecords.h>
#include <volmactor/SoundEmitter.h>
#include <volmactor/SoundManager.h>

namespace VOLMActor {

SoundEmitter::SoundEmitter(const BaseEmitterModel& model, VOLM::TransformInterface& ti)
    : m_Position(model.BuildTECPosition(ti)), m_Events(model.GetTracks(), ti)
{
    Animate();
    SetFilteredName(model.GetName());
}

void SoundEmitter::Animate()
{
    SetLocalMatrix(oxa::Matrix33::Identity, m_Position->GetValue());
}

void SoundEmitter::SetLocked(bool locked)
{
    m_Position->SetAnimEnable(!locked);
}

void SoundEmitter::PlaySounds(Actor* actor, unsigned long index, SoundManager& manager) const
{
    const SoundTable* table = actor->GetSoundTable();
    if (!table)
        return;
    m_Events.ForEachEvent([&](VOLM::TEEvent& element, const VOLM::TEEvent::EventItem& event) {
        // The key's value is an index into the table. An index without an entry yields INVALID,
        // and PlaySound is still called, with the raw value alongside.
        const unsigned long value = event.key->Value;
        manager.PlaySound(actor, index, &element, table->GetSoundID(value), value);
    });
}

} // namespace VOLMActor
