#include <ozm_ai_tavik/AiTransitionFade.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Warning.h>

#include <cmath>

namespace ai {

namespace {

// The amulet manager finds its object on first use; a game without one
// never shows the amulet.
bool InAmulet()
{
    if (!AiAmuletManager::HasInstance() && !ResPtr::ResourceExist(AiAmuletManager::kResourceName))
        return false;
    return AiAmuletManager::GetInstance().IsInAmulet();
}

} // namespace

Ai* AiTransitionFade::Create() { return CreateLogic<AiTransitionFade>(); }

AiTransitionFade::~AiTransitionFade() { ReleaseInput(); }

void AiTransitionFade::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_fadingTime", m_fadingTime, kDefaultFadingTime);
    // A fade that never ends would keep the player's input off for good.
    if (!std::isfinite(m_fadingTime) || m_fadingTime < 0.0f) {
        AI_WARNING("AiTransitionFade: the fading time %g is no duration; %g ms is used", m_fadingTime,
                   kDefaultFadingTime);
        m_fadingTime = kDefaultFadingTime;
    }
}

void AiTransitionFade::OnActivate()
{
    Connect(AfxGrabGetSignalGrab(), this, &AiTransitionFade::OnPictureGrabbed, 0);
    DisableConnection(AfxGrabGetSignalGrab(), this, &AiTransitionFade::OnPictureGrabbed);
    Connect(ContextGetSignalRequested(), this, &AiTransitionFade::OnNewContextRequested, 0);
    Connect(ContextGetSignalRequestWithdrawn(), this, &AiTransitionFade::OnRequestWithdrawn, 0);
    Connect(ContextGetSignalRequestResume(), this, &AiTransitionFade::OnRequestContextResume, 2);
    Connect(ContextGetSignalActivate(), this, &AiTransitionFade::OnNewContextActivated, 2);
    DisableConnection(ContextGetSignalActivate(), this, &AiTransitionFade::OnNewContextActivated);
    Connect(EngineGetSignalDoFrame(), this, &AiTransitionFade::OnNewContextPostActivate, 5);
    DisableConnection(EngineGetSignalDoFrame(), this, &AiTransitionFade::OnNewContextPostActivate);
    Connect(AfxCrossFaderGetSignalFadeFinished(), this, &AiTransitionFade::OnFadingFinished, 0);
    AfxCrossFaderSetFadingTime(m_fadingTime);
}

void AiTransitionFade::EnableFade()
{
    EnableConnection(ContextGetSignalRequested(), this, &AiTransitionFade::OnNewContextRequested);
}

void AiTransitionFade::DisableFade()
{
    DisableConnection(ContextGetSignalRequested(), this, &AiTransitionFade::OnNewContextRequested);
}

void AiTransitionFade::OnNewContextRequested(uint32_t, uint32_t, uint32_t)
{
    if (InAmulet())
        return;
    if (m_hideResumedNode) {
        // The picture of the hidden node already covers the screen: the
        // fade that waits goes on after the activation.
        EnableConnection(ContextGetSignalActivate(), this, &AiTransitionFade::OnNewContextActivated);
        m_hideResumedNode = false;
        return;
    }
    BeginFadingProcess();
    m_forPendingChange = true;
}

// The change will not run: no node comes to fade over, and the picture, if
// it was taken, must not keep the player's input off until some later
// activation.
void AiTransitionFade::OnRequestWithdrawn(uint32_t, uint32_t, uint32_t)
{
    if (!m_forPendingChange)
        return;
    m_forPendingChange = false;
    DisableConnection(AfxGrabGetSignalGrab(), this, &AiTransitionFade::OnPictureGrabbed);
    m_awaitingPicture = false;
    DisableConnection(ContextGetSignalActivate(), this, &AiTransitionFade::OnNewContextActivated);
    ReleaseInput();
}

void AiTransitionFade::OnRequestContextResume(uint32_t, uint32_t, uint32_t, bool& resume)
{
    if (!resume)
        return;
    BeginFadingProcess();
}

void AiTransitionFade::BeginFadingProcess()
{
    // A fade still under way gives its input back: the next picture takes
    // it off again.
    ReleaseInput();
    m_forPendingChange = false;
    EnableConnection(AfxGrabGetSignalGrab(), this, &AiTransitionFade::OnPictureGrabbed);
    m_awaitingPicture = true;
    // The picture is taken before the hand is drawn: the new node draws its
    // own hand over the fade, wherever it puts it, and one hand shows.
    AfxGrabEnableSpecific(tavik::GrabEffect::GRAB_FULL_VIEWPORT);
    EnableConnection(ContextGetSignalActivate(), this, &AiTransitionFade::OnNewContextActivated);
}

void AiTransitionFade::OnPictureGrabbed(orvo::Texture* picture)
{
    // One picture per process.
    DisableConnection(AfxGrabGetSignalGrab(), this, &AiTransitionFade::OnPictureGrabbed);
    m_awaitingPicture = false;
    InputEnable(false);
    m_fading = true;
    AfxCrossFaderSetSourceTexture(picture);
}

void AiTransitionFade::OnNewContextActivated(uint32_t, uint32_t, uint32_t)
{
    // The new node draws its first picture in the frame after its
    // activation: the fade starts there.
    DisableConnection(ContextGetSignalActivate(), this, &AiTransitionFade::OnNewContextActivated);
    EnableConnection(EngineGetSignalDoFrame(), this, &AiTransitionFade::OnNewContextPostActivate);
    m_forPendingChange = false;
}

void AiTransitionFade::OnNewContextPostActivate(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &AiTransitionFade::OnNewContextPostActivate);
    if (m_fadePaused) {
        AfxCrossFaderUnpauseFade();
        m_fadePaused = false;
        return;
    }
    if (m_awaitingPicture) {
        // The picture asked for did not come before the new node's first
        // frame: nothing was drawn since the request (the game's first
        // node). There is nothing to fade from, and a picture grabbed now
        // would be the new node's own: the node is shown as it is.
        DisableConnection(AfxGrabGetSignalGrab(), this, &AiTransitionFade::OnPictureGrabbed);
        m_awaitingPicture = false;
        return;
    }
    AfxCrossFaderStartFade();
    if (m_hideResumedNode) {
        // The grabbed picture keeps covering the node until the next
        // activation.
        AfxCrossFaderPauseFade();
        m_fadePaused = true;
    }
}

void AiTransitionFade::OnFadingFinished() { ReleaseInput(); }

void AiTransitionFade::ReleaseInput()
{
    // Input disables are counted: giving back one the fade does not hold
    // would release another owner's.
    if (!m_fading)
        return;
    InputEnable(true);
    m_fading = false;
}

} // namespace ai
