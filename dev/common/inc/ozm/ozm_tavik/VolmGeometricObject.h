#pragma once

#include <volmactor/GeometricObject.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

namespace nevra {
class GeometricInstance;
class Node;
} // namespace nevra

namespace tavik {

// One graphic object of an actor: a loaded scene hierarchy whose root holds
// the geometric instance, and the bones its skinned tasks name, sorted and
// without duplicates, with the animation library's identifier of each.
class VolmGeometricObject : public VOLMActor::GeometricObject {
public:
    using BoneNames = oxa::Vector<oxa::BasicString>;
    using BoneIds = oxa::Vector<unsigned long>;

    // `node` may hold no geometric instance; the object then has no bones
    // and shows nothing.
    explicit VolmGeometricObject(nevra::Node* node);
    ~VolmGeometricObject() override;

    nevra::Node* GetNode() const { return m_Node.Get(); }
    nevra::GeometricInstance* GetInstance() const { return m_Instance; }
    // A new shared clone of the instance (null without one), for a renderer
    // to show.
    nevra::GeometricInstance* CloneGeometricObject() const;
    const BoneNames& GetBoneNames() const { return m_BoneNames; }
    const BoneIds& GetBoneIds() const { return m_BoneIds; }
    const oxa::BasicString& GetName() const { return m_Name; }

private:
    oxa::RefPtr<nevra::Node> m_Node;
    nevra::GeometricInstance* m_Instance;
    oxa::BasicString m_Name;
    BoneNames m_BoneNames;
    BoneIds m_BoneIds;
};

} // namespace tavik
