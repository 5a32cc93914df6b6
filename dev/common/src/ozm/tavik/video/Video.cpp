#include <ozm_tavik/Video.h>

#include <ozm_tavik/PanelOptimizer.h>

namespace tavik {

const ozm_base::Class Video::ms_class("Video", &Resource::ms_class, 0, nullptr);

void Video::Paused(bool paused)
{
    if (paused != m_Paused)
        Pause();
}

void Video::Pause()
{
    m_Paused = !m_Paused;
    VideoPauseSignal.Emit(this, m_Paused);
}

void Video::Resume()
{
    if (m_Paused)
        Pause();
}

void Video::Stop()
{
    Resume();
    m_Playing = false;
    VideoStopSignal.Emit(this);
}

Video::~Video()
{
    if (PanelOptimizer* optimizer = PanelOptimizer::GetSingletonInstanceFast())
        optimizer->OnRemove(this);
}

void Video::Activate()
{
    Resource::Activate();
    PanelOptimizer::Add(this);
}

void Video::Deactivate()
{
    Resource::Deactivate();
    PanelOptimizer::Remove(this);
}

void Video::FrustumState(uint32_t state)
{
    if (AcceptsFrustumState())
        VideoFrustumSignal.Emit(this, state);
}

} // namespace tavik
