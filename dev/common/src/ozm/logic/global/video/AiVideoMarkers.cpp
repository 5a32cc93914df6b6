/*
 * Puts configured markers on a video while the logic is active, and starts the command block tied
 * to a marker when the video reports it. Loading fills two lists that run in step, the first
 * activation makes the markers from them, and later activations put the same marker objects back.
 * Deactivation takes the markers off the video but keeps them; the destructor frees them.
 */
#include <ozm_ai_global/AiVideoMarkers.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoMarker.h>

#include <base/AllocationOperators.h>

#include <cstdio>
#include <cstring>

namespace ai {

Ai* AiVideoMarkers::Create() { return CreateLogic<AiVideoMarkers>(); }

AiVideoMarkers::~AiVideoMarkers()
{
    // Markers still on the video must come off before the loop below frees them, or the video
    // would keep pointers to freed memory.
    if (m_active)
        RemoveMarkers();
    for (tavik::VideoMarker* marker : m_markers)
        oxa::ClassAllocation::GeneralDelete(marker);
    m_markers.clear();
    m_commands.clear();
    m_descriptions.clear();
}

void AiVideoMarkers::OnLoadInitStruct(InitStruct& init)
{
    // A reload of the context must not configure the markers twice.
    if (m_loaded)
        return;
    m_loaded = true;
    init.ReadMember("m_video", m_video, ResPtr("?"));
    init.ReadMember("m_capacity", m_capacity, 0u);
    m_capacity = init.ClampCount(m_capacity);
    // The longest key, "command[4294967295]", takes 19 characters and a terminator, so no index
    // can be cut short.
    char key[40];
    for (uint32_t i = 0; i < m_capacity; ++i) {
        uint32_t frame = 0;
        oxa::BasicString name;
        bool enable = false;
        oxa::BasicString command;
        std::snprintf(key, sizeof key, "frame[%u]", i);
        init.ReadMember(key, frame, 0u);
        std::snprintf(key, sizeof key, "name[%u]", i);
        init.ReadMember(key, name, oxa::BasicString("?"));
        std::snprintf(key, sizeof key, "enable[%u]", i);
        init.ReadMember(key, enable, false);
        std::snprintf(key, sizeof key, "command[%u]", i);
        init.ReadMember(key, command, oxa::BasicString("?"));
        // One entry goes to each list per index, and OnActivate pairs them by that index.
        m_descriptions.emplace_back(frame, name, enable);
        m_commands.push_back(command);
    }
}

void AiVideoMarkers::OnActivate()
{
    if (m_active)
        return;
    // If no marker could be made last time, the list is still empty and the next activation tries
    // to make them again.
    if (!m_markers.empty()) {
        for (tavik::VideoMarker* marker : m_markers)
            VideoAddMarker(m_video, marker);
    } else {
        for (size_t i = 0; i < m_descriptions.size(); ++i) {
            const VideoMarkerDesc& desc = m_descriptions[i];
            ResPtr command(m_commands[i]);
            // The command block travels with the marker as its user data. Without an existing
            // block it is null, and OnMarker passes such a marker over.
            void* const block = command.Exist() ? command.GetPtr() : nullptr;
            if (tavik::VideoMarker* marker = VideoAddMarker(m_video, desc.Frame(), desc.Name(), desc.Enable(), block))
                m_markers.push_back(marker);
        }
    }
    Connect(VideoGetSignalMarker(m_video), this, &AiVideoMarkers::OnMarker);
    m_active = true;
}

void AiVideoMarkers::OnDesactivate()
{
    if (!m_active)
        return;
    RemoveMarkers();
    DisableConnection(VideoGetSignalMarker(m_video), this, &AiVideoMarkers::OnMarker);
    m_active = false;
}

void AiVideoMarkers::RemoveMarkers()
{
    // The video may have gone with its context before this object.
    if (!m_video.Exist())
        return;
    for (tavik::VideoMarker* marker : m_markers)
        VideoRemoveMarker(m_video, marker);
}

void AiVideoMarkers::OnMarker(tavik::Resource*, tavik::VideoMarker* marker)
{
    if (!marker || !marker->m_UserData)
        return;
    // Whole names: a marker whose name only begins like one of ours is not ours.
    for (const VideoMarkerDesc& desc : m_descriptions) {
        // The name only decides whether the marker is ours; the block comes from the marker
        // itself, so two descriptions of the same name still start their own blocks. The user data
        // is cast only after the match, since another owner's marker may carry something else
        // there.
        if (std::strcmp(desc.Name(), marker->m_Name) == 0) {
            ResPtr block(static_cast<tavik::Resource*>(marker->m_UserData));
            CommandBlockStart(block);
            return;
        }
    }
}

} // namespace ai
