#include "integrations/railway/RailwayRecords.h"

using namespace Qt::StringLiterals;

namespace pellory::railway {

QString toneName(RailwayTone tone)
{
    switch (tone) {
    case RailwayTone::success: return u"hvSuccess"_s;
    case RailwayTone::warning: return u"hvWarning"_s;
    case RailwayTone::danger: return u"hvDanger"_s;
    case RailwayTone::primary: return u"hvPrimary"_s;
    case RailwayTone::secondary: break;
    }
    return u"secondary"_s;
}

RailwayTone RailwayDeployment::statusColor() const
{
    if (status == "SUCCESS"_L1)
        return RailwayTone::success;
    if (status == "FAILED"_L1 || status == "CRASHED"_L1)
        return RailwayTone::danger;
    if (status == "BUILDING"_L1 || status == "DEPLOYING"_L1 || status == "INITIALIZING"_L1 || status == "QUEUED"_L1
        || status == "WAITING"_L1)
        return RailwayTone::warning;
    return RailwayTone::secondary;
}

} // namespace pellory::railway
