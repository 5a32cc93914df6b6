/*
 * Owns one 16-bit element per track of its model, each starting at 0.
 */
#include <volmactor/ActorGlobals.h>
#include <volmactor/ActorModelRecords.h>
#include <volmactor/StateEmitter.h>

#include <volm/TransformInterface.h>

namespace VOLMActor {

StateEmitter::StateEmitter(const BaseTrackContainerModel& model, VOLM::TransformInterface& ti)
{
    m_Tracks.reserve(model.GetTracks().size());
    for (const oxa::BasicString& track : model.GetTracks()) {
        m_Tracks.push_back(std::make_unique<VOLM::TENormal_U16>(ti.GetMaxNumberOfLayers(), uint16_t{0}, track));
        // The interface gets a raw pointer while m_Tracks keeps ownership, so the element must
        // stay alive as long as it is registered.
        ti.AddElement(m_Tracks.back().get());
    }
    ActorGlobals::FilterName(model.GetName(), m_Name);
}

} // namespace VOLMActor
