// Finding the application registered for a link scheme in XDG folders of a
// scratch home: a mimeapps.list association or a desktop entry's MimeType.
#include "platform/desktop/SchemeHandler.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using pellory::platform::hasSchemeHandler;

namespace {

class SchemeHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char* folder : {"config", "etc", "data/applications", "share/applications"})
            QDir().mkpath(root.filePath(folder));
        qputenv("XDG_CONFIG_HOME", root.filePath("config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", root.filePath("etc").toUtf8());
        qputenv("XDG_DATA_HOME", root.filePath("data").toUtf8());
        qputenv("XDG_DATA_DIRS", root.filePath("share").toUtf8());
    }

    void write(const QString& relative, const QByteArray& text)
    {
        QFile file(root.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir root;
};

} // namespace

TEST_F(SchemeHandlerTest, NothingRegistered)
{
    write("share/applications/editor.desktop", "[Desktop Entry]\nName=Editor\nMimeType=text/plain;x-scheme-handler/obsidianx;\n");
    write("config/mimeapps.list", "[Removed Associations]\nx-scheme-handler/obsidian=obsidian.desktop\n"
                                  "[Default Applications]\nx-scheme-handler/obsidian=\n");
    EXPECT_FALSE(hasSchemeHandler("obsidian"));
    EXPECT_FALSE(hasSchemeHandler(""));
}

TEST_F(SchemeHandlerTest, DesktopEntryOpensTheScheme)
{
    write("data/applications/obsidian.desktop",
          "[Desktop Entry]\nName=Notes\nExec=notes %u\nMimeType=x-scheme-handler/obsidian;\n");
    EXPECT_TRUE(hasSchemeHandler("obsidian"));
    EXPECT_TRUE(hasSchemeHandler("OBSIDIAN"));
    EXPECT_FALSE(hasSchemeHandler("other"));
}

TEST_F(SchemeHandlerTest, MimeappsListAssociation)
{
    write("etc/mimeapps.list", "[Added Associations]\nx-scheme-handler/obsidian=notes.desktop;\n");
    EXPECT_TRUE(hasSchemeHandler("obsidian"));
}
