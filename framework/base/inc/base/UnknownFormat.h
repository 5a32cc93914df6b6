#pragma once

// Thrown by oxa::GenericReader::Create when a stream begins with neither
// binary header. Outside the exception tree on purpose: callers that probe a
// stream catch exactly this.
struct UnknownFormat {};
