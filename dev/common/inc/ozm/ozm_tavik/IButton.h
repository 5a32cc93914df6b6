#pragma once

#include <ozm_base/Object.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>

namespace tavik {

class Resource;

// What every button-like widget offers the logic: a state to set and read
// and the press signal, emitted with (button, handled, stop).
class IButton {
public:
    enum State : uint32_t { Normal = 0, Disabled = 1, Over = 2, Selected = 3 };
    static constexpr uint32_t kStateCount = 4;

    using PressSignal = oxa::Signal<oxa::DescArg3<void, Resource*, bool&, bool&>, 10>;

    static const ozm_base::Class ms_class;

    IButton() = default;
    IButton(const IButton&) = delete;
    IButton& operator=(const IButton&) = delete;

    virtual const ozm_base::Class* GetType() const { return &ms_class; }
    virtual ~IButton() = default;
    virtual void SetState(State state) = 0;
    virtual State GetState() const = 0;

    PressSignal SignalPress;
};

} // namespace tavik
