#include <input/InputControl.h>

namespace input {

CInputControl::CInputControl(CInputDevice* device)
    : m_code(0), m_value(0.0f), m_scale(1.0f), m_device(device)
{
}

CInputControl::~CInputControl() = default;

} // namespace input
