/*
 * Maps class names to the functions that create their logic objects and hands that table to the
 * worldkit's registration. Ten classes go through the CreateLogic template, while
 * AiJournalInterface brings its own Create.
 */
#include <ozm_ai_all/Init.h>

#include "CreatorTable.h"

#include <ozm_ai_all/AiBubbles.h>
#include <ozm_ai_all/AiJournalInterface.h>
#include <ozm_ai_all/SoundDevice.h>
#include <ozm_ai_all/w1_z04_n122.h>
#include <ozm_ai_all/w3_comets.h>
#include <ozm_ai_all/w3_lightning.h>
#include <ozm_ai_all/w4_dreamworld.h>
#include <ozm_ai_all/w4_dreamworld_puzzle.h>
#include <ozm_ai_all/w4_z04_n240.h>
#include <ozm_ai_all/w5_z02_n030.h>
#include <ozm_ai_all/w5_z02_n031.h>

namespace ai {

namespace detail {

namespace {

// The library's classes in registration order; a later row of the same name
// would replace an earlier one.
const CreatorRow kRows[] = {
    {"w1_z04_n122", &CreateLogic<w1_z04_n122>},
    {"w3_comets", &CreateLogic<w3_comets>},
    {"w3_lightning", &CreateLogic<w3_lightning>},
    {"AiBubbles", &CreateLogic<AiBubbles>},
    {"w4_z04_n240", &CreateLogic<w4_z04_n240>},
    {"w4_dreamworld", &CreateLogic<w4_dreamworld>},
    {"w4_dreamworld_puzzle", &CreateLogic<w4_dreamworld_puzzle>},
    {"SoundDevice", &CreateLogic<SoundDevice>},
    {"w5_z02_n030", &CreateLogic<w5_z02_n030>},
    {"w5_z02_n031", &CreateLogic<w5_z02_n031>},
    {"AiJournalInterface", &AiJournalInterface::Create},
};

} // namespace

// The rows have static storage, so a table that refers to them stays valid after the return.
CreatorTable AllCreatorRows() { return kRows; }

} // namespace detail

// Call this before entering a node that names one of these classes.
void InitAi_all() { RegisterCreators(detail::AllCreatorRows()); }

} // namespace ai
