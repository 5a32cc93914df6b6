#pragma once

#include <ozm_tavik/Resource.h>

namespace tavik {

// A caption resource: the signals through which its listeners learn that a
// subtitle started, stopped or shows a new caption.
class Subtitle : public Resource {
public:
    using ResourceSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;
    using CaptionSignal = oxa::Signal<oxa::DescArg1<void, const char16_t*>, 1>;

    static const ozm_base::Class ms_class;

    Subtitle() = default;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    static const ozm_base::Class* GetStaticType() { return &ms_class; }

    // Class-wide: emitted with the subtitle that started.
    static ResourceSignal& GetPlaySignal();
    // Emitted with this subtitle when it stops.
    ResourceSignal& GetStopSignal() { return m_Stop; }
    // Emitted with the new caption.
    CaptionSignal& GetCaptionUpdatedSignal() { return m_CaptionUpdated; }

private:
    ResourceSignal m_Stop;
    CaptionSignal m_CaptionUpdated;
};

} // namespace tavik
