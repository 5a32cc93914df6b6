#pragma once

#include <ozm_tavik/FaceType.h>

#include <base/BoundingVolume.h>
#include <base/Plane.h>
#include <base/RefPtr.h>

#include <array>
#include <cstdint>
#include <vector>

namespace oxa {
class Frustum;
} // namespace oxa

namespace tavik {

// Which faces of the viewer's cube, and which of their 3 x 3 and 6 x 6
// cells, meet the camera frustum this frame. The faces are asked once per
// frame by Update; a cell is asked the first time it is wanted in a frame
// and its state kept for the frame. A query always asks its face first, so
// the cells of a face out of view are never reported visible. The volumes
// never move: while the frames' planes stay the same bit for bit (a camera
// at rest), each volume's answer is the one found the first time, and only
// volumes not yet asked under those planes are tested.
class CubeSliceVisibility {
public:
    static constexpr uint8_t kCulled = 0;
    static constexpr uint8_t kVisible = 1;
    static constexpr uint8_t kUntested = 0xFF;

    // Created on first use under the global instance lock.
    static CubeSliceVisibility& GetInstance();

    CubeSliceVisibility(const CubeSliceVisibility&) = delete;
    CubeSliceVisibility& operator=(const CubeSliceVisibility&) = delete;

    // Takes the frame's frustum (kept, not copied: it must live, unchanged,
    // until the next Update) and asks the six faces.
    void Update(oxa::Frustum* frustum);
    bool IsFaceVisible(uint32_t face) const;
    bool IsCell3Visible(uint32_t face, uint32_t row, uint32_t column);
    bool IsCell6Visible(uint32_t face, uint32_t row, uint32_t column);

    // The state recorded for a face or cell (kCulled, kVisible, kUntested).
    uint8_t GetFaceState(uint32_t face) const { return face < kFaceTypeCount ? m_FaceState[face] : kCulled; }
    uint8_t GetCell3State(uint32_t face, uint32_t row, uint32_t column) const;
    uint8_t GetCell6State(uint32_t face, uint32_t row, uint32_t column) const;
    // How many volume tests were made since the last Reset (answers known
    // from earlier frames under the same planes are not tests).
    uint32_t GetTestCount() const { return m_TestCount; }

    // Forgets the frame and the answers: no frustum, every state untested
    // (tests start from a known state; the volumes are kept).
    void Reset();

private:
    template <uint32_t N>
    struct Grid {
        std::array<uint8_t, kFaceTypeCount * N * N> m_State;
        // The answers under m_AnswerPlanes, kUntested where not yet found.
        std::array<uint8_t, kFaceTypeCount * N * N> m_Answer;
        std::array<oxa::RefPtr<oxa::BoundingVolume>, kFaceTypeCount * N * N> m_Volumes;
        bool m_Built = false;
    };

    CubeSliceVisibility();

    template <uint32_t N>
    static void BuildGrid(Grid<N>& grid);
    template <uint32_t N>
    bool IsCellVisible(Grid<N>& grid, uint32_t face, uint32_t row, uint32_t column);
    // The volume's state under the frame's planes: its kept answer, or a
    // test whose answer is kept.
    uint8_t Ask(oxa::BoundingVolume* volume, uint8_t& answer);
    // Forgets the answers unless `frustum` holds the planes they were found
    // against.
    void KeepAnswersFor(const oxa::Frustum& frustum);
    void ForgetAnswers();

    oxa::Frustum* m_Frustum = nullptr;
    std::array<uint8_t, kFaceTypeCount> m_FaceState;
    std::array<uint8_t, kFaceTypeCount> m_FaceAnswer;
    std::array<oxa::RefPtr<oxa::BoundingVolume>, kFaceTypeCount> m_FaceVolumes;
    bool m_FaceVolumesBuilt = false;
    Grid<3> m_Grid3;
    Grid<6> m_Grid6;
    uint32_t m_TestCount = 0;
    // A copy of the planes the answers were found against.
    std::vector<oxa::Plane> m_AnswerPlanes;
};

} // namespace tavik
