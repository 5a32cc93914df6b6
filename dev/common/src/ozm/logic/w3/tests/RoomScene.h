#pragma once

// The whole vantrel puzzle room: its helper, light chain, instrument, locks,
// figurines and coordinator in one node, with every variable they share.

#include "VantrelScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include "world/LayerRecord.h"

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_vt_locks.h>

#include <test_support/DebuggerCapture.h>

#include <string>

namespace ai_bench::vantrel {

inline void DescribeRoomWorld(Bench& bench)
{
    MakeStandardGlobal(bench, kElsewhere);
    ai::InitAi_w3();
    ai::w3_vt_locks::ResetSharedLockStates();
    ContextTable global = VantrelGlobal();
    AddInstrumentGlobal(global);
    AddLockGlobal(global);
    AddFigurineGlobal(global);
    AddManagerGlobal(global);
    bench.Describe(global);
    PlaceLightCurves();
    {
        // The layer has no pictures, which its loading reports.
        oxa::test::DebuggerCapture capture;
        ai_test::LayerRecord record;
        record.states = {"state_default", "off", "on"};
        bench.Place(*bench.Manager()->GetGlobalContext(), "vantrel_layer", ai_test::MakeLayer(record));
    }
    for (const char* node : {kElsewhere, "w3_z05_n080", "w3_z05_n110"})
        bench.Describe(ContextTable(node).Add("floor", "geometry"));
}

inline void DescribeRoom(Bench& bench, const std::string& managerInit = InitFile(ManagerKeys()).Text())
{
    ContextTable room(kRoom);
    AddUtils(room);
    AddLightChain(room);
    AddInstrument(room, InitFile(InstrumentKeys()).Text());
    AddLocks(room, InitFile(LockKeys()).Text());
    AddFigurines(room, InitFile(FigurineKeys()).Text());
    AddManager(room, managerInit);
    bench.Describe(room);
}

} // namespace ai_bench::vantrel
