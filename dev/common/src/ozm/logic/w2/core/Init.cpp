/*
 * Binds the class names of world 2 to the functions that create them, and hands these pairs over
 * for registration one section at a time. Constant arrays hold the rows, kSections ties each array
 * to its zone number, and InitAi_w2 walks kSections through the two accessors. Nothing is
 * registered until InitAi_w2 runs, so it has to come before a node is entered by its class name. A
 * new class needs its header and a row here; a new zone also needs an entry in kSections, or its
 * array is never reached.
 */
#include <ozm_ai_w2/Init.h>

#include "Sections.h"

#include <ozm_ai_w2/w2_instrument_music.h>
#include <ozm_ai_w2/w2_joyride.h>
#include <ozm_ai_w2/w2_telescope.h>
#include <ozm_ai_w2/w2_z01.h>
#include <ozm_ai_w2/w2_z01_shipwreck.h>
#include <ozm_ai_w2/w2_z02.h>
#include <ozm_ai_w2/w2_z02_breaking_wall.h>
#include <ozm_ai_w2/w2_z02_n070.h>
#include <ozm_ai_w2/w2_z02_n230.h>
#include <ozm_ai_w2/w2_z03.h>
#include <ozm_ai_w2/w2_z03_n072.h>
#include <ozm_ai_w2/w2_z03_n073.h>
#include <ozm_ai_w2/w2_z04.h>
#include <ozm_ai_w2/w2_z05.h>
#include <ozm_ai_w2/w2_z06.h>
#include <ozm_ai_w2/w2_z06_rails.h>
#include <ozm_ai_w2/w2_z06_totem.h>
#include <ozm_ai_w2/w2_z07.h>
#include <ozm_ai_w2/w2_z12.h>

#include <iterator>

