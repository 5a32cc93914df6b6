#pragma once

#include <ozm_tavik/Resource.h>

namespace ai {

class Ai;

// The framework resource that owns one logic object. Activation and
// deactivation reach the object only at quality value 0; pause and resume
// always do.
//
// An object whose activation raises is kept: the failure is reported with
// the resource's name and the error, the object's connections are disabled
// and the resource stays inactive (its deactivation does not reach the
// object), so that the next activation tries again and nothing is lost.
// An object whose deactivation raises is kept the same way: reported with
// the resource's name, its class and the error, its connections disabled,
// and the deactivation goes on (its children, the rest of the node), so
// that the node is left as if the object had finished.
class AiResource : public tavik::Resource {
public:
    static const uint32_t ms_id = 1;
    static const uint32_t ms_version = 1;

    // `className`: the class the context entry named, for the reports.
    explicit AiResource(Ai* object, const char* className = "");
    ~AiResource() override;

    const ozm_base::Class* GetType() const override;
    uint32_t GetVersion() const override { return ms_version; }
    void Activate() override;
    void Deactivate() override;
    // The entry was read by FromEntry: nothing is left to read.
    bool Load(oxa::ParsedEntry*, tavik::Context*) override { return true; }
    uint32_t ID() const override { return ms_id; }
    void ResPause() override;
    void ResResume() override;

    Ai* GetAi() const { return m_Object; }
    // Whether the object's last activation raised (and no deactivation came
    // since).
    bool HasFailedActivation() const { return m_ActivationFailed; }

    static const ozm_base::Class* GetStaticType();
    static uint32_t ResourceID() { return ms_id; }
    static const char* ResourceName() { return "ai"; }
    // The logic resource of an entry ("ai", name, class): the registered
    // class's new object, given its context and its init file. No resource
    // for an unknown class or when memory runs out.
    static tavik::Resource* FromEntry(oxa::ParsedEntry* entry);
    // Logic resources are never read from binary files: no resource.
    static tavik::Resource* SerializeResource(oxa::Serializer&) { return nullptr; }

private:
    // The object's activation; false, reported, when it raised.
    bool ActivateObject();
    // The object's deactivation; what it raises is reported.
    void DeactivateObject();

    Ai* m_Object;
    oxa::BasicString m_ClassName;
    bool m_ActivationFailed = false;
};

} // namespace ai
