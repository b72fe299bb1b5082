#pragma once

// Writes Claude Code project trees for the panel's tests and benchmark:
// session logs, subagent folders, memory files and worktree folders under
// <home>/.claude/projects.

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTimeZone>

namespace pellory::test::claudelogs {

inline QByteArray userLine(const QString& time, const QString& slug = {}, const QString& branch = {})
{
    QByteArray line = R"({"type":"user","timestamp":")" + time.toUtf8() + '"';
    if (!slug.isEmpty())
        line += R"(,"slug":")" + slug.toUtf8() + '"';
    if (!branch.isEmpty())
        line += R"(,"gitBranch":")" + branch.toUtf8() + '"';
    line += R"(,"version":"2.1.0","message":{"role":"user","content":"Please look at the build"}})";
    return line;
}

inline QByteArray assistantLine(const QString& time, const QString& model, qint64 input, qint64 output,
                                const QStringList& tools = {})
{
    QByteArray content = R"({"type":"text","text":"Looking at it now."})";
    for (const QString& tool : tools)
        content += R"(,{"type":"tool_use","id":"toolu_1","name":")" + tool.toUtf8() + R"(","input":{"command":"ls"}})";
    return R"({"type":"assistant","timestamp":")" + time.toUtf8() + R"(","message":{"model":")" + model.toUtf8()
        + R"(","content":[)" + content + R"(],"usage":{"input_tokens":)" + QByteArray::number(input)
        + R"(,"output_tokens":)" + QByteArray::number(output)
        + R"(,"cache_creation_input_tokens":120,"cache_read_input_tokens":4000}}})";
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(bytes) == bytes.size();
}

inline bool appendToFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::Append))
        return false;
    return file.write(bytes) == bytes.size();
}

inline QByteArray lines(const QList<QByteArray>& list)
{
    QByteArray out;
    for (const QByteArray& line : list)
        out += line + '\n';
    return out;
}

// A generated tree of `logCount` session logs spread over `projectCount`
// folders, each log about `linesPerLog` lines; for benchmarks.
inline void generateTree(const QString& projectsRoot, int projectCount, int logCount, int linesPerLog)
{
    const QDateTime start = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    for (int log = 0; log < logCount; ++log) {
        const int project = log % projectCount;
        const QString folder = projectsRoot + QStringLiteral("/-home-dev-code-project-%1").arg(project);
        QByteArray bytes;
        bytes.reserve(linesPerLog * 420);
        const QDateTime base = start.addSecs(qint64(log) * 3600);
        bytes += userLine(base.toString(Qt::ISODateWithMs), QStringLiteral("session-%1").arg(log), u"main"_qs) + '\n';
        for (int i = 1; i < linesPerLog; ++i) {
            const QString time = base.addSecs(i).toString(Qt::ISODateWithMs);
            if (i % 2)
                bytes += assistantLine(time, u"claude-sonnet-4-6"_qs, 1200 + i, 300 + i, {u"Bash"_qs, u"Read"_qs}) + '\n';
            else
                bytes += userLine(time) + '\n';
        }
        writeFile(folder + QStringLiteral("/%1.jsonl").arg(QString::number(log).rightJustified(8, u'0')), bytes);
    }
}

} // namespace pellory::test::claudelogs
