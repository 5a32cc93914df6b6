/*
 * Holds one record of an older layout at a time in plain public fields, which are filled before
 * BuildModel is called. BuildModel is const and passes ownership of the resulting model record to
 * its caller, so the info can be dropped afterwards. Links between records are 16-bit indices, not
 * pointers, and mean something only against the whole model's lists.
 */
#pragma once

#include <volmactor/ActorModelRecords.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Quaternion.h>
#include <base/Vector3.h>

#include <memory>

namespace VOLMActor {

// The records of the older model streams, turned into model records as soon
// as they are read. Their positions and rotations are always animated, even
// under an empty track name.

struct BoneInfo {
    OXA_GENERAL_ALLOCATION_OPERATORS

    oxa::BasicString name;
    oxa::BasicString rotationName;
    oxa::BasicString positionName;
    oxa::BasicString scaleValueName;
    oxa::BasicString scaleOrientationName;
    bool useScale = false;
    // In the model record -1 stands for the actor and 0 for the first bone, so this initial 0 does
    // not mean "no father".
    short fatherIndex = 0;
    oxa::Vector3 defaultPosition{0.0f, 0.0f, 0.0f};
    oxa::Quaternion defaultRotation{0.0f, 0.0f, 0.0f, 1.0f};
    oxa::Vector3 scaleValue{1.0f, 1.0f, 1.0f};
    oxa::Quaternion scaleOrientation{0.0f, 0.0f, 0.0f, 1.0f};

    std::unique_ptr<BoneModel> BuildModel() const;
};

struct EventEmitterInfo {
    OXA_GENERAL_ALLOCATION_OPERATORS

    oxa::BasicString name;
    oxa::BasicString positionName;
    oxa::BasicString rotationName;
    short fatherIndex = 0;
    oxa::Vector3 defaultPosition{0.0f, 0.0f, 0.0f};
    oxa::Quaternion defaultRotation{0.0f, 0.0f, 0.0f, 1.0f};
    oxa::Vector3 boxMin{0.0f, 0.0f, 0.0f};
    oxa::Vector3 boxMax{0.0f, 0.0f, 0.0f};
    oxa::Vector<oxa::BasicString> tracks;

    std::unique_ptr<EventEmitterModel> BuildModel() const;
};

struct SoundEmitterInfo {
    OXA_GENERAL_ALLOCATION_OPERATORS

    oxa::BasicString name;
    oxa::BasicString positionName;
    short fatherIndex = 0;
    oxa::Vector3 defaultPosition{0.0f, 0.0f, 0.0f};
    oxa::Vector3 boxMin{0.0f, 0.0f, 0.0f};
    oxa::Vector3 boxMax{0.0f, 0.0f, 0.0f};
    oxa::Vector<oxa::BasicString> tracks;

    // Gives the base emitter record, which has no rotation, hence no rotation fields here.
    std::unique_ptr<BaseEmitterModel> BuildModel() const;
};

struct ChannelInfo {
    OXA_GENERAL_ALLOCATION_OPERATORS

    static constexpr unsigned short INVALID_INDEX = 0xFFFF;

    oxa::BasicString name;
    // Kept apart from the bone count; it starts true, whereas a fresh ChannelModel starts false.
    bool deformable = true;
    oxa::Vector<unsigned short> bones;
    oxa::Vector<unsigned short> graphicObjects;

    std::unique_ptr<ChannelModel> BuildModel() const;
};

struct GraphicObjectInfo {
    OXA_GENERAL_ALLOCATION_OPERATORS

    oxa::BasicString name;

    // Only a name is available here; a GraphicObjectModel's geometry stays null until SetGeometric
    // supplies it.
    std::unique_ptr<GraphicObjectModel> BuildModel() const;
};

} // namespace VOLMActor
