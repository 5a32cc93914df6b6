/*
 * Reads and writes an actor model through a serializer. Writing uses one layout, the newest;
 * reading also accepts the older ones, choosing by the stream's version, and turns their info
 * structures into the same records. Many helpers serve both directions: they copy a field out of
 * the record, pass it through the serializer and set it back, so field order in the code is field
 * order in the stream. Lists are stored as a count and then the entries, and reading appends them.
 * After the last collection the references between records are checked, and a bad one raises an
 * exception.
 */
#include "StreamFields.h"

#include <volmactor/ActorInfo.h>
#include <volmactor/ActorModel.h>

#include <volm/TrackValue.h>

#include <base/Exception.h>
#include <base/Serializer.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace VOLMActor {

namespace {

using VOLM::TrackValue::SerializeField;

uint32_t ReadModelCount(oxa::Serializer& s, const char* label)
{
    return VOLMActor::ReadCount(s, label, "actor model");
}

void WriteCount(oxa::Serializer& s, const char* label, size_t size)
{
    uint32_t count = static_cast<uint32_t>(size);
    SerializeField(s, label, count);
}

[[noreturn]] void UnknownType(const char* block)
{
    throw oxa::Exception((std::string("The actor model has an unknown \"Type\" in \"") + block + "\".").c_str());
}

// The value goes through an int16_t, so the stored width is 16 bits whatever short is, and it
// starts from the current value, which therefore survives if the reader finds no field.
void SerializeShort(oxa::Serializer& s, const char* label, short& value)
{
    int16_t stored = value;
    s.Identify(label);
    s.Serialize(stored);
    value = stored;
}

// A block whose "Type" the writer puts inside it and the reader takes
// before it: the same bytes in binary streams. A text or XML reader that
// finds no "Type" ahead of the block leaves the value as it was; the reader
// then takes it inside, so that what this writer wrote reads back too.
template <class Read, class Write>
void SerializeTypedBlock(oxa::Serializer& s, const char* block, Read read, Write write)
{
    if (s.IsReading()) {
        constexpr uint32_t kNotFound = 0xFFFFFFFEu;
        // Preset to a marker, so that a reader that left the value alone can be told from one that
        // read a type.
        uint32_t type = kNotFound;
        SerializeField(s, "Type", type);
        s.Identify(block);
        s.Begin();
        if (type == kNotFound)
            SerializeField(s, "Type", type);
        read(type);
        s.End();
        return;
    }
    s.Identify(block);
    s.Begin();
    write();
    s.End();
}

// Fills the given model from the stream and passes ownership on, so that the reading can sit
// inside a constructor call: the wrapper is made only after the inner model has been read.
template <class Model>
std::unique_ptr<Model> ReadModel(oxa::Serializer& s, std::unique_ptr<Model> model)
{
    model->Serialize(s);
    return model;
}

// The type picks the class to create: animated and constant positions share the Vec3 wrapper
// around an inner model, while the local XYZ form is a position model itself. The record gets the
// new model only once it is fully read, so a throw leaves the record's model as it was. When
// writing, the const_cast is needed because one non-const Serialize serves both directions.
void SerializePosition(oxa::Serializer& s, BaseHierarchyModel& record)
{
    SerializeTypedBlock(
        s, "Position",
        [&](uint32_t type) {
            std::unique_ptr<TEModelCPosition> position;
            switch (type) {
            case TEMODEL_ANIMATED:
                position = std::make_unique<TEModelCPosition_Vec3>(ReadModel(s, std::make_unique<TEModel_AnimPos>()));
                break;
            case TEMODEL_CONSTANT:
                position = std::make_unique<TEModelCPosition_Vec3>(ReadModel(s, std::make_unique<TEModel_ConstPos>()));
                break;
            case TEMODEL_LOCAL_XYZ:
                position = ReadModel(s, std::make_unique<TEModelCPosition_LocalXYZ>(ToBeRead()));
                break;
            default:
                UnknownType("Position");
            }
            record.SetPositionModel(std::move(position));
        },
        [&] { const_cast<TEModelCPosition&>(record.GetPositionModel()).Serialize(s); });
}

// Works like SerializePosition, with two more types: the Euler forms wrap their inner model in
// TEModelCRotation_Euler instead of the quaternion wrapper.
void SerializeRotation(oxa::Serializer& s, BaseRotationModel& record)
{
    SerializeTypedBlock(
        s, "Rotation",
        [&](uint32_t type) {
            std::unique_ptr<TEModelCRotation> rotation;
            switch (type) {
            case TEMODEL_ANIMATED:
                rotation = std::make_unique<TEModelCRotation_Quaternion>(ReadModel(s, std::make_unique<TEModel_AnimRot>()));
                break;
            case TEMODEL_CONSTANT:
                rotation =
                    std::make_unique<TEModelCRotation_Quaternion>(ReadModel(s, std::make_unique<TEModel_ConstRot>()));
                break;
            case TEMODEL_LOCAL_XYZ:
                rotation = ReadModel(s, std::make_unique<TEModelCRotation_EulerLocalXYZ>(ToBeRead()));
                break;
            case TEMODEL_ANIMATED_EULER:
                rotation = std::make_unique<TEModelCRotation_Euler>(ReadModel(s, std::make_unique<TEModel_AnimRotEuler>()));
                break;
            case TEMODEL_CONSTANT_EULER:
                rotation =
                    std::make_unique<TEModelCRotation_Euler>(ReadModel(s, std::make_unique<TEModel_ConstRotEuler>()));
                break;
            default:
                UnknownType("Rotation");
            }
            record.SetRotationModel(std::move(rotation));
        },
        [&] { const_cast<TEModelCRotation&>(record.GetRotationModel()).Serialize(s); });
}

// Only animated and constant scales are accepted, so a local XYZ type raises the unknown type
// exception. SetScaleModel also refreshes the record's copied value and orientation.
void SerializeScale(oxa::Serializer& s, BoneModel& record)
{
    SerializeTypedBlock(
        s, "Scale",
        [&](uint32_t type) {
            if (type == TEMODEL_ANIMATED)
                record.SetScaleModel(ReadModel(s, std::make_unique<TEModel_AnimScl>()));
            else if (type == TEMODEL_CONSTANT)
                record.SetScaleModel(ReadModel(s, std::make_unique<TEModel_ConstScl>()));
            else
                UnknownType("Scale");
        },
        [&] { const_cast<TEModel_Scl&>(record.GetScaleModel()).Serialize(s); });
}

oxa::BasicString ReadName(oxa::Serializer& s, const char* label)
{
    oxa::BasicString name;
    SerializeName(s, label, name);
    return name;
}

void SerializeRecordName(oxa::Serializer& s, BaseNameModel& record)
{
    oxa::BasicString name = record.GetName();
    SerializeName(s, "Name", name);
    record.SetName(name);
}

void SerializeHierarchy(oxa::Serializer& s, BaseHierarchyModel& record)
{
    SerializeRecordName(s, record);
    short father = record.GetFatherIndex();
    SerializeShort(s, "FatherIndex", father);
    record.SetFatherIndex(father);
    SerializePosition(s, record);
}

// Reading appends through add, since records take tracks one at a time, and does not look at
// tracks; the reference may therefore belong to the very list that add is growing.
void SerializeTracks(oxa::Serializer& s, const oxa::Vector<oxa::BasicString>& tracks,
                     const std::function<void(const oxa::BasicString&)>& add)
{
    if (s.IsReading()) {
        const uint32_t count = ReadModelCount(s, "NbTracks");
        for (uint32_t i = 0; i < count; ++i)
            add(ReadName(s, "TrackName"));
        return;
    }
    WriteCount(s, "NbTracks", tracks.size());
    for (oxa::BasicString track : tracks)
        SerializeName(s, "TrackName", track);
}

void SerializeEmitter(oxa::Serializer& s, BaseEmitterModel& record)
{
    SerializeHierarchy(s, record);
    oxa::Box box = record.GetBox();
    SerializeField(s, "Box_pmin", box.Min());
    SerializeField(s, "Box_pmax", box.Max());
    record.SetBox(box);
    SerializeTracks(s, record.GetTracks(), [&](const oxa::BasicString& track) { record.AddTrack(track); });
}

void SerializeBone(oxa::Serializer& s, BoneModel& record)
{
    SerializeHierarchy(s, record);
    SerializeRotation(s, record);
    SerializeScale(s, record);
}

void SerializeEventEmitter(oxa::Serializer& s, EventEmitterModel& record)
{
    SerializeEmitter(s, record);
    SerializeRotation(s, record);
}

void SerializeState(oxa::Serializer& s, BaseTrackContainerModel& record)
{
    SerializeRecordName(s, record);
    SerializeTracks(s, record.GetTracks(), [&](const oxa::BasicString& track) { record.AddTrack(track); });
}

// Same scheme as SerializeTracks, with 16-bit indices that are each labelled "ID". They are not
// checked here; CheckReferences does that once all collections are in.
void SerializeIndices(oxa::Serializer& s, const char* countLabel, const oxa::Vector<unsigned short>& indices,
                      const std::function<void(unsigned short)>& add)
{
    if (s.IsReading()) {
        const uint32_t count = ReadModelCount(s, countLabel);
        for (uint32_t i = 0; i < count; ++i) {
            uint16_t index = 0;
            SerializeField(s, "ID", index);
            add(index);
        }
        return;
    }
    WriteCount(s, countLabel, indices.size());
    for (uint16_t index : indices)
        SerializeField(s, "ID", index);
}

void SerializeChannel(oxa::Serializer& s, ChannelModel& record)
{
    SerializeRecordName(s, record);
    // The flags precede the lists in the stream, yet adding entries can raise two of them. They
    // wait in locals until the lists are in: with a stored Deformable of false and two bones, the
    // second AddBone sets it to true and the final setter brings false back.
    bool deformable = record.IsDeformable();
    bool multiple = record.HasMultipleMeshes();
    bool visibility = record.IsVisibilityAnimated();
    SerializeField(s, "Deformable", deformable);
    SerializeField(s, "MultipleMesh", multiple);
    SerializeField(s, "VisibilityAnimated", visibility);
    SerializeIndices(s, "NbBones", record.GetBones(), [&](unsigned short i) { record.AddBone(i); });
    SerializeIndices(s, "NbGO", record.GetGraphicObjects(), [&](unsigned short i) { record.AddGraphicObject(i); });
    // The stored flags win over what adding the references implied.
    record.SetDeformable(deformable);
    record.SetMultipleMeshes(multiple);
    record.SetVisibilityAnimated(visibility);
}

// One collection of the newest layout: a count, then a block per record.
template <class Record, class SerializeRecord>
void SerializeCollection(oxa::Serializer& s, const char* countLabel, const char* block,
                         ActorModel::Records<Record>& records, SerializeRecord serialize)
{
    if (s.IsReading()) {
        const uint32_t count = ReadModelCount(s, countLabel);
        for (uint32_t i = 0; i < count; ++i) {
            // A record that fails to read is dropped, so it need not start
            // with the models its reading replaces.
            std::unique_ptr<Record> record;
            if constexpr (std::is_constructible_v<Record, ToBeRead>)
                record = std::make_unique<Record>(ToBeRead());
            else
                record = std::make_unique<Record>();
            s.Identify(block);
            s.Begin();
            serialize(s, *record);
            s.End();
            // Records read before a failing one stay in the list, so after an exception the model
            // may be partly filled.
            records.push_back(std::move(record));
        }
        return;
    }
    WriteCount(s, countLabel, records.size());
    for (auto& record : records) {
        s.Identify(block);
        s.Begin();
        serialize(s, *record);
        s.End();
    }
}

// ---- the older info layouts (read only) ----------------------------------------

BoneInfo ReadBoneInfo(oxa::Serializer& s, uint32_t v)
{
    BoneInfo info;
    info.name = ReadName(s, "Name");
    info.positionName = ReadName(s, "PositionName");
    info.rotationName = ReadName(s, "RotationName");
    // Streams of version 7 carry scale tracks and UseScale; for older ones these members keep the
    // defaults BoneInfo gives them.
    if (v >= 7) {
        info.scaleValueName = ReadName(s, "ScaleValueName");
        info.scaleOrientationName = ReadName(s, "ScaleOrientationValueName");
        SerializeField(s, "UseScale", info.useScale);
    }
    SerializeShort(s, "FatherIndex", info.fatherIndex);
    SerializeField(s, "DefaultPosition", info.defaultPosition);
    SerializeField(s, "DefaultRotation", info.defaultRotation);
    if (v <= 6) {
        SerializeField(s, "ScaleValue", info.scaleValue);
        SerializeField(s, "ScaleOrientation", info.scaleOrientation);
        // Up to version 6 the scale is stored apart from its determinant, which is folded in here:
        // a scale of (1, 2, 1) with determinant -1 becomes (-1, -2, -1). A determinant the reader
        // does not find leaves the scale alone.
        float determinant = 1.0f;
        SerializeField(s, "MatrixDeterminant", determinant);
        info.scaleValue = info.scaleValue * determinant;
    } else {
        SerializeField(s, "DefaultScaleValue", info.scaleValue);
        SerializeField(s, "DefaultScaleOrientation", info.scaleOrientation);
    }
    return info;
}

void ReadNames(oxa::Serializer& s, const char* countLabel, const char* label, oxa::Vector<oxa::BasicString>& out)
{
    const uint32_t count = ReadModelCount(s, countLabel);
    for (uint32_t i = 0; i < count; ++i)
        out.push_back(ReadName(s, label));
}

EventEmitterInfo ReadEventEmitterInfo(oxa::Serializer& s, uint32_t v)
{
    EventEmitterInfo info;
    info.name = ReadName(s, "Name");
    info.positionName = ReadName(s, "PositionName");
    info.rotationName = ReadName(s, "RotationName");
    SerializeShort(s, "FatherIndex", info.fatherIndex);
    SerializeField(s, "DefaultPosition", info.defaultPosition);
    SerializeField(s, "DefaultRotation", info.defaultRotation);
    // Before version 4 there is no box in the stream, and the info keeps its default bounds.
    if (v >= 4) {
        SerializeField(s, "Box_pmin", info.boxMin);
        SerializeField(s, "Box_pmax", info.boxMax);
    }
    ReadNames(s, "NbEventTracks", "EventTrackName", info.tracks);
    return info;
}

SoundEmitterInfo ReadSoundEmitterInfo(oxa::Serializer& s, uint32_t v)
{
    SoundEmitterInfo info;
    info.name = ReadName(s, "Name");
    info.positionName = ReadName(s, "PositionName");
    SerializeShort(s, "FatherIndex", info.fatherIndex);
    SerializeField(s, "DefaultPosition", info.defaultPosition);
    if (v >= 4) {
        SerializeField(s, "Box_pmin", info.boxMin);
        SerializeField(s, "Box_pmax", info.boxMax);
    }
    ReadNames(s, "NbSoundTracks", "SoundTrackName", info.tracks);
    return info;
}

ChannelInfo ReadChannelInfo(oxa::Serializer& s, uint32_t v)
{
    ChannelInfo info;
    // Up to version 5 a channel is stored under the name of its geometric object and lists no
    // graphic objects; TranslateFromFormat5 later uses that name to find or create the record.
    info.name = ReadName(s, v <= 5 ? "GeometricObjectName" : "Name");
    auto readIds = [&](const char* countLabel, oxa::Vector<unsigned short>& out) {
        SerializeIndices(s, countLabel, out, [&](unsigned short index) { out.push_back(index); });
    };
    if (v >= 6)
        readIds("NbGraphicObjects", info.graphicObjects);
    readIds("NbBones", info.bones);
    // Version 4 and older have no flag, so it follows from the bones: one gives false, two give
    // true. From version 5 this is just the starting value that the stored flag replaces.
    info.deformable = info.bones.size() > 1;
    if (v >= 5)
        SerializeField(s, "Deformable", info.deformable);
    return info;
}

GraphicObjectInfo ReadGraphicObjectInfo(oxa::Serializer& s, uint32_t)
{
    GraphicObjectInfo info;
    info.name = ReadName(s, "Name");
    return info;
}

// An info collection: a count, then a block per record, each converted at
// once.
template <class Record, class ReadInfo>
void ReadInfos(oxa::Serializer& s, uint32_t v, const char* countLabel, const char* block,
               ActorModel::Records<Record>& records, ReadInfo read)
{
    const uint32_t count = ReadModelCount(s, countLabel);
    for (uint32_t i = 0; i < count; ++i) {
        s.Identify(block);
        s.Begin();
        auto info = read(s, v);
        s.End();
        records.push_back(info.BuildModel());
    }
}

} // namespace

