#pragma once

namespace orvo_loader {

// Runs every registration group in the order of RegistrationGroups.cpp.
void RunRegistrationGroups();

} // namespace orvo_loader
