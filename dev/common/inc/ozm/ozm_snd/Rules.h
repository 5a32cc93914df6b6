#pragma once

#include <ozm_snd/Loadable.h>

#include <string>

namespace snd {

class Familly;
class Sequence;

// A condition a family tests before it starts a sound. Evaluate gives the
// test itself when the condition is true, its negation otherwise.
class Rules : public Loadable {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }

    Rules() = default;
    Rules(Sequence* sequence, bool condition) : m_Sequence(sequence), m_Condition(condition) {}

    virtual void Init() = 0;
    bool Evaluate() const { return m_Condition ? IsTrue() : !IsTrue(); }
    bool GetCondition() const { return m_Condition; }
    void SetCondition(bool condition) { m_Condition = condition; }
    Sequence* GetSequence() const { return m_Sequence; }
    void SetSequence(Sequence* sequence) { m_Sequence = sequence; }

protected:
    virtual bool IsTrue() const = 0;

private:
    Sequence* m_Sequence = nullptr;
    bool m_Condition = true;
};

// A rule on one family of the rule's sequence, named in the file and found
// at Init. A name the sequence lacks is reported at Init and counts as an
// idle family. The two rules below share it; each is a rule of its own kind,
// not one of the other.
class FamillyRule : public Rules {
public:
    FamillyRule() = default;
    FamillyRule(Sequence* sequence, const char* famillyName, bool condition);

    void Init() override;
    Familly* GetFamilly() const { return m_Familly; }
    const std::string& GetFamillyName() const { return m_FamillyName; }
    void SetFamillyName(const char* name) { m_FamillyName = name ? name : ""; }

    void Serialize(oxa::Serializer& serializer) override;

protected:
    std::string m_FamillyName;
    Familly* m_Familly = nullptr;
};

// True while the named family of the sequence plays.
class FamillyPlaying : public FamillyRule {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }

    using FamillyRule::FamillyRule;

    static oxa::ClassDescriptor& GetStaticClassDescriptor();
    oxa::ClassDescriptor* GetClassDescriptor() const override { return &GetStaticClassDescriptor(); }

protected:
    bool IsTrue() const override;
};

// True while one of the named family's sounds is sounding.
class FamillyPlayingSound : public FamillyRule {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }

    using FamillyRule::FamillyRule;

    static oxa::ClassDescriptor& GetStaticClassDescriptor();
    oxa::ClassDescriptor* GetClassDescriptor() const override { return &GetStaticClassDescriptor(); }

protected:
    bool IsTrue() const override;
};

} // namespace snd
