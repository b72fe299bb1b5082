#include "projects/FileExplainer.h"

#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace pellory::projects {

namespace {

QString lastComponent(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The text after the last dot of the name; a name that only starts with a
// dot (".env") has none.
QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0)
        return {};
    return name.mid(dot + 1);
}

QString describeSwift(const QString& name, const QString& lower, const QString& lines)
{
    if (lower.contains(u": view"_s))
        return name + u": SwiftUI view (~"_s + lines + u" lines) defining UI components."_s;
    if (lower.contains(u"viewmodel"_s) || lower.contains(u"@observable"_s))
        return name + u": Observable view model managing state and business logic."_s;
    if (lower.contains(u"class"_s) && (lower.contains(u"service"_s) || lower.contains(u"manager"_s)))
        return name + u": Service/manager class handling data or network operations."_s;
    if (lower.contains(u"enum "_s) && !lower.contains(u"class"_s) && !lower.contains(u"struct"_s))
        return name + u": Swift enum defining types or cases (~"_s + lines + u" lines)."_s;
    const qsizetype structs = lower.count(u"struct "_s);
    if (structs < 2)
        return name + u": Swift source file (~"_s + lines + u" lines)."_s;
    return name + u": Defines "_s + QString::number(structs) + u" Swift structs \u2014 likely models or data types."_s;
}

QString describeTypeScript(const QString& name, const QString& lower, const QString& lines)
{
    if (lower.contains(u"export default function"_s) || (lower.contains(u"export const"_s) && lower.contains(u"jsx"_s)))
        return name + u": React component rendering UI."_s;
    if (lower.contains(u"export async function get"_s) || lower.contains(u"export async function post"_s))
        return name + u": Next.js API route handling HTTP requests."_s;
    if (name.toLower().startsWith(u"use"_s))
        return name + u": Custom React hook encapsulating reusable logic."_s;
    return name + u": TypeScript module (~"_s + lines + u" lines)."_s;
}

QString describePython(const QString& name, const QString& lower, const QString& lines)
{
    if (lower.contains(u"if __name__"_s))
        return name + u": Executable Python script."_s;
    if (lower.contains(u"class "_s))
        return name + u": Python module defining classes (~"_s + lines + u" lines)."_s;
    if (lower.contains(u"def "_s))
        return name + u": Python module with utility functions."_s;
    return name + u": Python file (~"_s + lines + u" lines)."_s;
}

QString describeSql(const QString& name, const QString& lower, const QString& lines)
{
    if (lower.contains(u"create table"_s))
        return name + u": SQL schema \u2014 defines database tables."_s;
    if (lower.contains(u"alter table"_s))
        return name + u": SQL migration altering table structure."_s;
    if (lower.contains(u"insert into"_s))
        return name + u": SQL seed data or fixture file."_s;
    return name + u": SQL file (~"_s + lines + u" lines)."_s;
}

QString describeJson(const QString& name)
{
    if (name == u"package.json"_s)
        return u"package.json: Node.js project manifest with dependencies."_s;
    if (name == u"tsconfig.json"_s)
        return u"tsconfig.json: TypeScript compiler configuration."_s;
    if (name.contains(u"mcp"_s))
        return name + u": MCP server configuration."_s;
    return name + u": JSON data or configuration file."_s;
}

QString describeYaml(const QString& name, const QString& path, const QString& lower)
{
    if (lower.contains(u"github/workflows"_s) || path.contains(u".github"_s))
        return name + u": GitHub Actions CI/CD workflow definition."_s;
    if (lower.contains(u"docker"_s))
        return name + u": Docker Compose configuration."_s;
    return name + u": YAML configuration file."_s;
}

} // namespace

QString firstCharacters(const QString& content, qsizetype count)
{
    if (count <= 0)
        return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, content);
    qsizetype taken = 0;
    qsizetype position = 0;
    while (taken < count) {
        const qsizetype next = graphemes.toNextBoundary();
        if (next < 0)
            return content;
        position = next;
        ++taken;
    }
    return content.left(position);
}

QString describeFile(const QString& path, const QString& content)
{
    const QString name = lastComponent(path);
    const QString extension = extensionOf(name).toLower();
    const QString lines = QString::number(content.count(u'\n') + 1);
    const QString lower = content.toLower();

    if (extension == u"swift"_s)
        return describeSwift(name, lower, lines);
    if (extension == u"ts"_s || extension == u"tsx"_s)
        return describeTypeScript(name, lower, lines);
    if (extension == u"py"_s)
        return describePython(name, lower, lines);
    if (extension == u"sql"_s)
        return describeSql(name, lower, lines);
    if (extension == u"json"_s)
        return describeJson(name);
    if (extension == u"yaml"_s || extension == u"yml"_s)
        return describeYaml(name, path, lower);
    if (extension == u"md"_s) {
        if (name.toLower() == u"readme.md"_s)
            return u"README.md: Project documentation and setup guide."_s;
        return name + u": Markdown documentation."_s;
    }
    const QString kind = extension.isEmpty() ? u"File"_s : extension.toUpper() + u" file"_s;
    return name + u": "_s + kind + u" (~"_s + lines + u" lines)."_s;
}

} // namespace pellory::projects