void ActorModel::Serialize(oxa::Serializer& s)
{
    if (s.IsReading())
        Read(s);
    else
        Write(s);
}

// m_Version plays no part: a model read from version 3 is written with the newest collections as
// well. The order must match the newest branch of Read, as a binary stream is read by position.
void ActorModel::Write(oxa::Serializer& s)
{
    SerializeCollection(s, "NbBones", "BoneModel", m_Bones, SerializeBone);
    SerializeCollection(s, "NbEventEmitters", "EventEmitterModel", m_EventEmitters, SerializeEventEmitter);
    SerializeCollection(s, "NbSoundEmitters", "SoundEmitterModel", m_SoundEmitters, SerializeEmitter);
    SerializeCollection(s, "NbStateModels", "StateModel", m_States, SerializeState);
    SerializeCollection(s, "NbChannels", "ChannelModel", m_Channels, SerializeChannel);
    SerializeCollection(s, "NbGraphObjs", "GraphObjModel", m_GraphicObjects, SerializeRecordName);
}

// Versions up to 7 use the info layout, 8 and 9 the newest one without state models, and 10 and
// above all six collections. Nothing is cleared first, so the model should start empty: stored
// indices count from the stream's first record.
void ActorModel::Read(oxa::Serializer& s)
{
    m_Version = s.GetVersion();
    if (m_Version <= 7) {
        ReadInfoLayout(s, m_Version);
    } else {
        SerializeCollection(s, "NbBones", "BoneModel", m_Bones, SerializeBone);
        SerializeCollection(s, "NbEventEmitters", "EventEmitterModel", m_EventEmitters, SerializeEventEmitter);
        SerializeCollection(s, "NbSoundEmitters", "SoundEmitterModel", m_SoundEmitters, SerializeEmitter);
        if (m_Version >= 10)
            SerializeCollection(s, "NbStateModels", "StateModel", m_States, SerializeState);
        SerializeCollection(s, "NbChannels", "ChannelModel", m_Channels, SerializeChannel);
        SerializeCollection(s, "NbGraphObjs", "GraphObjModel", m_GraphicObjects, SerializeRecordName);
    }
    // Must come before the check, because it adds the graphic objects and the channel references
    // that the check looks at.
    if (m_Version < 6)
        TranslateFromFormat5();
    CheckReferences();
}

