/*
 * Sets up the orientation manager with recording slots on its signals, so that a test can step
 * frames with RunFrames and then read the vectors. SetUp builds on the camera fixture and connects
 * the slots; TearDown destroys the manager, then the engine, and only then lets the camera fixture
 * go. The end-of-look-at signal and the vibration generator are static and outlast a test, so both
 * are put into a known state each time.
 */
#pragma once

// A fresh orientation update manager on a fresh engine and camera for each
// test, frames stepped by hand, and what its signals and the end-of-look-at
// signal carry written down.

#include <ozm_tavik_test/FunctionSlot.h>
#include "../camera/CameraFixture.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/OrientationModifierLookAt.h>
#include <ozm_tavik/OrientationModifierVibration.h>
#include <ozm_tavik/OrientationUpdateManager.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik_test {

class OrientationFixture : public CameraFixture {
protected:
    using MoveSlot = FunctionSlot<const oxa::Vector2&>;
    using NameSlot = FunctionSlot<const oxa::BasicString&>;

    void SetUp() override
    {
        CameraFixture::SetUp();
        // A fixed seed makes the vibration values repeat from run to run.
        tavik::COrientationModifierVibration::GetRandomGenerator().Randomize(1);
        // Drops slots an earlier test may have left on the static signal, before this fixture's
        // own is connected.
        tavik::COrientationModifierLookAt::GetSignalEndOfLookAt().DisconnectAll();
        m_manager = tavik::COrientationUpdateManager::GetSingletonInstance();
        m_manager->SignalMove.Connect(m_move);
        m_manager->SignalVibrationMove.Connect(m_vibration);
        m_manager->SignalCursorSmoothMove.Connect(m_cursor);
        m_manager->SignalStartOfLookAt.Connect(m_start);
        tavik::COrientationModifierLookAt::GetSignalEndOfLookAt().Connect(m_end);
    }
    void TearDown() override
    {
        // The manager goes before the engine whose frame signal drives it.
        tavik::COrientationUpdateManager::DestroySingletonInstance();
        // The slots connected here end with the test object while the signal lives on, so it must
        // not keep them.
        tavik::COrientationModifierLookAt::GetSignalEndOfLookAt().DisconnectAll();
        tavik::Engine::DestroySingletonInstance();
        CameraFixture::TearDown();
    }

    void RunFrames(uint32_t count, uint32_t step)
    {
        // The frame number starts at 1 and keeps rising over several calls within a test.
        for (uint32_t i = 0; i < count; ++i)
            tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(step, ++m_frame);
    }
    // Forgets the recorded moves only; the names and the frame number stay.
    void Clear()
    {
        m_moves.clear();
        m_vibrations.clear();
        m_cursorMoves.clear();
    }

    // Belongs to the singleton and is usable between SetUp and TearDown only.
    tavik::COrientationUpdateManager* m_manager = nullptr;
    uint32_t m_frame = 0;
    std::vector<oxa::Vector2> m_moves;
    std::vector<oxa::Vector2> m_vibrations;
    std::vector<oxa::Vector2> m_cursorMoves;
    // Both signals write here, so the list also shows the order of starts and ends.
    std::vector<std::string> m_names; // "start:<name>" and "end:<name>"

private:
    // The slots are declared after the vectors they write to, so they are destroyed first.
    MoveSlot m_move{[this](const oxa::Vector2& v) { m_moves.push_back(v); }};
    MoveSlot m_vibration{[this](const oxa::Vector2& v) { m_vibrations.push_back(v); }};
    MoveSlot m_cursor{[this](const oxa::Vector2& v) { m_cursorMoves.push_back(v); }};
    NameSlot m_start{[this](const oxa::BasicString& n) { m_names.push_back("start:" + std::string(n.c_str())); }};
    NameSlot m_end{[this](const oxa::BasicString& n) { m_names.push_back("end:" + std::string(n.c_str())); }};
};

} // namespace tavik_test
