#pragma once

#include <ozm_aisdk/Ai.h>

namespace ai {

// The nodes of zone 1 with no logic of their own: a node's "ai" line names
// one of them, which reads nothing and does nothing.
class w2_z01_n010 : public Ai {
public:
    static Ai* Create();
};

class w2_z01_n030 : public Ai {
public:
    static Ai* Create();
};

class w2_z01_n090 : public Ai {
public:
    static Ai* Create();
};

class w2_z01_n160 : public Ai {
public:
    static Ai* Create();
};

class w2_z01_n190 : public Ai {
public:
    static Ai* Create();
};

} // namespace ai
