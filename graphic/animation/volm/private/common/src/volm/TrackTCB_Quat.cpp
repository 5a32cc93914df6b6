/*
 * Prepares and evaluates rotation keys shaped by tension, continuity and bias. ComputeDerivatives
 * must run before Interpolate: it turns the keys into steps of axis and angle relative to the key
 * before, rebuilds the values from them, and has CompAB derive the control rotations DerSrc and
 * DerDst from the neighbours. Interpolate then blends two keys, using the first one's DerDst and
 * the second one's DerSrc. Steps of about a whole turn or more take a separate spinning path,
 * because the two end values alone cannot tell how many turns lie between them.
 */
#include <volm/TrackTCB.h>

#include <cmath>

namespace VOLM {

using oxa::Quaternion;
using oxa::Vector3;

namespace {

// A step whose angle reaches a whole turn spins: its log cannot come from
// the two key values.
constexpr float kSpinAngle = GlobalsEditor::kTwoPi - 0.0001f;

void NormalizeAxis(Vector3& axis)
{
    // A zero axis has no direction to scale to length one and is left as it is.
    if (axis.GetSquareLength() > 0.0f)
        axis.Normalize();
}

// q turned half a turn about the axis: q (axis, 0).
Quaternion HalfTurn(const Quaternion& q, const Vector3& axis)
{
    return q * Quaternion(axis.x, axis.y, axis.z, 0.0f);
}

} // namespace

// Turning by -a about an axis equals turning by a about the opposite axis, so flipping both keeps
// the rotation.
void TrackTCB_Quat::MakeAngPositive(long index)
{
    KeyTCB_Quat& key = m_Keys[static_cast<size_t>(index)];
    if (key.Angle < 0.0f) {
        key.Angle = -key.Angle;
        key.Axis.Negate();
    }
}

// Brings the angle into 0 to pi, going the shorter way round: 270 degrees about z becomes -90,
// then 90 about -z. Whole turns are lost, so it is used just for steps derived from values, not
// for angles set by hand.
void TrackTCB_Quat::MakeAngLessThan180(long index)
{
    MakeAngPositive(index);
    KeyTCB_Quat& key = m_Keys[static_cast<size_t>(index)];
    float turns = 0.0f;
    key.Angle = GlobalsEditor::ReduceAbove(key.Angle, GlobalsEditor::kTwoPi, GlobalsEditor::kTwoPi, turns);
    if (std::fabs(key.Angle) > GlobalsEditor::kPi)
        key.Angle -= GlobalsEditor::kTwoPi;
    MakeAngPositive(index);
}

void TrackTCB_Quat::ComputeDerivatives()
{
    const long n = static_cast<long>(m_Keys.size());
    // The values are worked on conjugated and conjugated back at the end.
    for (long i = 0; i < n; ++i) {
        KeyTCB_Quat& key = m_Keys[static_cast<size_t>(i)];
        if (!key.AxisAngleSet) {
            Quaternion value = key.Value;
            value.Normalize();
            value.Conjugate();
            Quaternion step = value;
            if (i > 0) {
                // The previous value is already conjugated and rebuilt in this pass, so the keys
                // must be handled in ascending order.
                Quaternion inverse = m_Keys[static_cast<size_t>(i - 1)].Value;
                inverse.Inverse();
                step = inverse * value;
            }
            GlobalsEditor::ToAxisAngle(step, key.Axis, key.Angle);
            NormalizeAxis(key.Axis);
            MakeAngLessThan180(i);
        } else {
            MakeAngPositive(i);
            NormalizeAxis(key.Axis);
        }
        // Value is rebuilt for both kinds of key. Where the axis and angle were given, whatever
        // Value held before is replaced by the previous key's value times the step.
        GlobalsEditor::FromAxisAngle(key.Value, key.Axis, key.Angle);
        if (i > 0)
            key.Value = m_Keys[static_cast<size_t>(i - 1)].Value * key.Value;
        // From now on axis and angle define the key. A later call rebuilds the same values from
        // them, so a changed Value is ignored unless this flag is cleared.
        key.AxisAngleSet = true;
    }
    // A separate pass, because CompAB reads the next key's value and angle as well as the previous
    // one's.
    for (long i = 0; i < n; ++i)
        CompAB(i);
    for (KeyTCB_Quat& key : m_Keys) {
        key.Value.Conjugate();
        key.DerSrc.Conjugate();
        key.DerDst.Conjugate();
    }
}

Quaternion TrackTCB_Quat::SpinLog(long index) const
{
    const Vector3& axis = m_Keys[static_cast<size_t>(index)].Axis;
    const float length = axis.GetLength();
    // atan2(length, 0) is pi/2 for a positive length, so the axis (0, 0, 1) gives (0, 0, pi/2).
    // The test avoids dividing a zero axis by its length.
    const Vector3 scaled = length != 0.0f ? axis * (std::atan2(length, 0.0f) / length) : axis;
    return Quaternion(scaled.x, scaled.y, scaled.z, 0.0f);
}

void TrackTCB_Quat::CompAB(long index)
{
    const long n = static_cast<long>(m_Keys.size());
    KeyTCB_Quat& key = m_Keys[static_cast<size_t>(index)];
    Quaternion lp = Quaternion::Zero;
    Quaternion ln = Quaternion::Zero;
    if (index > 0) {
        if (key.Angle > kSpinAngle) {
            lp = SpinLog(index);
        } else {
            Quaternion p = m_Keys[static_cast<size_t>(index - 1)].Value;
            // q and -q are the same rotation; taking the sign nearer to this key keeps the log on
            // the short arc.
            if (p.Dot(key.Value) < 0.0f)
                p = -p;
            GlobalsEditor::LnDif(lp, p, key.Value);
        }
    }
    if (index + 1 < n) {
        // A key's angle describes the segment arriving at it, so the segment that leaves this key
        // is judged by the next key's angle.
        if (m_Keys[static_cast<size_t>(index + 1)].Angle > kSpinAngle) {
            ln = SpinLog(index + 1);
        } else {
            Quaternion m = m_Keys[static_cast<size_t>(index + 1)].Value;
            if (m.Dot(key.Value) < 0.0f)
                m = -m;
            GlobalsEditor::LnDif(ln, key.Value, m);
        }
    }
    // An end key has one neighbour and uses that log for both sides. A lone key keeps two zero
    // logs.
    if (n > 1) {
        if (index == 0)
            lp = ln;
        if (index == n - 1)
            ln = lp;
    }

    // Makes up for uneven key spacing. With keys at 0, 1 and 4 and no continuity, d is 2, giving
    // 0.5 for the way in and 1.5 for the way out. Continuity of 1 or -1 turns the correction off,
    // as both become 1.
    float adjIn = 1.0f;
    float adjOut = 1.0f;
    if (index > 0 && index < n - 1) {
        const float prevTime = m_Keys[static_cast<size_t>(index - 1)].Time;
        const float nextTime = m_Keys[static_cast<size_t>(index + 1)].Time;
        const float c = std::fabs(key.Cont);
        const float d = (nextTime - prevTime) * 0.5f;
        adjIn = c + (1.0f - c) * (key.Time - prevTime) / d;
        adjOut = c + (1.0f - c) * (nextTime - key.Time) / d;
    }
    // With tension, continuity and bias at zero and even spacing, k1 and k2 are 0.5 and both a and
    // d come to (lp - ln) / 4, so the curve passes the key smoothly. Tension 1 makes k1 and k2
    // zero, leaving -ln / 2 and lp / 2.
    const float k1 = (1.0f - key.Tens) * (1.0f - key.Cont) * 0.5f;
    const float k2 = (1.0f - key.Tens) * (1.0f + key.Cont) * 0.5f;
    const float b = key.Bias;
    const Quaternion a = (lp * (k2 * (1.0f + b) * adjOut) + ln * (k1 * (1.0f - b) * adjOut - 1.0f)) * 0.5f;
    const Quaternion d = (lp * (1.0f - k1 * (1.0f + b) * adjIn) - ln * (k2 * (1.0f - b) * adjIn)) * 0.5f;
    Quaternion expA;
    Quaternion expD;
    GlobalsEditor::Exp(expA, a);
    GlobalsEditor::Exp(expD, d);
    key.DerSrc = key.Value * expA;
    key.DerDst = key.Value * expD;
}

void TrackTCB_Quat::Interpolate(Quaternion& out, const KeyTCB_Quat* key, const KeyTCB_Quat* next, float time) const
{
    constexpr float kInversePi = 0.31830987f;
    constexpr float kSevenQuarterTurns = 5.4977875f;
    // The two keys must have different times, or this divides by zero.
    const float u = (time - key->Time) / (next->Time - key->Time);
    const float s = GlobalsEditor::Ease(u, key->EaseFrom, next->EaseTo);
    const float angle = next->Angle;
    // An angle within 0.001 of a whole turn gets the lower limit and so spins even when rounding
    // left it just under two pi.
    const float limit =
        std::fabs(angle - GlobalsEditor::kTwoPi) <= 0.001f ? kSevenQuarterTurns : GlobalsEditor::kTwoPi;
    if (angle < limit) {
        GlobalsEditor::Squad(out, key->Value, key->DerDst, next->DerSrc, next->Value, s);
        return;
    }

    // The segment spins about the arriving key's axis: half turns done so far.
    float turns = 0.0f;
    // Splits the step into whole half turns and a rest, so that h / pi + turns is half of angle /
    // pi. Rounding can push the rest slightly below zero, hence the clamp.
    float h = GlobalsEditor::ReduceAbove(angle * 0.5f, GlobalsEditor::kPi - 0.0001f, GlobalsEditor::kPi, turns);
    if (h < 0.0f)
        h = 0.0f;
    // Counts the half turns done: for an angle of 4 pi, f runs from 0 to 4 as s runs from 0 to 1.
    float f = angle * s * kInversePi;
    const Quaternion turned = HalfTurn(key->Value, next->Axis);
    if (f < 1.0f) {
        GlobalsEditor::Squad(out, key->Value, key->DerDst, turned, turned, f);
        return;
    }
    // Progress through the last half turn. For 4 pi this is f - 3, so s = 0.875 gives f = 3.5 and
    // e = 0.5; up to s = 0.75 it is not positive.
    const float e = f + 1.0f - 2.0f * (h / GlobalsEditor::kPi + turns);
    if (e > 0.0f) {
        // For a unit axis (axis, 0) squared is -1, so the negated product undoes a half turn from
        // the arriving value. The final stretch starts there and ends exactly on the key.
        const Quaternion m = -HalfTurn(next->Value, next->Axis);
        GlobalsEditor::Squad(out, m, m, next->DerSrc, next->Value, e);
        return;
    }
    // Whole turns in between: back into the first turn of the circle.
    float wholeTurns = 0.0f;
    // The limit is the largest float below 2, so an f of exactly 2 also wraps, to 0; 2.5 becomes
    // 0.5.
    f = GlobalsEditor::ReduceAbove(f, std::nextafter(2.0f, 0.0f), 2.0f, wholeTurns);
    GlobalsEditor::SlerpShortestArc(out, key->Value, turned, f);
}

} // namespace VOLM
