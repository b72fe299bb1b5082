// scripts/check-layers run as a child process on a copy of the source tree:
// the tree as it is passes, and one planted file either passes (it points down
// or sideways) or makes the check fail and name the planted line.
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <filesystem>

using pellory::test::ScratchDir;

namespace {

namespace fs = std::filesystem;

struct PlantCase {
    const char* name;
    const char* path;    // relative to the tree
    const char* content; // the use under test is on line 3
    bool passes;
};

void PrintTo(const PlantCase& c, std::ostream* out)
{
    *out << c.name;
}

class CheckLayersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path source(PELLORY_SOURCE_DIR);
        const fs::path copy(root().toStdString());
        fs::create_directories(copy);
        for (const char* folder : {"src", "platform"})
            fs::copy(source / folder, copy / folder, fs::copy_options::recursive);
        fs::create_directories(copy / "scripts");
        fs::copy_file(source / "scripts" / "check-layers", copy / "scripts" / "check-layers");
    }

    QString root() const { return scratch.filePath(QStringLiteral("tree")); }

    void plant(const QString& path, const QByteArray& content)
    {
        QFile file(root() + QLatin1Char('/') + path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(content);
    }

    // Runs the copy's own script, which checks the tree it sits in.
    int runCheck()
    {
        QProcess process;
        process.start(root() + QStringLiteral("/scripts/check-layers"), {});
        if (!process.waitForFinished(30000)) {
            ADD_FAILURE() << "check-layers did not finish: " << process.errorString().toStdString();
            return -1;
        }
        output = QString::fromUtf8(process.readAllStandardOutput());
        errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    ScratchDir scratch;
    QString output;
    QString errors;
};

TEST_F(CheckLayersTest, TheTreeAsItIsPasses)
{
    EXPECT_EQ(runCheck(), 0) << output.toStdString() << errors.toStdString();
    EXPECT_TRUE(output.isEmpty()) << output.toStdString();
}

class PlantedUse : public CheckLayersTest, public ::testing::WithParamInterface<PlantCase> {};

TEST_P(PlantedUse, FailsOnlyWhenItPointsUpAndNamesTheLine)
{
    const PlantCase& c = GetParam();
    plant(QString::fromLatin1(c.path), QByteArray(c.content));
    const int status = runCheck();
    const QString where = QStringLiteral("%1:3:").arg(QLatin1String(c.path));
    if (c.passes) {
        EXPECT_EQ(status, 0) << output.toStdString() << errors.toStdString();
        EXPECT_TRUE(output.isEmpty()) << output.toStdString();
    } else {
        EXPECT_EQ(status, 1) << output.toStdString() << errors.toStdString();
        EXPECT_TRUE(output.startsWith(where)) << "expected " << where.toStdString() << " in:\n" << output.toStdString();
        EXPECT_EQ(output.count(QLatin1Char('\n')), 1) << output.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Uses, PlantedUse,
    ::testing::Values(
        PlantCase{"CoreIncludesApp", "src/core/Planted.h", "#pragma once\n\n#include \"app/PelloryApp.h\"\n", false},
        PlantCase{"PlatformIncludesShell", "platform/webview/Planted.cpp",
                  "// planted\n\n#include \"shell/web/WebViewState.h\"\n", false},
        PlantCase{"SupervisorIncludesHub", "src/engine/supervisor/Planted.cpp",
                  "// planted\n\n#include \"hub/MarrowbyHub.h\"\n", false},
        PlantCase{"StateIncludesShell", "src/state/Planted.cpp",
                  "// planted\n\n#include \"shell/sidebar/SidebarViewModel.h\"\n", false},
        PlantCase{"FeatureIncludesApp", "src/dashboard/Planted.cpp",
                  "// planted\n\n#include \"app/window/ContentViewModel.h\"\n", false},
        PlantCase{"DesignImportsShell", "src/ui/design/Planted.qml", "import QtQuick\n\nimport Pellory.Shell\nItem {}\n",
                  false},
        PlantCase{"ShellImportsHub", "src/shell/sidebar/Planted.qml", "import QtQuick\n\nimport Pellory.Hub\nItem {}\n",
                  false},
        PlantCase{"SameFolderByFileName", "src/shell/sidebar/Planted.cpp",
                  "// planted\n\n#include \"SidebarViewModel.h\"\n", true},
        PlantCase{"AppIncludesEveryLayer", "src/app/Planted.cpp",
                  "#include \"core/text/UrlText.h\"\n#include \"platform/webview/WebPage.h\"\n#include \"hub/MarrowbyHub.h\"\n",
                  true},
        PlantCase{"FeatureUsesAnotherFeature", "src/hub/Planted.cpp",
                  "// planted\n\n#include \"dashboard/ComponentFactory.h\"\n", true},
        PlantCase{"FeatureImportsShell", "src/hub/Planted.qml", "import QtQuick\n\nimport Pellory.Shell\nItem {}\n", true}),
    [](const ::testing::TestParamInfo<PlantCase>& info) { return std::string(info.param.name); });

} // namespace
