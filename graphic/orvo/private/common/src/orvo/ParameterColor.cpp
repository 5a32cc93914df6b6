/*
 * Splits a stored colour into four channels, as integers or as floats, whichever way it is held.
 * The packed form converts through its channel getters, while the float form hands out floats
 * unchanged and turns them into bytes with ByteFromFloat for the integer overload.
 */
#include <orvo/ParameterColor.h>

namespace orvo {

void COLOR_U32::Get(int& red, int& green, int& blue, int& alpha) const
{
    red = m_value.GetRed();
    green = m_value.GetGreen();
    blue = m_value.GetBlue();
    alpha = m_value.GetAlpha();
}

void COLOR_U32::Get(float& red, float& green, float& blue, float& alpha) const
{
    red = m_value.GetRedF();
    green = m_value.GetGreenF();
    blue = m_value.GetBlueF();
    alpha = m_value.GetAlphaF();
}

void COLOR_F32_4::Get(int& red, int& green, int& blue, int& alpha) const
{
    red = oxa::ColorPacked::ByteFromFloat(m_value.r);
    green = oxa::ColorPacked::ByteFromFloat(m_value.g);
    blue = oxa::ColorPacked::ByteFromFloat(m_value.b);
    alpha = oxa::ColorPacked::ByteFromFloat(m_value.a);
}

void COLOR_F32_4::Get(float& red, float& green, float& blue, float& alpha) const
{
    red = m_value.r;
    green = m_value.g;
    blue = m_value.b;
    alpha = m_value.a;
}

} // namespace orvo
