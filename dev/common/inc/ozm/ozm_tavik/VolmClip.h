#pragma once

#include <ozm_tavik/Resource.h>

#include <volm/Clip.h>

#include <base/RefPtr.h>

namespace tavik {

// One clip of an actor model, named so that the logic can play it. Never
// read or written on its own: its model makes it.
class VolmClip : public Resource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 23;
    static const uint32_t ms_version = 1;

    VolmClip(const char* name, VOLM::Clip* clip);

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }

    VOLM::Clip* GetClip() const { return m_Clip.Get(); }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }

private:
    oxa::RefPtr<VOLM::Clip> m_Clip;
};

} // namespace tavik
