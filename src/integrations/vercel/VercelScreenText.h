#pragma once

// The small rules the Vercel screens share: which colour a state takes, how
// a token, a duration, an address, a variable's value and a domain's status
// are shown. Colours are tones the views map onto the palette: "success",
// "danger", "warning", "primary" or "secondary".

#include "data/integrations/IntegrationCatalog.h"
#include "integrations/vercel/VercelRecords.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace pellory::vercel {

// Deployment lists, the overview and the build log: "CANCELED" is secondary.
[[nodiscard]] QString deploymentStateTone(const QString& state);
// The project selector: "CANCELED" is danger, like "ERROR".
[[nodiscard]] QString selectorStateTone(const QString& state);

// "Connecting...", "Connected", "Error", "Not connected" and their tones.
[[nodiscard]] QString integrationStatusText(data::IntegrationStatus status);
[[nodiscard]] QString integrationStatusTone(data::IntegrationStatus status);

// Eight bullets under 9 characters, else one bullet per character but the
// last four, then those four; characters are user-perceived ones.
[[nodiscard]] QString maskedToken(const QString& token);

// Seconds above 0 as "59s" or "62m 5s" (no hour unit).
[[nodiscard]] QString formatDuration(double seconds);

// The deployment's url with "https://" in front unless it begins with
// "http"; none without a url or a valid address.
[[nodiscard]] std::optional<QUrl> deploymentAddress(const VercelDeployment& deployment);
// Eight bullets for "secret" and "encrypted", else the value, else "—".
[[nodiscard]] QString envShownValue(const VercelEnvVar& variable);
// The first four characters in lower case ("production" gives "prod").
[[nodiscard]] QString targetBadge(const QString& target);
// "Verified" or "Needs verification".
[[nodiscard]] QString domainStatus(const VercelDomain& domain);

// The fields a row of a deployment list shows.
[[nodiscard]] QVariantMap deploymentRow(const VercelDeployment& deployment);

} // namespace pellory::vercel
