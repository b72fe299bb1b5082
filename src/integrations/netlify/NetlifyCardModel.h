#pragma once

// What the eight Netlify dashboard components decide: the connection gate,
// the one refresh a component starts when it is shown with its data missing,
// and the figures, texts, rows and tones they draw. Tones are palette names
// ("hvSuccess", "hvWarning", "hvDanger") or "secondary".

#include "integrations/netlify/NetlifyService.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace pellory::netlify {

// Bandwidth figures as the overview bar and the bandwidth ring show them.
struct BandwidthGauge {
    double percent = 0;  // used ÷ included × 100; 0 when nothing is included
    double fraction = 0; // the filled part, 0 to 1
    QString tone;        // above 90 danger, above 70 warning, else success
};
[[nodiscard]] BandwidthGauge bandwidthGauge(qint64 used, qint64 included);
[[nodiscard]] double gibibytes(qint64 bytes);

// The overview's own reading of a state, lower-cased first.
[[nodiscard]] QString overviewTone(const QString& state);
// The deploy card's, exact: ready, building/enqueued/uploading, error.
[[nodiscard]] QString deployCardTone(const QString& state);
// A feed row's, exact: ready, building, error.
[[nodiscard]] QString deployRowTone(const QString& state);

class NetlifyCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The dashboard identifier ("netlify-overview-card", ...): picks the data whose absence loads.
    Q_PROPERTY(QString component READ component WRITE setComponent NOTIFY changed)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // overview
    Q_PROPERTY(int siteCount READ siteCount NOTIFY changed)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY changed)
    Q_PROPERTY(bool activeWarning READ activeWarning NOTIFY changed)
    Q_PROPERTY(int queuedCount READ queuedCount NOTIFY changed)
    Q_PROPERTY(bool hasLatest READ hasLatest NOTIFY changed)
    Q_PROPERTY(QString latestText READ latestText NOTIFY changed)
    Q_PROPERTY(QString latestTone READ latestTone NOTIFY changed)
    // bandwidth
    Q_PROPERTY(bool hasBandwidth READ hasBandwidth NOTIFY changed)
    Q_PROPERTY(QString usedText READ usedText NOTIFY changed)
    Q_PROPERTY(QString includedText READ includedText NOTIFY changed)
    Q_PROPERTY(double bandwidthFraction READ bandwidthFraction NOTIFY changed)
    Q_PROPERTY(QString bandwidthTone READ bandwidthTone NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    Q_PROPERTY(QString usageLine READ usageLine NOTIFY changed)
    Q_PROPERTY(QString periodLine READ periodLine NOTIFY changed)
    // deploys
    Q_PROPERTY(QVariantMap latestDeploy READ latestDeploy NOTIFY changed)
    Q_PROPERTY(QVariantList deployRows READ deployRows NOTIFY changed)
    Q_PROPERTY(int deployCount READ deployCount NOTIFY changed)
    Q_PROPERTY(bool isLoadingDeploys READ isLoadingDeploys NOTIFY changed)
    // forms, functions, sites
    Q_PROPERTY(QVariantList formRows READ formRows NOTIFY changed)
    Q_PROPERTY(QString formsMore READ formsMore NOTIFY changed)
    Q_PROPERTY(QVariantList functionRows READ functionRows NOTIFY changed)
    Q_PROPERTY(QString functionsMore READ functionsMore NOTIFY changed)
    Q_PROPERTY(QVariantList siteRows READ siteRows NOTIFY changed)

public:
    static constexpr int listRows = 5;

    explicit NetlifyCardModel(QObject* parent = nullptr);

    // The client every model reads (the shared one when none is set).
    static void setService(NetlifyService* service);
    [[nodiscard]] static NetlifyService& service();

    [[nodiscard]] QString component() const { return m_component; }
    void setComponent(const QString& component);
    [[nodiscard]] bool connected() const;
    // The data the component shows is held, so appearing loads nothing.
    [[nodiscard]] bool loaded() const;

    [[nodiscard]] int siteCount() const;
    [[nodiscard]] int activeCount() const;
    [[nodiscard]] bool activeWarning() const;
    [[nodiscard]] int queuedCount() const;
    [[nodiscard]] bool hasLatest() const;
    [[nodiscard]] QString latestText() const;
    [[nodiscard]] QString latestTone() const;

    [[nodiscard]] bool hasBandwidth() const;
    [[nodiscard]] QString usedText() const;
    [[nodiscard]] QString includedText() const;
    [[nodiscard]] double bandwidthFraction() const;
    [[nodiscard]] QString bandwidthTone() const;
    [[nodiscard]] QString percentText() const;
    [[nodiscard]] QString usageLine() const;
    [[nodiscard]] QString periodLine() const;

    [[nodiscard]] QVariantMap latestDeploy() const;
    [[nodiscard]] QVariantList deployRows() const;
    [[nodiscard]] int deployCount() const;
    [[nodiscard]] bool isLoadingDeploys() const;

    [[nodiscard]] QVariantList formRows() const;
    [[nodiscard]] QString formsMore() const;
    [[nodiscard]] QVariantList functionRows() const;
    [[nodiscard]] QString functionsMore() const;
    [[nodiscard]] QVariantList siteRows() const;

    // The component came on screen: refreshes when connected with its data missing.
    Q_INVOKABLE void appear();

signals:
    void changed();

private:
    void watch();
    QString m_component;
    QList<QMetaObject::Connection> m_watching;
};

} // namespace pellory::netlify
