#pragma once

#include <ozm_tavik/MultiGeometry.h>

namespace tavik {

class VolmModel;

// A number of animated actors of one model, each a child named by its index
// ("0", "1" ...), stepping from the start.
class VolmMultiActor : public MultiGeometry {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 25;
    static const uint32_t ms_version = 1;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // The actors of the model at the data's path; none, with a warning,
    // when it is missing or no actor model.
    void OnSerialize(SerializerData& data) override;
    // The data's count of actors of `model`, with their own effects when
    // the data's clone flag is set. An actor the model cannot make is left
    // out with a warning.
    void MakeActors(VolmModel* model, const SerializerData& data);

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "volm_multi_actor"; }
    static Resource* CreateResource() { return new VolmMultiActor(); }
    static Resource* FromEntry(oxa::ParsedEntry*) { return CreateResource(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);
};

} // namespace tavik
