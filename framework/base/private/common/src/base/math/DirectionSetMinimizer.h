#pragma once

#include <cstdint>

namespace oxa {

// A bounded minimiser of a function of N floats: line searches along a set of
// directions that starts as the unit axes and takes in, after each sweep, the
// direction the sweep moved along (the conjugate direction), until a sweep
// moves less than 1e-6 or the iterations run out.
class DirectionSetMinimizer {
public:
    using Function = float (*)(const float* point, void* userData);

    // The arrays come from the general allocator; IsValid answers false when
    // one of them could not be had, and the minimiser must not be used then.
    DirectionSetMinimizer(int32_t dimensions, Function function, int32_t maxLevel, int32_t maxBracket,
                          int32_t maxIterations, void* userData);
    ~DirectionSetMinimizer();

    DirectionSetMinimizer(const DirectionSetMinimizer&) = delete;
    DirectionSetMinimizer& operator=(const DirectionSetMinimizer&) = delete;

    bool IsValid() const;

    // Minimises the function over the box lower <= t <= upper from initial.
    void GetMinimum(const float* lower, const float* upper, const float* initial, float* result, float& minimum);

private:
    class LineMinimizer;

    float Evaluate(const float* point) { return m_Function(point, m_UserData); }
    // Searches the line current + lambda direction inside the bounds and moves
    // current to its minimum.
    void SearchAlong(const float* direction, const float* lower, const float* upper);

    int32_t m_Dimensions;
    Function m_Function;
    int32_t m_MaxLevel;
    int32_t m_MaxBracket;
    int32_t m_MaxIterations;
    void* m_UserData;

    float* m_Current;
    float* m_Saved;
    float* m_DirectionStorage; // N x (N + 1)
    float** m_Directions;      // N + 1 pointers into it; the last is the conjugate
    float* m_LineArgument;     // current + lambda direction
    float m_CurrentValue;
};

} // namespace oxa
