/*
 * Passes incoming values through Modify when enabled and broadcasts them unchanged otherwise.
 * Copying takes over just the enabled flag, while the input stays bound to its own object. Connect
 * drops the earlier source first, so a null source simply disconnects.
 */
#include <ozm_tavik/Modifier.h>

namespace tavik {

const ozm_base::Class Modifier::ms_class("Modifier", nullptr);

Modifier::Modifier() : m_Input(this, &Modifier::Apply) {}

Modifier::Modifier(const Modifier& other) : m_Enabled(other.m_Enabled), m_Input(this, &Modifier::Apply) {}

Modifier& Modifier::operator=(const Modifier& other)
{
    m_Enabled = other.m_Enabled;
    return *this;
}

void Modifier::Apply(ozm_base::Any& value)
{
    if (m_Enabled)
        Modify(value);
    else
        BroadcastResult(value);
}

void Modifier::Connect(const Modifier* source)
{
    m_Input.Disconnect();
    if (source)
        const_cast<Modifier*>(source)->m_Result.Connect(m_Input);
}

void Modifier::Disconnect(const Modifier*)
{
    m_Input.Disconnect();
}

} // namespace tavik
