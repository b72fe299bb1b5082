// What may leave the app through UrlOpener: web addresses, mail where allowed,
// existing folders; everything else is refused and logged.
#include "ui/design/DesignHelpers.h"
#include "ui/design/UrlOpener.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <mutex>

using namespace pellory;
using pellory::test::ScratchDir;

namespace {

// Collects what the opener logs while it lives.
class LogCapture {
public:
    LogCapture()
    {
        std::lock_guard lock(s_mutex);
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        std::lock_guard lock(s_mutex);
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    [[nodiscard]] QStringList openerWarnings() const { return m_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        std::lock_guard lock(s_mutex);
        if (s_current && type == QtWarningMsg && qstrcmp(context.category, "pellory.design.opener") == 0)
            s_current->m_lines.append(message);
    }

    static inline std::mutex s_mutex;
    static inline LogCapture* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

// An opener whose browser and file manager only record.
struct RecordingOpener {
    UrlOpener opener{nullptr};
    QList<QUrl> opened;
    QStringList revealed;
    RecordingOpener()
    {
        opener.setBrowser([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
        opener.setRevealer([this](const QString& folder) { revealed.append(folder); });
    }
};

struct AddressCase {
    const char* address;
    bool withoutMail; // opened under RefuseMail
    bool withMail;    // opened under AllowMail
};

} // namespace

TEST(UrlOpener, OpensWebAddressesAndMailOnlyWhereAllowed)
{
    const AddressCase cases[] = {
        {"https://example.org/path?q=1", true, true},
        {"http://127.0.0.1:8080/", true, true},
        {"HTTPS://Example.org", true, true},
        {"mailto:team@example.org", false, true},
        {"mailto:", false, false},
        {"https://", false, false},
        {"http:relative/path", false, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"data:text/html,<b>x</b>", false, false},
        {"ftp://example.org/file", false, false},
        {"pellory://auth/callback", false, false},
        {"ssh://host", false, false},
        {"unknown-scheme:thing", false, false},
        {"/home/user/notes.txt", false, false},
        {"", false, false},
    };
    for (const AddressCase& c : cases) {
        const QUrl url(QString::fromUtf8(c.address));
        for (const auto& [policy, expected] : {std::pair{UrlOpener::RefuseMail, c.withoutMail},
                                               std::pair{UrlOpener::AllowMail, c.withMail}}) {
            RecordingOpener rec;
            LogCapture log;
            EXPECT_EQ(rec.opener.open(url, policy), expected) << c.address << " policy " << policy;
            EXPECT_EQ(rec.opened, expected ? QList<QUrl>{url} : QList<QUrl>{}) << c.address;
            // A refusal is logged, by scheme only; an opened address is not.
            EXPECT_EQ(log.openerWarnings().size(), expected ? 0 : 1) << c.address;
            if (!expected && !url.scheme().isEmpty())
                EXPECT_TRUE(log.openerWarnings().value(0).contains(url.scheme())) << c.address;
            EXPECT_FALSE(log.openerWarnings().join(u' ').contains(QStringLiteral("passwd")));
        }
    }
}

TEST(UrlOpener, RevealsOnlyAnExistingFolder)
{
    ScratchDir scratch;
    const QString folder = scratch.filePath(QStringLiteral("My Workspace"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = scratch.filePath(QStringLiteral("notes.txt"));
    QFile touch(file);
    ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    touch.close();
    const QString link = scratch.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(folder, link));

    const struct {
        QString path;
        QString revealed; // empty: refused
    } cases[] = {
        {folder, folder},
        {folder + QStringLiteral("/"), folder},
        {folder + QStringLiteral("/../My Workspace"), folder},
        {link, link}, // a link to a folder is a folder
        {file, {}},
        {scratch.filePath(QStringLiteral("missing")), {}},
        {QStringLiteral("relative/folder"), {}},
        {QStringLiteral("."), {}},
        {QString(), {}},
    };
    for (const auto& c : cases) {
        RecordingOpener rec;
        LogCapture log;
        EXPECT_EQ(rec.opener.revealFolder(c.path), !c.revealed.isEmpty()) << c.path.toStdString();
        EXPECT_EQ(rec.revealed, c.revealed.isEmpty() ? QStringList{} : QStringList{c.revealed})
            << c.path.toStdString();
        EXPECT_EQ(log.openerWarnings().size(), c.revealed.isEmpty() ? 1 : 0) << c.path.toStdString();
        EXPECT_TRUE(rec.opened.isEmpty());
    }
}

TEST(UrlOpener, TheDesignHelperGoesThroughTheSharedOpener)
{
    QList<QUrl> opened;
    UrlOpener::shared().setBrowser([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    EXPECT_FALSE(DesignHelpers::openUrl(QUrl(QStringLiteral("file:///etc/hosts"))));
    EXPECT_FALSE(DesignHelpers::openUrl(QUrl(QStringLiteral("mailto:a@example.org"))));
    EXPECT_TRUE(DesignHelpers::openUrl(QUrl(QStringLiteral("https://example.org/a"))));
    UrlOpener::shared().setBrowser({});
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))});
}

TEST(DeleteConfirmation, NamesTheObjectAndSaysItIsForGood)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Research Bot"),
         QStringLiteral("Are you sure you want to delete \"Research Bot\"? This action cannot be undone.")},
        {QStringLiteral("50% \"done\" %1"),
         QStringLiteral("Are you sure you want to delete \"50% \"done\" %1\"? This action cannot be undone.")},
        {QString(), QStringLiteral("Are you sure you want to delete \"\"? This action cannot be undone.")},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(DesignHelpers::deleteConfirmation(name), expected) << name.toStdString();
}
