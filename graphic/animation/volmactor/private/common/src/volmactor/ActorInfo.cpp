#include <volmactor/ActorInfo.h>

namespace VOLMActor {

std::unique_ptr<BoneModel> BoneInfo::BuildModel() const
{
    auto model = std::make_unique<BoneModel>();
    model->SetName(name);
    model->SetFatherIndex(fatherIndex);
    model->SetAnimPosition(defaultPosition, positionName);
    model->SetAnimRotation(defaultRotation, rotationName);
    if (useScale)
        model->SetAnimScale(scaleValue, scaleValueName, scaleOrientation, scaleOrientationName);
    else
        model->SetConstScale(scaleValue, scaleOrientation);
    return model;
}

std::unique_ptr<EventEmitterModel> EventEmitterInfo::BuildModel() const
{
    auto model = std::make_unique<EventEmitterModel>();
    model->SetName(name);
    model->SetFatherIndex(fatherIndex);
    model->SetAnimPosition(defaultPosition, positionName);
    model->SetBox(oxa::Box(boxMin, boxMax));
    for (const oxa::BasicString& track : tracks)
        model->AddTrack(track);
    model->SetAnimRotation(defaultRotation, rotationName);
    return model;
}

std::unique_ptr<BaseEmitterModel> SoundEmitterInfo::BuildModel() const
{
    auto model = std::make_unique<BaseEmitterModel>();
    model->SetName(name);
    model->SetFatherIndex(fatherIndex);
    model->SetAnimPosition(defaultPosition, positionName);
    model->SetBox(oxa::Box(boxMin, boxMax));
    for (const oxa::BasicString& track : tracks)
        model->AddTrack(track);
    return model;
}

std::unique_ptr<ChannelModel> ChannelInfo::BuildModel() const
{
    auto model = std::make_unique<ChannelModel>();
    model->SetName(name);
    model->SetDeformable(deformable);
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
