#pragma once

// The provider keys pane's state: the engine's providers, the keys and URLs
// being typed, a status line per provider and the saves in flight. A typed
// key lives only here, in memory, and leaves only in the request that saves
// it; nothing logs it.

#include "engine/protocol/ProviderRecords.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

namespace pellory::settings {

class ProviderKeysViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList providers READ providerList NOTIFY changed)
    Q_PROPERTY(int providerCount READ providerCount NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    // Bumped by typing, which must not rebuild the cards (a field would lose focus).
    Q_PROPERTY(int inputRevision READ inputRevision NOTIFY inputsChanged)
public:
    explicit ProviderKeysViewModel(QObject* parent = nullptr);

    [[nodiscard]] const QList<engine::EngineProvider>& providers() const { return m_providers; }
    [[nodiscard]] int providerCount() const { return int(m_providers.size()); }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const QHash<QString, QString>& keyInputs() const { return m_keyInputs; }
    [[nodiscard]] const QHash<QString, QString>& urlInputs() const { return m_urlInputs; }
    [[nodiscard]] const QHash<QString, QString>& testResults() const { return m_testResults; }
    [[nodiscard]] bool isSavingKey(const QString& id) const { return m_savingKey.contains(id); }
    [[nodiscard]] bool isSavingURL(const QString& id) const { return m_savingURL.contains(id); }
    [[nodiscard]] bool isRemoving(const QString& id) const { return m_removing.contains(id); }

    // One map per card with everything the pane draws.
    [[nodiscard]] QVariantList providerList() const;

    [[nodiscard]] int inputRevision() const { return m_inputRevision; }
    Q_INVOKABLE QString keyInput(const QString& id) const { return m_keyInputs.value(id); }
    Q_INVOKABLE void setKeyInput(const QString& id, const QString& text);
    Q_INVOKABLE void setURLInput(const QString& id, const QString& text);

    QCoro::Task<> load();
    QCoro::Task<> saveKey(QString id);
    QCoro::Task<> saveURL(QString id);
    QCoro::Task<> test(QString id);
    // The pane's Remove Key, once confirmed: the DELETE, then a reload; a
    // failure reads "Remove failed" and the provider stays configured.
    QCoro::Task<> removeKey(QString id);

    // The buttons' entry points: each starts its operation as a task of its own.
    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void startSaveKey(const QString& id);
    Q_INVOKABLE void startSaveURL(const QString& id);
    Q_INVOKABLE void startTest(const QString& id);
    Q_INVOKABLE void startRemoveKey(const QString& id);

    // "✓ 12ms", "✗ <error>", "✗ failed".
    [[nodiscard]] static QString testText(const engine::ProviderTestResult& result);
    // "success", "secondary" or "danger" for a status line.
    Q_INVOKABLE static QString statusTone(const QString& text);

signals:
    void changed();
    void inputsChanged();

private:
    // Sends `request` with `id` marked in `busy`, then reloads; a failure
    // shows `failure` on the card instead.
    QCoro::Task<> save(QString id, QSet<QString>& busy, QCoro::Task<> request, QString failure, bool clearKeyInput);

    QList<engine::EngineProvider> m_providers;
    bool m_isLoading = false;
    QHash<QString, QString> m_keyInputs;
    QHash<QString, QString> m_urlInputs;
    QHash<QString, QString> m_testResults;
    QSet<QString> m_savingKey;
    QSet<QString> m_savingURL;
    QSet<QString> m_removing;
    int m_inputRevision = 0;
};

} // namespace pellory::settings
