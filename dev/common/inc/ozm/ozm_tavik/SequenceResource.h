#pragma once

#include <ozm_tavik/Resource.h>

#include <memory>

namespace snd {
class Sequence;
}

namespace tavik {

// One music sequence of the sound layer in the resource tree; the logic
// drives the sequence itself. A sequence the framework loaded belongs to its
// resource; one the sound layer holds stays the layer's.
class SequenceResource : public Resource {
public:
    static const ozm_base::Class ms_class;

    // Names the resource and initialises the sequence, which it owns.
    SequenceResource(const char* name, std::unique_ptr<snd::Sequence> sequence);
    // Names the resource over a sequence the sound layer owns.
    SequenceResource(const char* name, snd::Sequence* held);
    ~SequenceResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    snd::Sequence* GetSequence() const { return m_Sequence; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

private:
    std::unique_ptr<snd::Sequence> m_Owned;
    snd::Sequence* m_Sequence;
};

} // namespace tavik
