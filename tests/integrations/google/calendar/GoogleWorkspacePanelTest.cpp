// The Google Workspace panel: the account and services texts, the stand-in
// for no connection, and the buttons that open each Workspace screen.
#include "integrations/google/calendar/GoogleWorkspacePanelModel.h"
#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QQuickItem>

using namespace Qt::StringLiterals;
using pellory::google::GoogleWorkspacePanelModel;

struct ConfigCase {
    const char* name;
    QMap<QString, QString> config;
    const char* account;
    const char* services;
};

class WorkspacePanelTexts : public testing::TestWithParam<ConfigCase> {};

TEST_P(WorkspacePanelTexts, ReadTheConnectionConfig)
{
    EXPECT_EQ(GoogleWorkspacePanelModel::accountValue(GetParam().config), QString::fromUtf8(GetParam().account));
    EXPECT_EQ(GoogleWorkspacePanelModel::servicesText(GetParam().config), QString::fromUtf8(GetParam().services));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkspacePanelTexts,
    testing::Values(
        ConfigCase{"Empty", {}, "—", "Gmail, Google Calendar, Google Drive"},
        ConfigCase{"EmailWins", {{u"email"_s, u"a@x.test"_s}, {u"clientId"_s, u"cid"_s}}, "a@x.test", "Gmail, Google Calendar, Google Drive"},
        ConfigCase{"EmptyEmailStillWins", {{u"email"_s, u""_s}, {u"clientId"_s, u"cid"_s}}, "", "Gmail, Google Calendar, Google Drive"},
        ConfigCase{"ClientId", {{u"clientId"_s, u"cid"_s}}, "cid", "Gmail, Google Calendar, Google Drive"},
        ConfigCase{"EnumerationOrder", {{u"enabledServices"_s, u"calendar,gmail,calendar"_s}}, "—", "Gmail, Calendar"},
        ConfigCase{"SpacesAfterCommas", {{u"enabledServices"_s, u"drive, sheets, docs"_s}}, "—", "Drive"},
        ConfigCase{"Unknown", {{u"enabledServices"_s, u"photos,,"_s}}, "—", "Gmail, Google Calendar, Google Drive"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorkspacePanel, WithoutAConnectionAndItsButtons)
{
    auto* model = new GoogleWorkspacePanelModel;
    QStringList opened;
    model->setSectionOpener([&opened](const QString& section) { opened.append(section); });
    EXPECT_EQ(model->label(), u"Google Workspace"_s);
    EXPECT_FALSE(model->isConnected());
    EXPECT_EQ(model->lastSynced(), QString());

    pellory::test::QmlScene scene(QSize(520, 400));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Integrations/Google/Calendar/GoogleWorkspaceConnectionInfoView.qml"_s),
                                {{u"model"_s, QVariant::fromValue(model)}}));
    auto* lastSynced = scene.rootItem()->findChild<QQuickItem*>(u"lastSyncedRow"_s);
    ASSERT_TRUE(lastSynced);
    EXPECT_FALSE(lastSynced->isVisible());
    auto* buttons = scene.rootItem()->findChild<QQuickItem*>(u"dashboardButtons"_s);
    ASSERT_TRUE(buttons);
    QStringList names;
    for (QQuickItem* child : buttons->childItems()) {
        if (child->objectName().startsWith(u"open"_s))
            names.append(child->objectName());
    }
    EXPECT_EQ(names, (QStringList{u"openGmail"_s, u"openCalendar"_s, u"openDrive"_s, u"openSheets"_s, u"openDocs"_s}));
    model->openSection(u"googleDrive"_s);
    EXPECT_EQ(opened, QStringList{u"googleDrive"_s});
    scene.expectNoWarnings();
    delete model;
}
