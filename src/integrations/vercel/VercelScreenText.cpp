#include "integrations/vercel/VercelScreenText.h"

#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"

#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace pellory::vercel {

namespace {

const QString bullets8 = QString(8, QChar(0x2022));

QStringList graphemes(const QString& text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        out.append(text.mid(start, end - start));
        start = end;
    }
    return out;
}

} // namespace

QString deploymentStateTone(const QString& state)
{
    if (state == "READY"_L1)
        return u"success"_s;
    if (state == "ERROR"_L1)
        return u"danger"_s;
    if (state == "BUILDING"_L1 || state == "INITIALIZING"_L1 || state == "QUEUED"_L1)
        return u"warning"_s;
    return u"secondary"_s;
}

QString selectorStateTone(const QString& state)
{
    if (state == "CANCELED"_L1)
        return u"danger"_s;
    return deploymentStateTone(state);
}

QString integrationStatusText(data::IntegrationStatus status)
{
    switch (status) {
    case data::IntegrationStatus::connecting:
        return u"Connecting..."_s;
    case data::IntegrationStatus::connected:
        return u"Connected"_s;
    case data::IntegrationStatus::error:
        return u"Error"_s;
    case data::IntegrationStatus::disconnected:
        break;
    }
    return u"Not connected"_s;
}

QString integrationStatusTone(data::IntegrationStatus status)
{
    switch (status) {
    case data::IntegrationStatus::connecting:
        return u"warning"_s;
    case data::IntegrationStatus::connected:
        return u"success"_s;
    case data::IntegrationStatus::error:
        return u"danger"_s;
    case data::IntegrationStatus::disconnected:
        break;
    }
    return u"secondary"_s;
}

QString maskedToken(const QString& token)
{
    const QStringList chars = graphemes(token);
    if (chars.size() < 9)
        return bullets8;
    return QString(chars.size() - 4, QChar(0x2022)) + chars.mid(chars.size() - 4).join(QString());
}

QString formatDuration(double seconds)
{
    const qint64 s = static_cast<qint64>(std::min(seconds, 9.0e18));
    if (s < 60)
        return QString::number(s) + u's';
    return QString::number(s / 60) + u"m "_s + QString::number(s % 60) + u's';
}

std::optional<QUrl> deploymentAddress(const VercelDeployment& deployment)
{
    if (!deployment.url)
        return std::nullopt;
    const QString text = deployment.url->startsWith("http"_L1) ? *deployment.url : u"https://"_s + *deployment.url;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QString envShownValue(const VercelEnvVar& variable)
{
    if (variable.type == "secret"_L1 || variable.type == "encrypted"_L1)
        return bullets8;
    return variable.value.value_or(u"—"_s);
}

QString targetBadge(const QString& target)
{
    return target.left(4).toLower();
}

QString domainStatus(const VercelDomain& domain)
{
    return domain.verified.value_or(false) ? u"Verified"_s : u"Needs verification"_s;
}

QVariantMap deploymentRow(const VercelDeployment& d)
{
    const QString state = d.shownState();
    QVariantMap row{
        {u"id"_s, d.id},
        {u"name"_s, d.name.value_or(QString())},
        {u"state"_s, state},
        {u"stateLabel"_s, capitalizedWords(state)},
        {u"tone"_s, deploymentStateTone(state)},
        {u"icon"_s, d.statusIcon()},
        {u"branch"_s, d.metaValue(u"githubCommitRef"_s).value_or(QString())},
        {u"commitMessage"_s, d.metaValue(u"githubCommitMessage"_s).value_or(QString())},
        {u"hasCreatedAt"_s, d.createdAt.has_value()},
        {u"ago"_s, d.createdAt ? time::timeAgo(*d.createdAt / 1000.0) : QString()},
        {u"isProduction"_s, d.target == "production"_L1},
    };
    if (const auto address = deploymentAddress(d))
        row.insert(u"address"_s, address->toString());
    return row;
}

} // namespace pellory::vercel
