#pragma once

// The small nodes of zone 4 around the winch station and the telescope.
// Their reactions are read on activation only: a change of the state while
// a node is active shows at its next activation.

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The floating rock, shown as a bridge once the first winch's rock is up.
class w3_z04_n160 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_rocheflottante_panel;
    ResPtr m_rocheflottante_panel_video;
    ResPtr m_blockingroad_rock_free;
    bool m_rockUp = false;
};

// The winch seen from afar: its layer takes the raised state and one slice
// of the mask is hidden once the first winch's rock is up.
class w3_z04_n180 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_blockingroad_rock_free;
    ResPtr m_layerDefault;
    oxa::BasicString m_layerUp;
    bool m_rockUp = false;
};

// The node of the telescope: its hotspot leads to the close-up.
class w3_z04_n190 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnTelescopeHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);

    // Read and kept; nothing uses it.
    ResPtr m_blockingroad_rock_free;
    ResPtr m_hotspotTelescope;
    // World, zone and node.
    uint32_t m_nodeToGo[3] = {3, 3, 3};
};

// A node with no behaviour of its own.
class w3_z04_n210 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override {}
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct&) override {}
};

} // namespace ai
