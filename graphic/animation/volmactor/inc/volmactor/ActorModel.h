#pragma once

#include <volmactor/ActorModelRecords.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/RefCounted.h>

#include <cstdint>
#include <memory>

namespace oxa {
class Serializer;
}

namespace VOLMActor {

// The shareable description from which actors are built: bones with their
// rest pose and the names of the tracks that animate them, event, sound and
// state emitters, channels and graphic objects. It owns its records, is not
// copied, and is registered as a resource while it lives.
class ActorModel : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    template <class Record>
    using Records = oxa::Vector<std::unique_ptr<Record>>;

    ActorModel();
    ~ActorModel() override;
    ActorModel(const ActorModel&) = delete;
    ActorModel& operator=(const ActorModel&) = delete;

    const oxa::BasicString& GetName() const { return m_Name; }
    void SetName(const oxa::BasicString& name) { m_Name = name; }
    uint32_t GetVersion() const { return m_Version; }

    Records<BoneModel>& GetBoneModels() { return m_Bones; }
    const Records<BoneModel>& GetBoneModels() const { return m_Bones; }
    Records<EventEmitterModel>& GetEventEmitterModels() { return m_EventEmitters; }
    const Records<EventEmitterModel>& GetEventEmitterModels() const { return m_EventEmitters; }
    Records<BaseEmitterModel>& GetSoundEmitterModels() { return m_SoundEmitters; }
    const Records<BaseEmitterModel>& GetSoundEmitterModels() const { return m_SoundEmitters; }
    Records<BaseTrackContainerModel>& GetStateModels() { return m_States; }
    const Records<BaseTrackContainerModel>& GetStateModels() const { return m_States; }
    Records<ChannelModel>& GetChannelModels() { return m_Channels; }
    const Records<ChannelModel>& GetChannelModels() const { return m_Channels; }
    Records<GraphicObjectModel>& GetGraphicObjectModels() { return m_GraphicObjects; }
    const Records<GraphicObjectModel>& GetGraphicObjectModels() const { return m_GraphicObjects; }

    void Clear();

    // Reading follows the serializer's version, converting the older
    // layouts, and checks every reference between records; writing gives
    // the newest layout.
    void Serialize(oxa::Serializer& s);

    // Older streams name a channel's graphic object after the channel: each
    // channel refers to the first graphic object of its name, made when
    // there is none.
    void TranslateFromFormat5();

    // Throws oxa::Exception when a father index, bone reference or
    // graphic-object reference names no record, or fathers form a loop.
    void CheckReferences() const;

private:
    void Read(oxa::Serializer& s);
    void ReadInfoLayout(oxa::Serializer& s, uint32_t version);
    void Write(oxa::Serializer& s);

    oxa::BasicString m_Name;
    Records<BoneModel> m_Bones;
    Records<EventEmitterModel> m_EventEmitters;
    Records<BaseEmitterModel> m_SoundEmitters;
    Records<BaseTrackContainerModel> m_States;
    Records<ChannelModel> m_Channels;
    Records<GraphicObjectModel> m_GraphicObjects;
    uint32_t m_Version;
};

} // namespace VOLMActor
