#pragma once

#include <ozm_aisdk/CommandBlock.h>

#include <base/Slot.h>

namespace ai {

// A command block's wait for one emission of a signal with these
// arguments; the slot lets go of the signal at the first emission.
template <class... Args>
class SignalArgumentsSleeper : public Sleeper {
public:
    template <class SignalType>
    explicit SignalArgumentsSleeper(SignalType& signal)
    {
        m_Wake.m_Owner = this;
        signal.Connect(m_Wake);
    }

private:
    struct Wake : oxa::SlotCall<void, Args...> {
        void Call(Args...) override
        {
            this->Disconnect();
            m_Owner->m_Done = true;
        }
        SignalArgumentsSleeper* m_Owner = nullptr;
    };

    Wake m_Wake;
};

namespace detail {

template <class SignalType, class... Args>
void WaitFor(SignalType& signal, oxa::SlotCall<void, Args...>*)
{
    // Owned by the block from here on; without a running block the call
    // raises and the sleeper goes.
    CommandBlockCurrentSetSleeper(new SignalArgumentsSleeper<Args...>(signal));
}

} // namespace detail

// The running command block waits for the next emission of the signal;
// outside a running block this raises the command block's error.
template <class SignalType>
void WaitFor(SignalType& signal)
{
    detail::WaitFor(signal, static_cast<typename SignalType::Descriptor::Slot*>(nullptr));
}

} // namespace ai
