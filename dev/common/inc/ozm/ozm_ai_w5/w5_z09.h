#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

namespace tavik {
class Resource;
}

namespace ai {

// Zone 9's nodes without logic of their own: each gives its node a logic
// object that does what the base does.
class w5_z09_n010 : public Ai {
public:
    static Ai* Create();
};
class w5_z09_n020 : public Ai {
public:
    static Ai* Create();
};
class w5_z09_n050 : public Ai {
public:
    static Ai* Create();
};
class w5_z09_n060 : public Ai {
public:
    static Ai* Create();
};
class w5_z09_n070 : public Ai {
public:
    static Ai* Create();
};

// Node 30: the fireplace button plays its press on each click.
class w5_z09_n030 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnClick(tavik::Resource* clicked, bool& handled, bool& stop);

    ResPtr m_fplacebutton_panel;
    ResPtr m_fplacebutton_panel_video;
};

// Node 40: a click on the desk lamp runs the node's command block, which
// holds what the lamp does.
class w5_z09_n040 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnClick(tavik::Resource* clicked, bool& handled, bool& stop);

    ResPtr m_lampclick_panel;
    ResPtr m_lampclick_cmdblk;
};

} // namespace ai
