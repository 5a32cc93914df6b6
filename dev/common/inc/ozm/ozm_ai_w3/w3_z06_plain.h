#pragma once

#include <ozm_aisdk/Ai.h>

namespace ai {

// Zone 6's nodes with nothing to drive: their contexts name a logic entry,
// which reads no member and does nothing when entered or left.
class w3_z06_n020 : public Ai {
public:
    static Ai* Create();
};

class w3_z06_n090 : public Ai {
public:
    static Ai* Create();
};

} // namespace ai
