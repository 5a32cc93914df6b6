#include "DirectionSetMinimizer.h"

#include <base/Allocator.h>
#include <base/MathUtil.h>
#include <base/Mem.h>

#include <cmath>
#include <cstring>

namespace oxa {

namespace {

template <class T>
T* AllocateArray(int32_t count)
{
    Allocator* allocator = Mem::GetGeneralAlloc();
    if (!allocator || count <= 0)
        return nullptr;
    return static_cast<T*>(allocator->Malloc(static_cast<uint32_t>(count * sizeof(T))));
}

void FreeArray(const void* block)
{
    if (!block)
        return;
    if (Allocator* allocator = Mem::GetGeneralAlloc())
        allocator->Free(block);
}

} // namespace

// Minimises the function along one line over [t0, t1] by parabolic steps on
// brackets found by recursive bisection, remembering the best value seen.
class DirectionSetMinimizer::LineMinimizer {
public:
    LineMinimizer(DirectionSetMinimizer& owner, const float* direction)
        : m_Owner(owner), m_Direction(direction), m_Level(owner.m_MaxLevel), m_MaxBracket(owner.m_MaxBracket)
    {
    }

    void GetMinimum(float t0, float t1, float tm, float& tBest, float& fBest)
    {
        m_BestT = MATH_F32_POSITIVE_INFINITE.f;
        m_BestF = MATH_F32_POSITIVE_INFINITE.f;
        const float f0 = Evaluate(t0);
        const float fm = Evaluate(tm);
        const float f1 = Evaluate(t1);
        ThreePoint(t0, f0, tm, fm, t1, f1, m_Level);
        tBest = m_BestT;
        fBest = m_BestF;
    }

private:
    float Evaluate(float t)
    {
        const int32_t n = m_Owner.m_Dimensions;
        for (int32_t i = 0; i < n; ++i)
            m_Owner.m_LineArgument[i] = m_Owner.m_Current[i] + t * m_Direction[i];
        const float f = m_Owner.Evaluate(m_Owner.m_LineArgument);
        Offer(t, f);
        return f;
    }

    void Offer(float t, float f)
    {
        if (f < m_BestF) {
            m_BestT = t;
            m_BestF = f;
        }
    }

    void ThreePoint(float t0, float f0, float tm, float fm, float t1, float f1, int32_t level)
    {
        Offer(t0, f0);
        Offer(tm, fm);
        Offer(t1, f1);
        if (level == 0)
            return;
        const bool opensUpward = (tm - t0) * (fm - f1) < (f0 - fm) * (t1 - tm);
        Descend(t0, f0, tm, fm, t1, f1, opensUpward, level - 1);
    }

    void TwoPoint(float t0, float f0, float t1, float f1, int32_t level)
    {
        Offer(t0, f0);
        Offer(t1, f1);
        if (level == 0)
            return;
        const float tm = 0.5f * (t0 + t1);
        const float fm = Evaluate(tm);
        Descend(t0, f0, tm, fm, t1, f1, f0 - 2.0f * fm + f1 > 0.0f, level - 1);
    }

    // Goes on in the half (or halves) where the minimum can be: when the
    // parabola through the three samples opens upward and the middle sample is
    // below the lower end, the minimum is bracketed.
    void Descend(float t0, float f0, float tm, float fm, float t1, float f1, bool opensUpward, int32_t level)
    {
        if (f0 < f1) {
            if (opensUpward && f0 > fm)
                Bracketed(t0, f0, tm, fm, t1, f1, level);
            else
                TwoPoint(t0, f0, tm, fm, level);
        } else if (f0 > f1) {
            if (opensUpward && f1 > fm)
                Bracketed(t0, f0, tm, fm, t1, f1, level);
            else
                TwoPoint(tm, fm, t1, f1, level);
        } else {
            TwoPoint(t0, f0, tm, fm, level);
            TwoPoint(tm, fm, t1, f1, level);
        }
    }

    void Bracketed(float t0, float f0, float tm, float fm, float t1, float f1, int32_t level)
    {
        for (int32_t iteration = 0; iteration < m_MaxBracket; ++iteration) {
            Offer(tm, fm);
            if (std::fabs(t1 - t0) <= 0.0002f * std::fabs(tm) + 1e-8f)
                return;
            const float a = (t1 - tm) * (f0 - fm);
            const float b = (t0 - tm) * (f1 - fm);
            if (std::fabs(a - b) < 1e-8f)
                return;
            // The vertex of the parabola through the three points.
            const float tv = tm + 0.5f * ((t1 - tm) * a - (t0 - tm) * b) / (a - b);
            const float fv = Evaluate(tv);
            if (tv < tm) {
                if (fv < fm) {
                    t1 = tm;
                    f1 = fm;
                    tm = tv;
                    fm = fv;
                } else {
                    t0 = tv;
                    f0 = fv;
                }
            } else if (tv > tm) {
                if (fv < fm) {
                    t0 = tm;
                    f0 = fm;
                    tm = tv;
                    fm = fv;
                } else {
                    t1 = tv;
                    f1 = fv;
                }
            } else {
                TwoPoint(t0, f0, tm, fm, level);
                TwoPoint(tm, fm, t1, f1, level);
            }
        }
    }

