/*
 * Keeps a model registered with the resource manager for as long as it exists, empties its record
 * collections, and gives models from old layouts the graphic object records their channels imply.
 */
#include <volmactor/ActorModel.h>

#include <volm/Globals.h>

#include <base/ResourceManager.h>

namespace VOLMActor {

ActorModel::ActorModel() : m_Version(VOLM::Globals::ANIMATION_FILE_VERSION)
{
    oxa::ResourceManager::Insert(this);
}

ActorModel::~ActorModel()
{
    oxa::ResourceManager::Remove(this);
}

void ActorModel::Clear()
{
    m_Bones.clear();
    m_Channels.clear();
    m_EventEmitters.clear();
    m_SoundEmitters.clear();
    m_States.clear();
    m_GraphicObjects.clear();
}

void ActorModel::TranslateFromFormat5()
{
    for (const auto& channel : m_Channels) {
        size_t index = 0;
        // The search also sees records added by earlier turns of this loop, so two channels of the
        // same name share one graphic object.
        while (index < m_GraphicObjects.size() && m_GraphicObjects[index]->GetName() != channel->GetName())
            ++index;
        if (index == m_GraphicObjects.size()) {
            auto graphic = std::make_unique<GraphicObjectModel>();
            graphic->SetName(channel->GetName());
            m_GraphicObjects.push_back(std::move(graphic));
        }
        channel->AddGraphicObject(static_cast<unsigned short>(index));
    }
}

} // namespace VOLMActor
