#include "engine/protocol/AuditRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

AuditEntry AuditEntry::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AuditEntry r;
    r.id = o.required<QString>("id"_L1);
    r.seq = o.optional<qint64>("seq"_L1);
    r.timestamp = o.optional<QString>("timestamp"_L1);
    r.agentId = o.optional<QString>("agent_id"_L1);
    r.action = o.optional<QString>("action"_L1);
    r.detail = o.optional<QString>("detail"_L1);
    r.outcome = o.optional<QString>("outcome"_L1);
    r.hash = o.optional<QString>("hash"_L1);
    return r;
}

QJsonObject AuditEntry::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("seq"_L1, seq);
    w.put("timestamp"_L1, timestamp);
    w.put("agent_id"_L1, agentId);
    w.put("action"_L1, action);
    w.put("detail"_L1, detail);
    w.put("outcome"_L1, outcome);
    w.put("hash"_L1, hash);
    return w.take();
}

AuditVerifyResult AuditVerifyResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AuditVerifyResult r;
    r.valid = o.required<bool>("valid"_L1);
    r.chainLength = o.optional<qint64>("chain_length"_L1);
    r.firstSeq = o.optional<qint64>("first_seq"_L1);
    r.lastSeq = o.optional<qint64>("last_seq"_L1);
    return r;
}

QJsonObject AuditVerifyResult::toJson() const
{
    json::ObjectWriter w;
    w.put("valid"_L1, valid);
    w.put("chain_length"_L1, chainLength);
    w.put("first_seq"_L1, firstSeq);
    w.put("last_seq"_L1, lastSeq);
    return w.take();
}

} // namespace pellory::engine
