/*
 * Looks up transform elements by id and builds an animation that links to the elements' current
 * pose. The map holds plain pointers and nothing here deletes an element.
 */
#include <volm/Animation.h>
#include <volm/Track.h>
#include <volm/TransformElement.h>
#include <volm/TransformInterface.h>

#include <memory>

namespace VOLM {

TransformElement* TransformInterface::GetElement(uint16_t id) const
{
    const auto it = m_Elements.find(id);
    return it == m_Elements.end() ? nullptr : it->second;
}

void TransformInterface::AddElement(TransformElement* element)
{
    // A second element with the same id replaces the first in the map.
    m_Elements[static_cast<uint16_t>(element->GetId())] = element;
}

const oxa::BasicString& TransformInterface::GetTEName(const_iterator it) { return it->second->GetName(); }

Animation* TransformInterface::CreateLinkedPose() const
{
    std::unique_ptr<Animation> pose(new Animation);
    if (!pose)
        return nullptr;
    for (const auto& [id, element] : m_Elements) {
        std::unique_ptr<Track> track(element->CreateLinkedPoseTrack());
        // The animation owns a track once AddTrack accepts it; otherwise the track is freed at the
        // end of this pass.
        if (track && pose->AddTrack(track.get()))
            track.release();
    }
    // Sorted once, after the last track is in.
    pose->SortTracks();
    return pose.release();
}

} // namespace VOLM
