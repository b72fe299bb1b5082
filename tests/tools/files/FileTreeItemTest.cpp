// Folder entries read from and written to JSON, and what marks a folder.
#include "tools/files/FileTreeItem.h"

#include <gtest/gtest.h>

using namespace pellory;
using files::FileTreeItem;

TEST(FileTreeItem, DecodesByItsRules)
{
    struct Case {
        const char* name;
        QByteArray json;
        bool decodes;
        std::optional<qint64> size;
    };
    const Case cases[] = {
        {"all keys", R"({"name":"a.txt","path":"src/a.txt","sha":"1","size":12,"type":"file"})", true, 12},
        {"no size", R"({"name":"a.txt","path":"src/a.txt","sha":"1","type":"file"})", true, std::nullopt},
        {"null size", R"({"name":"a.txt","path":"src/a.txt","sha":"1","size":null,"type":"file"})", true, std::nullopt},
        {"extra keys from a listing",
         R"({"name":"a","path":"a","sha":"1","type":"dir","_links":{"self":"x"},"url":"https://x.test/a","html_url":null})",
         true, std::nullopt},
        {"no sha", R"({"name":"a.txt","path":"a.txt","size":1,"type":"file"})", false, std::nullopt},
        {"no name", R"({"path":"a.txt","sha":"1","type":"file"})", false, std::nullopt},
        {"no type", R"({"name":"a.txt","path":"a.txt","sha":"1"})", false, std::nullopt},
        {"size as text", R"({"name":"a","path":"a","sha":"1","size":"3","type":"file"})", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const FileTreeItem item = json::decode<FileTreeItem>(c.json);
            EXPECT_TRUE(c.decodes);
            EXPECT_EQ(item.size, c.size);
        } catch (const json::DecodeError& error) {
            EXPECT_FALSE(c.decodes) << error.what();
        }
    }
}

TEST(FileTreeItem, OneBadEntryFailsTheWholeListing)
{
    EXPECT_THROW(json::decode<QList<FileTreeItem>>(
                     QByteArray(R"([{"name":"a","path":"a","sha":"1","type":"dir"},{"name":"b","path":"b","type":"file"}])")),
                 json::DecodeError);
}

TEST(FileTreeItem, WritesSizeOnlyWhenKnown)
{
    const FileTreeItem withoutSize = json::decode<FileTreeItem>(QByteArray(R"({"name":"a","path":"a","sha":"","type":"file"})"));
    const QJsonObject written = withoutSize.toJson();
    EXPECT_FALSE(written.contains(QStringLiteral("size")));
    EXPECT_EQ(written.keys(), (QStringList{"name", "path", "sha", "type"}));

    const FileTreeItem sized{"b", "x/b", "9", 40, "file"};
    EXPECT_EQ(sized.toJson().value(QStringLiteral("size")).toInteger(), 40);
    EXPECT_EQ(json::decode<FileTreeItem>(sized.toJson()), sized);
}

TEST(FileTreeItem, OnlyDirExactlyMarksAFolder)
{
    struct Case {
        const char* type;
        bool folder;
    };
    for (const Case c : {Case{"dir", true}, Case{"file", false}, Case{"Dir", false}, Case{"DIR", false},
                         Case{"symlink", false}, Case{"submodule", false}, Case{"", false}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ((FileTreeItem{"n", "n", "", std::nullopt, QString::fromLatin1(c.type)}.isDirectory()), c.folder);
    }
}
