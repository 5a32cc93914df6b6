/*
 * Tells which parts of a cube's faces lie in the view frustum, by whole face, by 3 x 3 cells and
 * by 6 x 6 cells. Update takes the frustum and tests the faces; a cell is tested when it is first
 * asked for. States belong to the current update, while answers last as long as the frustum's
 * planes stay the same, so a still camera costs no new tests. The frustum is kept by pointer and
 * has to outlive the cell queries that follow.
 */
#include <ozm_tavik/CubeSliceVisibility.h>

#include "core/FaceRotation.h"
#include "core/SamePlanes.h"

#include <base/Frustum.h>
#include <base/InstanceManager.h>
#include <base/Matrix44.h>
#include <base/OrientedBox3D.h>

#include <algorithm>
#include <cmath>

namespace tavik {

namespace {

// A thin slab of the unit cube's front face, centred at (x, 0.5, z) in face
// space, turned onto `face`.
oxa::BoundingVolume* FaceSlab(uint32_t face, float x, float z, float halfExtent)
{
    oxa::OrientedBox3D box(oxa::Vector3(x, 0.5f, z), oxa::Vector3(1.0f, 0.0f, 0.0f), oxa::Vector3(0.0f, 1.0f, 0.0f),
                           oxa::Vector3(0.0f, 0.0f, 1.0f), oxa::Vector3(halfExtent, 0.01f, halfExtent));
    return box.CloneAndTransform(FaceRotation(face));
}

} // namespace

CubeSliceVisibility& CubeSliceVisibility::GetInstance()
{
    // The lock guards the construction of the static instance and may be absent, hence the two
    // null checks.
    oxa::CriticalSection* lock = oxa::InstanceManager::GetCriticalSection();
    if (lock)
        lock->Lock();
    static CubeSliceVisibility instance;
    if (lock)
        lock->Unlock();
    return instance;
}

CubeSliceVisibility::CubeSliceVisibility() { Reset(); }

// The volumes and their built flags are left alone, since they depend on the cube and not on a
// camera.
void CubeSliceVisibility::Reset()
{
    m_Frustum = nullptr;
    m_FaceState.fill(kUntested);
    m_Grid3.m_State.fill(kUntested);
    m_Grid6.m_State.fill(kUntested);
    m_TestCount = 0;
    ForgetAnswers();
}

void CubeSliceVisibility::ForgetAnswers()
{
    m_FaceAnswer.fill(kUntested);
    m_Grid3.m_Answer.fill(kUntested);
    m_Grid6.m_Answer.fill(kUntested);
    m_AnswerPlanes.clear();
}

// Answers belong to plane values and not to a frustum object: the same object with moved planes
// discards them, another with equal planes keeps them.
void CubeSliceVisibility::KeepAnswersFor(const oxa::Frustum& frustum)
{
    if (SamePlanes(frustum, m_AnswerPlanes))
        return;
    ForgetAnswers();
    m_AnswerPlanes.assign(frustum.begin(), frustum.end());
}

template <uint32_t N>
void CubeSliceVisibility::BuildGrid(Grid<N>& grid)
{
    if (grid.m_Built)
        return;
    // Row 0 is the top of a face and column 0 its left, as the slices of a
    // texture box count them.
    const float centre = (N - 1) / 2.0f;
    // With N = 3 the centre is 1: columns 0, 1, 2 lie at x = -1/3, 0, 1/3 and rows 0, 1, 2 at z =
    // 1/3, 0, -1/3. A half extent of 1/6 makes them cover the face from -0.5 to 0.5.
    for (uint32_t face = 0; face < kFaceTypeCount; ++face)
        for (uint32_t row = 0; row < N; ++row)
            for (uint32_t column = 0; column < N; ++column)
                grid.m_Volumes[(face * N + row) * N + column] =
                    FaceSlab(face, (column - centre) / N, (centre - row) / N, 0.5f / N);
    grid.m_Built = true;
}

// Runs the culling test once and remembers it in `answer`; m_TestCount counts real tests, not
// questions. m_Frustum must be set.
uint8_t CubeSliceVisibility::Ask(oxa::BoundingVolume* volume, uint8_t& answer)
{
    if (answer == kUntested) {
        ++m_TestCount;
        uint32_t planes = 0;
        answer = volume->IsCulled(*m_Frustum, planes) ? kCulled : kVisible;
    }
    return answer;
}

void CubeSliceVisibility::Update(oxa::Frustum* frustum)
{
    m_Frustum = frustum;
    if (!m_FaceVolumesBuilt) {
        for (uint32_t face = 0; face < kFaceTypeCount; ++face)
            m_FaceVolumes[face] = FaceSlab(face, 0.0f, 0.0f, 0.5f);
        m_FaceVolumesBuilt = true;
    }
    // This has to precede the face tests, which would otherwise reuse answers given for other
    // planes.
    if (frustum)
        KeepAnswersFor(*frustum);
    for (uint32_t face = 0; face < kFaceTypeCount; ++face) {
        m_FaceState[face] = frustum ? Ask(m_FaceVolumes[face].Get(), m_FaceAnswer[face]) : kCulled;
        if (m_FaceState[face] != kVisible)
            continue;
        // A visible face asks its cells again this frame; a culled face
        // keeps what it had, never read since its face answers first.
        BuildGrid(m_Grid3);
        // Face 2 owns cells 18 to 26 of this grid, and 72 to 107 of the finer one.
        std::fill_n(m_Grid3.m_State.begin() + face * 9, 9, kUntested);
        BuildGrid(m_Grid6);
        std::fill_n(m_Grid6.m_State.begin() + face * 36, 36, kUntested);
    }
}

bool CubeSliceVisibility::IsFaceVisible(uint32_t face) const
{
    return face < kFaceTypeCount && m_FaceState[face] == kVisible;
}

template <uint32_t N>
bool CubeSliceVisibility::IsCellVisible(Grid<N>& grid, uint32_t face, uint32_t row, uint32_t column)
{
    // A visible face implies that Update has built the grids, so the volume read below exists.
    if (!IsFaceVisible(face) || row >= N || column >= N || !m_Frustum)
        return false;
    const uint32_t cell = (face * N + row) * N + column;
    uint8_t& state = grid.m_State[cell];
    if (state == kUntested)
        state = Ask(grid.m_Volumes[cell].Get(), grid.m_Answer[cell]);
    return state == kVisible;
}

bool CubeSliceVisibility::IsCell3Visible(uint32_t face, uint32_t row, uint32_t column)
{
    return IsCellVisible(m_Grid3, face, row, column);
}

// Row 5, column 2 lies in row 2, column 1 of the coarse grid.
bool CubeSliceVisibility::IsCell6Visible(uint32_t face, uint32_t row, uint32_t column)
{
    // The 3 x 3 cell holding it answers first: a block out of view costs
    // one test for its four cells.
    return IsCellVisible(m_Grid3, face, row / 2, column / 2) && IsCellVisible(m_Grid6, face, row, column);
}

// Reads the state without testing, so kUntested is a possible result; an address out of range
// gives kCulled.
uint8_t CubeSliceVisibility::GetCell3State(uint32_t face, uint32_t row, uint32_t column) const
{
    return face < kFaceTypeCount && row < 3 && column < 3 ? m_Grid3.m_State[(face * 3 + row) * 3 + column] : kCulled;
}

uint8_t CubeSliceVisibility::GetCell6State(uint32_t face, uint32_t row, uint32_t column) const
{
    return face < kFaceTypeCount && row < 6 && column < 6 ? m_Grid6.m_State[(face * 6 + row) * 6 + column] : kCulled;
}

} // namespace tavik
