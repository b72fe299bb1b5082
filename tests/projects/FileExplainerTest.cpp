// The one-line file descriptions: each rule family and where the rules meet.

#include "projects/FileExplainer.h"

#include <gtest/gtest.h>

using namespace pellory::projects;
using namespace Qt::StringLiterals;

namespace {

QString lines(int count, const QString& last = {})
{
    QStringList parts;
    for (int i = 1; i < count; ++i)
        parts.append(u"x"_s);
    parts.append(last);
    return parts.join(u'\n');
}

struct Case {
    QString path;
    QString content;
    QString expected;
};

class DescribeFile : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(DescribeFile, Describes)
{
    EXPECT_EQ(describeFile(GetParam().path, GetParam().content), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DescribeFile,
    ::testing::Values(
        Case{u"ui/Home.swift"_s, lines(40, u"struct Home: VIEW {}"_s), u"Home.swift: SwiftUI view (~40 lines) defining UI components."_s},
        Case{u"VM.swift"_s, u"@Observable final class X {}"_s, u"VM.swift: Observable view model managing state and business logic."_s},
        Case{u"S.swift"_s, u"class NetService {}"_s, u"S.swift: Service/manager class handling data or network operations."_s},
        Case{u"E.swift"_s, u"enum Kind { case a }"_s, u"E.swift: Swift enum defining types or cases (~1 lines)."_s},
        Case{u"M.swift"_s, u"struct A {}\nStruct B {}\nstruct C {}"_s, u"M.swift: Defines 3 Swift structs \u2014 likely models or data types."_s},
        Case{u"M.swift"_s, u"struct A {}\nstruct B {}"_s, u"M.swift: Defines 2 Swift structs \u2014 likely models or data types."_s},
        Case{u"M.swift"_s, u"struct A {}"_s, u"M.swift: Swift source file (~1 lines)."_s},
        Case{u"page.tsx"_s, u"export default function Page() {}"_s, u"page.tsx: React component rendering UI."_s},
        Case{u"route.ts"_s, u"export async function GET() {}"_s, u"route.ts: Next.js API route handling HTTP requests."_s},
        Case{u"src/useAuth.ts"_s, u"const a = 1"_s, u"useAuth.ts: Custom React hook encapsulating reusable logic."_s},
        Case{u"lib.ts"_s, u"a\nb"_s, u"lib.ts: TypeScript module (~2 lines)."_s},
        Case{u"run.py"_s, u"class A:\n  pass\nif __name__ == '__main__':"_s, u"run.py: Executable Python script."_s},
        Case{u"m.py"_s, u"class A:"_s, u"m.py: Python module defining classes (~1 lines)."_s},
        Case{u"u.py"_s, u"def f():"_s, u"u.py: Python module with utility functions."_s},
        Case{u"x.py"_s, u""_s, u"x.py: Python file (~1 lines)."_s},
        Case{u"s.SQL"_s, u"CREATE TABLE t"_s, u"s.SQL: SQL schema \u2014 defines database tables."_s},
        Case{u"m.sql"_s, u"alter table t"_s, u"m.sql: SQL migration altering table structure."_s},
        Case{u"seed.sql"_s, u"insert into t"_s, u"seed.sql: SQL seed data or fixture file."_s},
        Case{u"q.sql"_s, u"select 1\n"_s, u"q.sql: SQL file (~2 lines)."_s},
        Case{u"web/package.json"_s, u"{}"_s, u"package.json: Node.js project manifest with dependencies."_s},
        Case{u"tsconfig.json"_s, u"{}"_s, u"tsconfig.json: TypeScript compiler configuration."_s},
        Case{u"mcp-servers.json"_s, u"{}"_s, u"mcp-servers.json: MCP server configuration."_s},
        Case{u"MCP.json"_s, u"{}"_s, u"MCP.json: JSON data or configuration file."_s},
        Case{u".github/workflows/ci.yml"_s, u"on: push"_s, u"ci.yml: GitHub Actions CI/CD workflow definition."_s},
        Case{u"compose.yaml"_s, u"image: docker.io/x"_s, u"compose.yaml: Docker Compose configuration."_s},
        Case{u"c.yaml"_s, u"a: 1"_s, u"c.yaml: YAML configuration file."_s},
        Case{u"docs/Readme.MD"_s, u"# x"_s, u"README.md: Project documentation and setup guide."_s},
        Case{u"CHANGES.md"_s, u"# x"_s, u"CHANGES.md: Markdown documentation."_s},
        Case{u"Makefile"_s, lines(12), u"Makefile: File (~12 lines)."_s},
        Case{u"cmd/main.go"_s, lines(3), u"main.go: GO file (~3 lines)."_s},
        Case{u"empty.txt"_s, u""_s, u"empty.txt: TXT file (~1 lines)."_s}));

TEST(FirstCharacters, CountsUserPerceivedCharacters)
{
    // "e" plus a combining accent is one character; so is a flag of two code points.
    const QString text = u"e\u0301\U0001F1E9\U0001F1EAab"_s;
    EXPECT_EQ(firstCharacters(text, 2), u"e\u0301\U0001F1E9\U0001F1EA"_s);
    EXPECT_EQ(firstCharacters(text, 10), text);
    EXPECT_EQ(firstCharacters(text, 0), QString());
}
