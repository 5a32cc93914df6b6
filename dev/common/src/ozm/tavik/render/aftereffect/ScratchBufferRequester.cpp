#include <ozm_tavik/ScratchBufferRequester.h>

namespace tavik {

ScratchBufferRequester::~ScratchBufferRequester()
{
    // Hand every grant still held back to the manager. Once the manager is
    // gone (program exit) the requests are only memory and are freed here.
    AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast();
    while (!m_Requests.empty()) {
        AfterEffectManager::Request* request = m_Requests.front();
        if (manager) {
            manager->ReleaseScratchBuffer(request, this);
        } else {
            m_Requests.pop_front();
            delete request;
        }
    }
}

} // namespace tavik
