#include "RegistrationGroups.h"

namespace orvo_loader {

// Each group constructs its descriptors as function-local statics: the first
// run registers them, later runs find them constructed, and they are
// destroyed (unregistered) in reverse order when the program ends. A group is
// defined beside the records it registers.
void RegisterVertexArrays();
void RegisterFonts();

namespace {

// The groups in registration order; a class's place in this list is its
// place in the class registry's history, which nothing may reorder.
constexpr void (*kRegistrationGroups[])() = {
    &RegisterVertexArrays,           // orvo::ArrayVertexIndex ... orvo::ArrayVertexBlendingWeight
    &RegisterFonts,                  // orvo_tools::Font: always the last group
};

} // namespace

void RunRegistrationGroups()
{
    for (void (*group)() : kRegistrationGroups)
        group();
}

} // namespace orvo_loader
