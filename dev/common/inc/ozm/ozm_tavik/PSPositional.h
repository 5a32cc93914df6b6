#pragma once

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/NevraNodeResource.h>

#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <selk/EShape.h>

namespace nevra {
class Node;
} // namespace nevra

namespace tavik {

// The matrix of a position and a rotation of three angles in degrees, as
// particle records and the logic give them: about Y by the second angle,
// then about X by the first and about Z by the third, then the translation.
oxa::Matrix44 PlacementMatrix(const oxa::Vector3& position, const oxa::Vector3& degrees);

// A part of a particle system that a matrix places in the world: its
// emitter or one of its forces. Attached below a scene node, it follows the
// node: each frame the node's global matrix goes to the wrapped object.
class PSPositional : public NevraNodeResource {
public:
    static const ozm_base::Class ms_class;

    PSPositional();
    ~PSPositional() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }

    using NevraNodeResource::AttachToParent;
    // Hangs this resource's node below `parent` (null only detaches) and
    // hands the wrapped object the node's global matrix, at once and then
    // every frame while attached.
    virtual void AttachToParent(nevra::Node* parent);
    // Takes the node from its parent; the wrapped object stays where it is.
    virtual void DetachFromParent();
    virtual void SetSelkMatrix(const oxa::Matrix44& matrix) = 0;
    virtual void GetGlobalMatrix(oxa::Matrix44& out) = 0;
    virtual void OnDoFrame(uint32_t dt, uint32_t frame);

    bool IsFollowing() const { return m_FrameSlot.IsEnabled(); }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

protected:
    // The node's global matrix to the wrapped object.
    void HandNodeMatrix();

private:
    using FrameSlot = Engine::DoFrameSignalType::Descriptor::FunctionMember<PSPositional>;
    void OnFrame(uint32_t dt, uint32_t frame) { OnDoFrame(dt, frame); }

    FrameSlot m_FrameSlot;
};

class PSEmitterBase : public PSPositional {
public:
    static const ozm_base::Class ms_class;
    const ozm_base::Class* GetType() const override { return &ms_class; }
    virtual selk::EShape* GetSelkBaseEmitter() const = 0;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
};

// The emitter of a particle system; it exists once the system is
// initialised, and the resource wraps nothing before.
template <class T>
class PSEmitter final : public PSEmitterBase {
public:
    static const ozm_base::Class ms_class;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    selk::EShape* GetSelkBaseEmitter() const override { return m_Emitter; }
    T* GetSelkEmitter() const { return m_Emitter; }
    void SetSelkEmitter(T* emitter) { m_Emitter = emitter; }

    void SetSelkMatrix(const oxa::Matrix44& matrix) override
    {
        if (m_Emitter)
            m_Emitter->SetGlobalMatrix(matrix);
    }
    void GetGlobalMatrix(oxa::Matrix44& out) override
    {
        out = m_Emitter ? m_Emitter->GetGlobalMatrix() : oxa::Matrix44::Identity;
    }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

private:
    T* m_Emitter = nullptr;
};

template <>
const ozm_base::Class PSEmitter<selk::EShape>::ms_class;

} // namespace tavik
