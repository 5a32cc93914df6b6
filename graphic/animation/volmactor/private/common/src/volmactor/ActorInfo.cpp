/*
 * Turns the info structures of the older file layouts into the model records the library works
 * with. Each BuildModel allocates a fresh record, copies the info's fields into it through setters
 * and gives the caller ownership; the info stays unchanged. Event and sound emitters share one
 * helper for their common part.
 */
#include <volmactor/ActorInfo.h>

namespace VOLMActor {

namespace {

// What the event and sound emitter infos share: name, father, animated
// position, box and tracks.
template <class Info>
void FillEmitter(BaseEmitterModel& model, const Info& info)
{
    // Info is matched by member names alone, so renaming a field in one emitter info has to be
    // done in the other too.
    model.SetName(info.name);
    model.SetFatherIndex(info.fatherIndex);
    model.SetAnimPosition(info.defaultPosition, info.positionName);
    model.SetBox(oxa::Box(info.boxMin, info.boxMax));
    for (const oxa::BasicString& track : info.tracks)
        model.AddTrack(track);
}

} // namespace

std::unique_ptr<BoneModel> BoneInfo::BuildModel() const
{
    auto model = std::make_unique<BoneModel>();
    model->SetName(name);
    model->SetFatherIndex(fatherIndex);
    model->SetAnimPosition(defaultPosition, positionName);
    model->SetAnimRotation(defaultRotation, rotationName);
    // With useScale false the scale names are dropped and the scale stays at scaleValue.
    if (useScale)
        model->SetAnimScale(scaleValue, scaleValueName, scaleOrientation, scaleOrientationName);
    else
        model->SetConstScale(scaleValue, scaleOrientation);
    return model;
}

std::unique_ptr<EventEmitterModel> EventEmitterInfo::BuildModel() const
{
    auto model = std::make_unique<EventEmitterModel>();
    FillEmitter(*model, *this);
    model->SetAnimRotation(defaultRotation, rotationName);
    return model;
}

std::unique_ptr<BaseEmitterModel> SoundEmitterInfo::BuildModel() const
{
    auto model = std::make_unique<BaseEmitterModel>();
    FillEmitter(*model, *this);
    return model;
}

std::unique_ptr<ChannelModel> ChannelInfo::BuildModel() const
{
    auto model = std::make_unique<ChannelModel>();
    model->SetName(name);
    model->SetDeformable(deformable);
    // Derived from the list length: one graphic object gives false, two give true.
    model->SetMultipleMeshes(graphicObjects.size() >= 2);
    model->SetVisibilityAnimated(true);
    for (unsigned short index : graphicObjects)
        model->AddGraphicObject(index);
    for (unsigned short index : bones)
        model->AddBone(index);
    return model;
}

std::unique_ptr<GraphicObjectModel> GraphicObjectInfo::BuildModel() const
{
    auto model = std::make_unique<GraphicObjectModel>();
    model->SetName(name);
    return model;
}

} // namespace VOLMActor
