// The window becomes active as it is shown, before its first frame: that
// activation leaves the widgets' refresh to the start-up, so the shared state
// is not made and no file is written ahead of the frame. Once the state
// exists, activating the app refreshes the widgets.
#include "AppTestSupport.h"
#include "app/PelloryApp.h"
#include "placeholders/PlaceholderServices.h"
#include "state/AppState.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <gtest/gtest.h>

#include <QFile>

namespace pellory {
namespace {

const QString kRefresh = QStringLiteral("WidgetRefreshCoordinator.refreshAll");

class Activation : public test::AppTest {
protected:
    void SetUp() override
    {
        test::AppTest::SetUp();
        widgets::WidgetSnapshotStore::setSuiteFilePath(scratch.filePath("widgets.ini"));
    }
    void TearDown() override
    {
        widgets::WidgetSnapshotStore::setSuiteFilePath(QString());
        test::AppTest::TearDown();
    }

    PelloryApp::Options options()
    {
        PelloryApp::Options made;
        made.runStartupWhenShown = false;
        made.objectStorePath = scratch.filePath("objects.sqlite");
        made.startUpdater = [] {};
        return made;
    }
};

TEST_F(Activation, BeforeTheFirstFrameRefreshesNoWidgets)
{
    PelloryApp app(options());
    placeholder::CallLog::shared().clear();
    app.handleApplicationState(Qt::ApplicationActive);
    EXPECT_EQ(placeholder::CallLog::shared().count(kRefresh), 0);
    EXPECT_FALSE(QFile::exists(widgets::WidgetSnapshotStore::suiteFilePath()));
}

TEST_F(Activation, WithTheStateMadeRefreshesTheWidgets)
{
    AppState state(Settings::app(), std::make_shared<test::InMemoryCredentials>());
    PelloryApp::Options withState = options();
    withState.appState = &state;
    PelloryApp app(withState);
    placeholder::CallLog::shared().clear();
    app.handleApplicationState(Qt::ApplicationActive);
    EXPECT_EQ(placeholder::CallLog::shared().count(kRefresh), 1);
}

} // namespace
} // namespace pellory