    DirectionSetMinimizer& m_Owner;
    const float* m_Direction;
    int32_t m_Level;
    int32_t m_MaxBracket;
    float m_BestT = 0.0f;
    float m_BestF = 0.0f;
};

DirectionSetMinimizer::DirectionSetMinimizer(int32_t dimensions, Function function, int32_t maxLevel,
                                             int32_t maxBracket, int32_t maxIterations, void* userData)
    : m_Dimensions(dimensions), m_Function(function), m_MaxLevel(maxLevel), m_MaxBracket(maxBracket),
      m_MaxIterations(maxIterations), m_UserData(userData), m_Current(AllocateArray<float>(dimensions)),
      m_Saved(AllocateArray<float>(dimensions)), m_DirectionStorage(AllocateArray<float>(dimensions * (dimensions + 1))),
      m_Directions(AllocateArray<float*>(dimensions + 1)), m_LineArgument(AllocateArray<float>(dimensions)),
      m_CurrentValue(0.0f)
{
    if (m_DirectionStorage && m_Directions)
        for (int32_t i = 0; i <= dimensions; ++i)
            m_Directions[i] = m_DirectionStorage + i * dimensions;
}

DirectionSetMinimizer::~DirectionSetMinimizer()
{
    FreeArray(m_Current);
    FreeArray(m_Saved);
    FreeArray(m_DirectionStorage);
    FreeArray(m_Directions);
    FreeArray(m_LineArgument);
}

bool DirectionSetMinimizer::IsValid() const
{
    return m_Current && m_Saved && m_DirectionStorage && m_Directions && m_LineArgument;
}

void DirectionSetMinimizer::SearchAlong(const float* direction, const float* lower, const float* upper)
{
    // The range of lambda that keeps current + lambda direction in the bounds,
    // always holding 0.
    float l0 = MATH_F32_NEGATIVE_INFINITE.f;
    float l1 = MATH_F32_POSITIVE_INFINITE.f;
    for (int32_t i = 0; i < m_Dimensions; ++i) {
        const float d = direction[i];
        if (d > 0.0f) {
            l0 = Max(l0, (lower[i] - m_Current[i]) / d);
            l1 = Min(l1, (upper[i] - m_Current[i]) / d);
        } else if (d < 0.0f) {
            l1 = Min(l1, (lower[i] - m_Current[i]) / d);
            l0 = Max(l0, (upper[i] - m_Current[i]) / d);
        }
    }
    if (l0 > 0.0f)
        l0 = 0.0f;
    if (l1 < 0.0f)
        l1 = 0.0f;
    if (!std::isfinite(l0) || !std::isfinite(l1))
        return; // a direction of zero length: nowhere to go

    LineMinimizer line(*this, direction);
    float lambda, value;
    line.GetMinimum(l0, l1, 0.0f, lambda, value);
    if (!std::isfinite(lambda))
        return; // the function gave nothing comparable: stay put
    for (int32_t i = 0; i < m_Dimensions; ++i)
        m_Current[i] += lambda * direction[i];
    m_CurrentValue = value;
}

void DirectionSetMinimizer::GetMinimum(const float* lower, const float* upper, const float* initial, float* result,
                                       float& minimum)
{
    const int32_t n = m_Dimensions;
    m_CurrentValue = Evaluate(initial);
    std::memcpy(m_Current, initial, n * sizeof(float));
    std::memcpy(m_Saved, initial, n * sizeof(float));
    std::memset(m_DirectionStorage, 0, n * (n + 1) * sizeof(float));
    for (int32_t i = 0; i <= n; ++i)
        m_Directions[i] = m_DirectionStorage + i * n;
    for (int32_t i = 0; i < n; ++i)
        m_Directions[i][i] = 1.0f;

    for (int32_t iteration = 0; iteration < m_MaxIterations; ++iteration) {
        for (int32_t i = 0; i < n; ++i)
            SearchAlong(m_Directions[i], lower, upper);

        // The conjugate direction: where this sweep went.
        float* conjugate = m_Directions[n];
        float square = 0.0f;
        for (int32_t i = 0; i < n; ++i) {
            conjugate[i] = m_Current[i] - m_Saved[i];
            square += conjugate[i] * conjugate[i];
        }
        const float length = std::sqrt(square);
        if (length < 1e-6f)
            break;
        for (int32_t i = 0; i < n; ++i)
            conjugate[i] /= length;
        SearchAlong(conjugate, lower, upper);

        // Drop the oldest direction; its storage takes the next conjugate.
        float* oldest = m_Directions[0];
        for (int32_t i = 0; i < n - 1; ++i)
            m_Directions[i] = m_Directions[i + 1];
        m_Directions[n - 1] = conjugate;
        m_Directions[n] = oldest;

        std::memcpy(m_Saved, m_Current, n * sizeof(float));
    }

    std::memcpy(result, m_Current, n * sizeof(float));
    minimum = m_CurrentValue;
}

} // namespace oxa