void ActorModel::ReadInfoLayout(oxa::Serializer& s, uint32_t v)
{
    // Even unused names have to be read, to bring the stream to the bone count.
    if (v <= 5) {
        // The model's own name and its geometry file's: neither is kept.
        ReadName(s, "Name");
        ReadName(s, "GeometricFileName");
    }
    ReadInfos(s, v, "NbBoneInfo", "BoneInfo", m_Bones, ReadBoneInfo);
    // Event emitters are stored from version 3 on and graphic objects from version 6; for older
    // streams those lists stay as they were.
    if (v >= 3)
        ReadInfos(s, v, "NbEventEmitterInfo", "EventEmitterInfo", m_EventEmitters, ReadEventEmitterInfo);
    ReadInfos(s, v, "NbSoundEmitterInfo", "SoundEmitterInfo", m_SoundEmitters, ReadSoundEmitterInfo);
    ReadInfos(s, v, "NbChannelInfo", "ChannelInfo", m_Channels, ReadChannelInfo);
    if (v >= 6)
        ReadInfos(s, v, "NbGraphicObjectInfo", "GraphicObjectInfo", m_GraphicObjects, ReadGraphicObjectInfo);
}

// Throws for the first reference found that names no record. CreateActorInstanceImpl depends on
// this, since it indexes its bone array with father indices it does not test.
void ActorModel::CheckReferences() const
{
    const size_t boneCount = m_Bones.size();
    auto fail = [](const char* record, size_t index) {
        throw oxa::Exception(
            (std::string("The actor model's ") + record + " " + std::to_string(index) + " refers to no record.")
                .c_str());
    };
    auto checkFather = [&](short father, const char* record, size_t index) {
        // -1 means no father bone. Other negative values fail too: -2 is refused before the cast
        // could turn it into a huge index.
        if (father != -1 && (father < 0 || static_cast<size_t>(father) >= boneCount))
            fail(record, index);
    };
    // Every father first: the walks below go through other bones' fathers.
    for (size_t i = 0; i < boneCount; ++i)
        checkFather(m_Bones[i]->GetFatherIndex(), "bone", i);
    // Walking up from a bone reaches the actor unless the fathers loop. Each
    // walk stops at a bone an earlier walk already led to the actor, so the
    // check is linear in the bones however deep the chains; a walk that comes
    // back to a bone of its own path has found a loop, and the first bone in
    // order whose walk does is the one named, as walking each bone to its
    // end would find.
    enum class Walk : unsigned char { Unknown, OnPath, ReachesActor };
    // With fathers {-1, 0, 1}, the walk from bone 1 marks it, meets bone 0, already known to reach
    // the actor, and stops; the walk from bone 2 then stops at bone 1.
    std::vector<Walk> walks(boneCount, Walk::Unknown);
    for (size_t i = 0; i < boneCount; ++i) {
        size_t bone = i;
        while (walks[bone] == Walk::Unknown) {
            walks[bone] = Walk::OnPath;
            const short father = m_Bones[bone]->GetFatherIndex();
            if (father == -1)
                break;
            bone = static_cast<size_t>(father);
        }
        // The loop above can end on a marked bone in two ways: a bone with father -1 was just
        // marked, which is a valid end, or the walk returned to its own path. With fathers {1, 2,
        // 1}, bone 0 leads through 1 and 2 back to 1, and bone 0 is named.
        if (walks[bone] == Walk::OnPath && m_Bones[bone]->GetFatherIndex() != -1)
            throw oxa::Exception(("The actor model's bone " + std::to_string(i) + " is its own ancestor.").c_str());
        // Goes over the same path again and settles its bones, ending at one already settled or at
        // the bone without a father.
        for (bone = i; walks[bone] == Walk::OnPath;) {
            walks[bone] = Walk::ReachesActor;
            const short father = m_Bones[bone]->GetFatherIndex();
            if (father == -1)
                break;
            bone = static_cast<size_t>(father);
        }
    }
    for (size_t i = 0; i < m_EventEmitters.size(); ++i)
        checkFather(m_EventEmitters[i]->GetFatherIndex(), "event emitter", i);
    for (size_t i = 0; i < m_SoundEmitters.size(); ++i)
        checkFather(m_SoundEmitters[i]->GetFatherIndex(), "sound emitter", i);
    for (size_t i = 0; i < m_Channels.size(); ++i) {
        for (unsigned short bone : m_Channels[i]->GetBones())
            if (bone >= boneCount)
                fail("channel", i);
        // A graphic object index may be INVALID_INDEX and name no record, whereas a bone index has
        // no such exception.
        for (unsigned short graphic : m_Channels[i]->GetGraphicObjects())
            if (graphic != ChannelModel::INVALID_INDEX && graphic >= m_GraphicObjects.size())
                fail("channel", i);
    }
}

} // namespace VOLMActor
