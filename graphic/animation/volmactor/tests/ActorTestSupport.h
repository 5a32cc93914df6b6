#pragma once

// Small actor models built in memory, and matrix checks.

#include <volmactor/ActorModel.h>
#include <volmactor/ActorModelRecords.h>

#include <base/Matrix44.h>
#include <base/Quaternion.h>
#include <base/Vector3.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace volmactortest {

inline oxa::Matrix44 Translation(float x, float y, float z)
{
    oxa::Matrix44 m;
    return m.SetTranslation(oxa::Vector3(x, y, z));
}

inline void ExpectMatrixNear(const oxa::Matrix44& actual, const oxa::Matrix44& expected, float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

inline oxa::BasicString S(const std::string& text)
{
    return oxa::BasicString(text.c_str());
}

// A bone at `position` under `father`, its position animated by the track
// `positionTrack` unless that is empty.
inline VOLMActor::BoneModel& AddBone(VOLMActor::ActorModel& model, const std::string& name, short father,
                                     const oxa::Vector3& position = oxa::Vector3(0.0f, 0.0f, 0.0f),
                                     const std::string& positionTrack = "")
{
    auto bone = std::make_unique<VOLMActor::BoneModel>();
    bone->SetName(S(name));
    bone->SetFatherIndex(father);
    if (positionTrack.empty())
        bone->SetConstPosition(position);
    else
        bone->SetAnimPosition(position, S(positionTrack));
    model.GetBoneModels().push_back(std::move(bone));
    return *model.GetBoneModels().back();
}

// An emitter of `tracks` at `position` under `father`, added to `records`.
template <class Model>
Model& AddEmitter(VOLMActor::ActorModel::Records<Model>& records, const std::string& name, short father,
                  std::initializer_list<const char*> tracks, const oxa::Vector3& position)
{
    auto emitter = std::make_unique<Model>();
    emitter->SetName(S(name));
    emitter->SetFatherIndex(father);
    emitter->SetConstPosition(position);
    for (const char* track : tracks)
        emitter->AddTrack(track);
    records.push_back(std::move(emitter));
    return *records.back();
}

inline VOLMActor::EventEmitterModel& AddEventEmitter(VOLMActor::ActorModel& model, const std::string& name,
                                                     short father, std::initializer_list<const char*> tracks,
                                                     const oxa::Vector3& position = oxa::Vector3(0.0f, 0.0f, 0.0f))
{
    return AddEmitter(model.GetEventEmitterModels(), name, father, tracks, position);
}

inline VOLMActor::BaseEmitterModel& AddSoundEmitter(VOLMActor::ActorModel& model, const std::string& name,
                                                    short father, std::initializer_list<const char*> tracks,
                                                    const oxa::Vector3& position = oxa::Vector3(0.0f, 0.0f, 0.0f))
{
    return AddEmitter(model.GetSoundEmitterModels(), name, father, tracks, position);
}

inline VOLMActor::BaseTrackContainerModel& AddState(VOLMActor::ActorModel& model, const std::string& name,
                                                    std::initializer_list<const char*> tracks)
{
    auto state = std::make_unique<VOLMActor::BaseTrackContainerModel>();
    state->SetName(S(name));
    for (const char* track : tracks)
        state->AddTrack(track);
    model.GetStateModels().push_back(std::move(state));
    return *model.GetStateModels().back();
}

inline VOLMActor::GraphicObjectModel& AddGraphicObject(VOLMActor::ActorModel& model, const std::string& name,
                                                       VOLMActor::GeometricObject* geometric = nullptr)
{
    auto graphic = std::make_unique<VOLMActor::GraphicObjectModel>();
    graphic->SetName(S(name));
    graphic->SetGeometric(geometric);
    model.GetGraphicObjectModels().push_back(std::move(graphic));
    return *model.GetGraphicObjectModels().back();
}

// A channel over bones and graphic objects (0xFFFF for none); two bones
// or more make it skinned.
inline VOLMActor::ChannelModel& AddChannel(VOLMActor::ActorModel& model, const std::string& name,
                                           std::initializer_list<unsigned short> bones,
                                           std::initializer_list<unsigned short> graphicObjects,
                                           bool visibilityAnimated = false)
{
    auto channel = std::make_unique<VOLMActor::ChannelModel>();
    channel->SetName(S(name));
    for (unsigned short bone : bones)
        channel->AddBone(bone);
    for (unsigned short graphic : graphicObjects)
        channel->AddGraphicObject(graphic);
    channel->SetVisibilityAnimated(visibilityAnimated);
    model.GetChannelModels().push_back(std::move(channel));
    return *model.GetChannelModels().back();
}

// A small figure: a root bone walked by "root p", an arm and a hand above
// it; a hand effect on the hand and a ground effect on the actor; a voice
// on the arm; a door state; a skinned body over the three bones and a
// rigid arm channel choosing between two meshes, visibility animated.
inline void MakeFigure(VOLMActor::ActorModel& model, VOLMActor::GeometricObject* bodyGeometry = nullptr)
{
    model.SetName("Figure.mac");
    AddBone(model, "Body_Root", -1, oxa::Vector3(0, 0, 0), "root p");
    AddBone(model, "Body_Arm", 0, oxa::Vector3(0, 1, 0));
    AddBone(model, "Body_Hand", 1, oxa::Vector3(0, 1, 0));
    AddEventEmitter(model, "Fx_Hand", 2, {"hand fx"});
    AddEventEmitter(model, "Fx_Ground", -1, {"ground a", "ground b"}, oxa::Vector3(3, 0, 0));
    AddSoundEmitter(model, "Snd_Mouth", 1, {"voice"}, oxa::Vector3(0, 0, 1));
    AddState(model, "State_Door", {"door open", "door lock", "door open"});
    AddGraphicObject(model, "Mesh_Body", bodyGeometry);
    AddGraphicObject(model, "Mesh_Arm");
    AddChannel(model, "Ch_Body", {0, 1, 2}, {0});
    AddChannel(model, "Ch_Arm", {1}, {1, 0}, true);
}

} // namespace volmactortest
