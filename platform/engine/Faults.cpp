#include "Faults.h"

namespace marrowby {

void FaultPlan::add(Fault fault)
{
    if (fault.count > 0)
        m_faults.append(std::move(fault));
}

std::optional<Fault> FaultPlan::take(const HttpRequest& request)
{
    m_counts[QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path] += 1;
    if (!request.path.startsWith(QLatin1String("/api/test/")))
        m_log.append({request.method, request.rawPath, request.body});
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        Fault& fault = m_faults[i];
        if (fault.path != request.path || (!fault.method.isEmpty() && fault.method != request.method))
            continue;
        if (fault.skip > 0) {
            --fault.skip;
            return std::nullopt;
        }
        Fault used = fault;
        if (!fault.keep && --fault.count <= 0)
            m_faults.removeAt(i);
        return used;
    }
    return std::nullopt;
}

int FaultPlan::requestCount(const QByteArray& method, const QString& path) const
{
    return m_counts.value(QString::fromLatin1(method) + QLatin1Char(' ') + path);
}

} // namespace marrowby
