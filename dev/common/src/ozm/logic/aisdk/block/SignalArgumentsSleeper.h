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

// The running block waits for the next emission of the signal; without a
// running block the call raises and the sleeper goes.
template <class SignalType>
void CommandBlockWaitFor(SignalType& signal)
{
    using Slot = typename SignalType::Descriptor::Slot;
    []<class... Args>(SignalType& awaited, oxa::SlotCall<void, Args...>*) {
        CommandBlockCurrentSetSleeper(new SignalArgumentsSleeper<Args...>(awaited));
    }(signal, static_cast<Slot*>(nullptr));
}

} // namespace ai