namespace ai {

namespace detail {

namespace {

// Each section's rows land here with their classes, in the section's order;
// a later row of the same name would replace an earlier one.
const CreatorRow kWorldWide[] = {
    {"w2_instrument_music", &w2_instrument_music::Create},
    {"w2_joyride", &w2_joyride::Create},
    {"w2_telescope", &w2_telescope::Create},
    {"w2_poison", &w2_poison::Create},
};

// Name and class are paired by hand: the compiler checks that the class and its Create exist, but
// a misspelt string still builds and registers the class under the wrong name.
const CreatorRow kZone1[] = {
    {"w2_z01_n010", &w2_z01_n010::Create},
    {"w2_z01_n030", &w2_z01_n030::Create},
    {"w2_z01_n040", &w2_z01_n040::Create},
    {"w2_z01_n050", &w2_z01_n050::Create},
    {"w2_z01_n070", &w2_z01_n070::Create},
    {"w2_z01_n080", &w2_z01_n080::Create},
    {"w2_z01_n090", &w2_z01_n090::Create},
    {"w2_z01_n100", &w2_z01_n100::Create},
    {"w2_z01_n140", &w2_z01_n140::Create},
    {"w2_z01_n150", &w2_z01_n150::Create},
    {"w2_z01_n160", &w2_z01_n160::Create},
    {"w2_z01_n170", &w2_z01_n170::Create},
    {"w2_z01_n190", &w2_z01_n190::Create},
    {"w2_z01_flyscav", &w2_z01_flyscav::Create},
    {"w2_z01_tangage", &w2_z01_tangage::Create},
};

const CreatorRow kZone2[] = {
    {"w2_z02_n010", &w2_z02_n010::Create},
    {"w2_z02_n012", &w2_z02_n012::Create},
    {"w2_z02_n020", &w2_z02_n020::Create},
    {"w2_z02_n070", &w2_z02_n070::Create},
    {"w2_z02_n100", &w2_z02_n100::Create},
    {"w2_z02_n190", &w2_z02_n190::Create},
    {"w2_z02_n230", &w2_z02_n230::Create},
    {"w2_z02_breaking_wall", &w2_z02_breaking_wall::Create},
    {"w2_z02_electricsnd", &w2_z02_electricsnd::Create},
};

// The last row's long name is a single key for a single class, like the rows above it.
const CreatorRow kZone3[] = {
    {"w2_z03_n030", &w2_z03_n030::Create},
    {"w2_z03_n050", &w2_z03_n050::Create},
    {"w2_z03_n070", &w2_z03_n070::Create},
    {"w2_z03_n071", &w2_z03_n071::Create},
    {"w2_z03_n072", &w2_z03_n072::Create},
    {"w2_z03_n073", &w2_z03_n073::Create},
    {"w2_z03_n020_070_072", &w2_z03_n020_070_072::Create},
};

// A name need not carry its zone, as herbivore_click shows: the zone number comes from the entry
// in kSections. The rows need not follow node numbers either, since no name occurs twice.
const CreatorRow kZone4[] = {
    {"w2_z04_n010", &w2_z04_n010::Create},
    {"w2_z04_n030", &w2_z04_n030::Create},
    {"w2_z04_n080", &w2_z04_n080::Create},
    {"w2_z04_n060", &w2_z04_n060::Create},
    {"w2_z04_n070", &w2_z04_n070::Create},
    {"herbivore_click", &herbivore_click::Create},
};

// The x in w2_z05_n08x is a plain letter of the class's name, so that row stands beside
// w2_z05_n080 and does not cover it.
const CreatorRow kZone5[] = {
    {"w2_z05_n040", &w2_z05_n040::Create},
    {"w2_z05_n060", &w2_z05_n060::Create},
    {"w2_z05_n080", &w2_z05_n080::Create},
    {"w2_z05_n08x", &w2_z05_n08x::Create},
    {"w2_z05_n090", &w2_z05_n090::Create},
    {"w2_z05_n110", &w2_z05_n110::Create},
    {"w2_z05_n130", &w2_z05_n130::Create},
    {"w2_z05_n140", &w2_z05_n140::Create},
    {"w2_z05_n150", &w2_z05_n150::Create},
    {"w2_z05_n160", &w2_z05_n160::Create},
    {"w2_z05_n170", &w2_z05_n170::Create},
    {"w2_z05_n171", &w2_z05_n171::Create},
};

const CreatorRow kZone6[] = {
    {"w2_z06_n010", &w2_z06_n010::Create},
    {"w2_z06_n020", &w2_z06_n020::Create},
    {"w2_z06_n040", &w2_z06_n040::Create},
    {"w2_z06_n050", &w2_z06_n050::Create},
    {"w2_z06_n060", &w2_z06_n060::Create},
    {"w2_z06_n090", &w2_z06_n090::Create},
    {"w2_z06_n120", &w2_z06_n120::Create},
    {"w2_z06_n140", &w2_z06_n140::Create},
    {"w2_z06_n150", &w2_z06_n150::Create},
    {"w2_z06_n170", &w2_z06_n170::Create},
    {"w2_z06_n180", &w2_z06_n180::Create},
};

const CreatorRow kZone7[] = {
    {"w2_z07_n010", &w2_z07_n010::Create},
    {"w2_z07_n020", &w2_z07_n020::Create},
    {"w2_z07_n021", &w2_z07_n021::Create},
    {"w2_z07_n060", &w2_z07_n060::Create},
};

// Zone 12 comes straight after zone 7, so its place in kSections (index 8) differs from its zone
// number.
const CreatorRow kZone12[] = {
    {"w2_z12_n100", &w2_z12_n100::Create},
    {"w2_z12_n120", &w2_z12_n120::Create},
    {"w2_z12_n130", &w2_z12_n130::Create},
    {"w2_z12_n140", &w2_z12_n140::Create},
    {"w2_z12_n150", &w2_z12_n150::Create},
    {"w2_z12_n151", &w2_z12_n151::Create},
    {"w2_z12_n190", &w2_z12_n190::Create},
    {"w2_z12_n200", &w2_z12_n200::Create},
    {"w2_z12_n210", &w2_z12_n210::Create},
    {"w2_z12_timer", &w2_z12_timer::Create},
};

// A section whose classes have not landed yet holds an empty table.
const W2Section kSections[] = {
    {0, kWorldWide},
    {1, kZone1},
    {2, kZone2},
    {3, kZone3},
    {4, kZone4},
    {5, kZone5},
    {6, kZone6},
    {7, kZone7},
    {12, kZone12},
};

} // namespace

// Points at the first element of a static array: the caller must not free it, and takes its length
// from W2SectionCount. Index it by position, not by zone.
const W2Section* W2Sections() { return kSections; }
// Taken from the array's own size, nine at present, so a section added to kSections is counted
// without a change here.
std::size_t W2SectionCount() { return std::size(kSections); }

} // namespace detail

// Keeps no record of having run: a second call hands over the same tables again.
void InitAi_w2()
{
    // The position in kSections alone sets the order; the zone field is not read here.
    for (std::size_t i = 0; i < detail::W2SectionCount(); ++i)
        RegisterCreators(detail::W2Sections()[i].rows);
}

} // namespace ai
