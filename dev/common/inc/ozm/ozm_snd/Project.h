#pragma once

#include <ozm_snd/Loadable.h>

#include <cstdint>

namespace snd {

// The root of a sound file. Writing stores the sounds of the manager's
// loader whose group is the project's; reading hands every sound read to
// that loader.
class Project : public Loadable {
public:
    Project() = default;
    explicit Project(uint16_t groupId) : m_GroupId(groupId) {}

    uint16_t GetGroupId() const { return m_GroupId; }

    static oxa::ClassDescriptor& GetStaticClassDescriptor();
    oxa::ClassDescriptor* GetClassDescriptor() const override { return &GetStaticClassDescriptor(); }
    void Serialize(oxa::Serializer& serializer) override;

private:
    uint16_t m_GroupId = 0;
};

} // namespace snd
