#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/RandomUniform.h>
#include <base/Signal.h>
#include <base/String.h>
#include <base/Vector3.h>

#include <cstdint>

namespace tavik {
class Resource;
struct MouseEvent;
} // namespace tavik

namespace ai {

class AiGeometryColorController;
class AiGeometryColorControllerPSSprite;
class AiSplinePath;

// The 42 memories of the dream world: clones of one multi-geometry that fly
// in from afar into a formation around the camera, each wearing one of seven
// colours (0 is white). Passing the cursor over a memory steps it to the
// next colour; going back twice to the memory the cursor came from scrambles
// that memory's neighbours. When every memory is white they fly together
// toward memory 0's direction. Each memory carries an orbiting particle
// clone whose wide orbit marks the memory touched last. The dream-world node
// drives the formation and the start of the puzzle and listens to the three
// signals.
class w4_dreamworld_puzzle : public Ai {
public:
    static constexpr uint32_t kMemories = 42;
    static constexpr uint32_t kColours = 7;
    static constexpr uint32_t kNeighbours = 6;
    static constexpr uint32_t kNoMemory = 99;

    using Signal = oxa::Signal<oxa::DescArg0<void>, 1>;

    // The children of a memory's particle clone.
    struct MemoryParticles {
        ResPtr system;
        ResPtr emitter;
        ResPtr orbital;
        ResPtr handRepulsor;
        ResPtr renderer;
    };

    w4_dreamworld_puzzle();
    ~w4_dreamworld_puzzle() override;
    w4_dreamworld_puzzle(const w4_dreamworld_puzzle&) = delete;
    w4_dreamworld_puzzle& operator=(const w4_dreamworld_puzzle&) = delete;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // What the dream-world node calls.
    ResPtr GetFirstMemory();
    void OnMemoryTimer(Timer& timer, uint32_t memory);
    void LaunchOtherMemories();
    void StartPuzzle();
    void EnableMemoryHover(uint32_t memory, bool enable);
    void PlayMemoryFades(bool fadeIn);

    Timer& GetMemoryTimer(uint32_t memory) { return m_memoryTimers[memory % kMemories]; }
    AiSplinePath* GetMemoryPath(uint32_t memory) const { return m_splinePaths[memory % kMemories]; }
    Signal& GetSignalFormationCompleted() { return m_signalFormationCompleted; }
    Signal& GetSignalSolved() { return m_signalSolved; }
    Signal& GetSignalMemoriesGathered() { return m_signalMemoriesGathered; }

    void OnFirstFrame(uint32_t deltaMs, uint32_t frameNumber);
    void OnFrame(uint32_t deltaMs, uint32_t frameNumber);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnMouse(const tavik::MouseEvent& event);
    void OnMemoryPathEnd(uint32_t pathIndex, uint32_t memory);
    void OnMemoryArrived();
    void OnMemoryCursorEnter(tavik::Resource* resource, uint32_t memory);

    // The puzzle's state, as the tests and the node read it.
    uint32_t GetColour(uint32_t memory) const { return m_colour[memory % kMemories]; }
    uint32_t GetWhiteCount() const { return m_whiteCount; }
    uint32_t GetNeighbour(uint32_t memory, uint32_t slot) const
    {
        return m_memoriesNear[memory % kMemories][slot % kNeighbours];
    }
    oxa::Vector3 GetPosition(uint32_t memory) const;
    MemoryParticles& GetParticles(uint32_t memory) { return m_memories[memory % kMemories]; }
    ResPtr& GetVariableFinish() { return m_isDreamworldPuzzleFinish; }
    ResPtr& GetVariableFirstTime() { return m_isDreamworldPuzzleFirstTime; }
    bool IsFinished() const { return m_finished; }
    bool IsFirstTime() const { return m_firstTime; }
    // Sets a memory's colour index at once, without sounds or scrolls: the
    // tests' way to reach a position of the puzzle.
    void ForceColour(uint32_t memory, uint32_t colour);

private:
    enum class Step { Next, Random };

    void ReadPositions(InitStruct& init);
    void ReadNeighbours(InitStruct& init);
    void MakeParticleClones();
    void PrepareMemory(uint32_t memory, const oxa::Vector3& plusSide);
    void PlaceWaypoints(uint32_t memory, const ResPtr& clone, const oxa::Vector3& plusSide);
    void PrepareHover(uint32_t memory);
    void PrepareParticles(uint32_t memory);
    void InitMemoryTextures();
    void InitMemoryColours();
    void ChangeMemoryColour(uint32_t memory, Step step);
    void ScrollToColour(uint32_t memory, uint32_t colour);
    void SetAllHovers(bool enable);
    void SolvedTest();
    ResPtr Clone(uint32_t memory);

    oxa::RandomUniform m_randomGenerator{0};
    Signal m_signalFormationCompleted;
    Signal m_signalSolved;
    Signal m_signalMemoriesGathered;

    ResPtr m_isDreamworldPuzzleFinish;
    ResPtr m_isDreamworldPuzzleFirstTime;
    bool m_finished = false;
    bool m_firstTime = false;
    ResPtr m_multiGeoMemories;
    // The multi-geometry's clones, bound at activation: the frame reaches
    // them without a lookup.
    ResPtr m_clones[kMemories];
    ResPtr m_psMemoryOrbitalSource;
    // Read and kept: nothing uses these two.
    ResPtr m_psMemoryOrbitalSourceE;
    ResPtr m_psMemoryOrbitalSourceO;
    MemoryParticles m_memories[kMemories];
    ResPtr m_pGCCPSSprite_MemoryOrbitalResPtr[kMemories];
    AiGeometryColorControllerPSSprite* m_spriteControllers[kMemories] = {};
    uint32_t m_changeColorTime = 1000;
    uint32_t m_hoverCurrent = 0;
    uint32_t m_hoverPrevious = kNoMemory;
    uint32_t m_returnTarget = kNoMemory;
    uint32_t m_returnCount = 0;
    uint32_t m_whiteCount = 1;
    uint32_t m_memoriesFormationDuration = 20000;
    float m_distanceMemoriesFar = 10.0f;
    float m_distanceMemoriesNear = 10.0f;
    float m_x[kMemories] = {};
    float m_y[kMemories] = {};
    float m_z[kMemories] = {};
    float m_uvStep = 1.0f / 7.0f;
    float m_memoriesDistToCamAtOskerline = 150.0f;
    float m_memoriesDistOnSide = 50.0f;
    ResPtr m_hotspotMemories[kMemories];
    uint32_t m_memoriesNear[kMemories][kNeighbours] = {};
    uint32_t m_colour[kMemories] = {};
    ResPtr m_interpolatorFadeInOutSource;
    ResPtr m_fades[kMemories];
    ResPtr m_geoColorControllerResPtr[kMemories];
    AiGeometryColorController* m_colourControllers[kMemories] = {};
    ResPtr m_aiSplinePathMemoriesResPtr[kMemories];
    AiSplinePath* m_splinePaths[kMemories] = {};
    uint32_t m_pathEndCount = 0;
    uint32_t m_arrivedCount = 0;
    Timer m_memoryTimers[kMemories];
    oxa::Vector3 m_sideOffsetPlus;
    oxa::Vector3 m_sideOffsetMinus;
    // The gathering point, from memory 0's direction.
    oxa::Vector3 m_gatheringPoint;
    // The colours' sounds by colour index.
    ResPtr m_colourSounds[kColours];
    ResPtr m_cmd_snd_disco;
    // This object's number in clone names.
    uint32_t m_cloneNumber;
};

} // namespace ai
