#include "core/async/Coalescer.h"

namespace pellory {

Coalescer::Coalescer(const char* tag, Work work)
    : m_sender(tag, [work = std::move(work)](std::monostate, std::stop_token stop) { return work(stop); })
{
}

void Coalescer::request()
{
    m_sender.post(std::monostate{});
}

} // namespace pellory
