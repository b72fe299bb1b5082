#include "ui/design/EditorLanguages.h"

namespace pellory {

namespace {

// Compiles at once, as each configuration is built.
QRegularExpression compiled(const QString& pattern)
{
    QRegularExpression expression(pattern);
    expression.optimize();
    return expression;
}

} // namespace

LanguageConfiguration EditorLanguages::markdown(std::shared_ptr<LanguageService> languageService)
{
    LanguageConfiguration config;
    config.name = QStringLiteral("Markdown");
    config.supportsSquareBrackets = true;
    config.supportsCurlyBrackets = false;
    config.caseInsensitiveReservedIdentifiers = false;
    config.indentationSensitiveScoping = false;
    config.stringRegex = compiled(QStringLiteral(R"re(`[^`\n]+`)re"));
    config.identifierRegex = compiled(QStringLiteral("[a-zA-Z_][a-zA-Z0-9_]*"));
    config.operatorRegex = compiled(QStringLiteral(R"re([#*_\-\[\]()!>|~]+)re"));
    config.reservedOperators = {
        QStringLiteral("#"), QStringLiteral("*"), QStringLiteral("_"), QStringLiteral("-"),
        QStringLiteral(">"), QStringLiteral("|"), QStringLiteral("~"), QStringLiteral("!")
    };
    config.languageService = std::move(languageService);
    return config;
}

LanguageConfiguration EditorLanguages::json(std::shared_ptr<LanguageService> languageService)
{
    LanguageConfiguration config;
    config.name = QStringLiteral("JSON");
    config.supportsSquareBrackets = true;
    config.supportsCurlyBrackets = true;
    config.caseInsensitiveReservedIdentifiers = false;
    config.indentationSensitiveScoping = false;
    config.stringRegex = compiled(QStringLiteral(R"re("(?:\\"|[^"\n])*")re"));
    config.numberRegex = compiled(QStringLiteral(R"re(-?(?:0|[1-9][0-9]*)(?:\.[0-9]+)?(?:[eE][+-]?[0-9]+)?)re"));
    config.reservedIdentifiers = {
        QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("null")
    };
    config.reservedOperators = {
        QStringLiteral(":"), QStringLiteral(",")
    };
    config.languageService = std::move(languageService);
    return config;
}

LanguageConfiguration EditorLanguages::python(std::shared_ptr<LanguageService> languageService)
{
    LanguageConfiguration config;
    config.name = QStringLiteral("Python");
    config.supportsSquareBrackets = true;
    config.supportsCurlyBrackets = true;
    config.caseInsensitiveReservedIdentifiers = false;
    config.indentationSensitiveScoping = true;
    config.stringRegex = compiled(QStringLiteral(R"re("(?:\\"|[^"\n])*"|'(?:\\'|[^'\n])*')re"));
    config.numberRegex = compiled(QStringLiteral(R"re((?:0[xX][0-9a-fA-F_]+|0[oO][0-7_]+|0[bB][01_]+|[0-9][0-9_]*(?:\.[0-9_]+)?(?:[eE][+-]?[0-9_]+)?j?))re"));
    config.identifierRegex = compiled(QStringLiteral("[a-zA-Z_][a-zA-Z0-9_]*"));
    config.operatorRegex = compiled(QStringLiteral(R"re([+\-*/%=!<>&|^~@:]+)re"));
    config.singleLineComment = QStringLiteral("#");
    config.reservedIdentifiers = {
        QStringLiteral("False"), QStringLiteral("None"), QStringLiteral("True"), QStringLiteral("and"),
        QStringLiteral("as"), QStringLiteral("assert"), QStringLiteral("async"), QStringLiteral("await"),
        QStringLiteral("break"), QStringLiteral("class"), QStringLiteral("continue"), QStringLiteral("def"),
        QStringLiteral("del"), QStringLiteral("elif"), QStringLiteral("else"), QStringLiteral("except"),
        QStringLiteral("finally"), QStringLiteral("for"), QStringLiteral("from"), QStringLiteral("global"),
        QStringLiteral("if"), QStringLiteral("import"), QStringLiteral("in"), QStringLiteral("is"),
        QStringLiteral("lambda"), QStringLiteral("nonlocal"), QStringLiteral("not"), QStringLiteral("or"),
        QStringLiteral("pass"), QStringLiteral("raise"), QStringLiteral("return"), QStringLiteral("try"),
        QStringLiteral("while"), QStringLiteral("with"), QStringLiteral("yield")
    };
    config.reservedOperators = {
        QStringLiteral("."), QStringLiteral(","), QStringLiteral(":"), QStringLiteral(";"),
        QStringLiteral("="), QStringLiteral("->"), QStringLiteral("@")
    };
    config.languageService = std::move(languageService);
    return config;
}

LanguageConfiguration EditorLanguages::rust(std::shared_ptr<LanguageService> languageService)
{
    LanguageConfiguration config;
    config.name = QStringLiteral("Rust");
    config.supportsSquareBrackets = true;
    config.supportsCurlyBrackets = true;
    config.caseInsensitiveReservedIdentifiers = false;
    config.indentationSensitiveScoping = false;
    config.stringRegex = compiled(QStringLiteral(R"re("(?:\\"|[^"])*")re"));
    config.characterRegex = compiled(QStringLiteral(R"re('(?:\\'|[^'\n])')re"));
    config.numberRegex = compiled(QStringLiteral(R"re((?:0[xX][0-9a-fA-F_]+|0[oO][0-7_]+|0[bB][01_]+|[0-9][0-9_]*(?:\.[0-9_]+)?(?:[eE][+-]?[0-9_]+)?(?:_?(?:u8|u16|u32|u64|u128|usize|i8|i16|i32|i64|i128|isize|f32|f64))?))re"));
    config.identifierRegex = compiled(QStringLiteral("[a-zA-Z_][a-zA-Z0-9_]*"));
    config.operatorRegex = compiled(QStringLiteral(R"re([+\-*/%=!<>&|^~?:]+|\.{2,3}|::|=>)re"));
    config.singleLineComment = QStringLiteral("//");
    config.nestedComment = BlockComment{QStringLiteral("/*"), QStringLiteral("*/")};
    config.reservedIdentifiers = {
        QStringLiteral("as"), QStringLiteral("async"), QStringLiteral("await"), QStringLiteral("break"),
        QStringLiteral("const"), QStringLiteral("continue"), QStringLiteral("crate"), QStringLiteral("dyn"),
        QStringLiteral("else"), QStringLiteral("enum"), QStringLiteral("extern"), QStringLiteral("false"),
        QStringLiteral("fn"), QStringLiteral("for"), QStringLiteral("if"), QStringLiteral("impl"),
        QStringLiteral("in"), QStringLiteral("let"), QStringLiteral("loop"), QStringLiteral("match"),
        QStringLiteral("mod"), QStringLiteral("move"), QStringLiteral("mut"), QStringLiteral("pub"),
        QStringLiteral("ref"), QStringLiteral("return"), QStringLiteral("self"), QStringLiteral("Self"),
        QStringLiteral("static"), QStringLiteral("struct"), QStringLiteral("super"), QStringLiteral("trait"),
        QStringLiteral("true"), QStringLiteral("type"), QStringLiteral("unsafe"), QStringLiteral("use"),
        QStringLiteral("where"), QStringLiteral("while"), QStringLiteral("abstract"),
        QStringLiteral("become"), QStringLiteral("box"), QStringLiteral("do"), QStringLiteral("final"),
        QStringLiteral("macro"), QStringLiteral("override"), QStringLiteral("priv"), QStringLiteral("try"),
        QStringLiteral("typeof"), QStringLiteral("unsized"), QStringLiteral("virtual"),
        QStringLiteral("yield")
    };
    config.reservedOperators = {
        QStringLiteral("."), QStringLiteral(","), QStringLiteral(":"), QStringLiteral(";"),
        QStringLiteral("="), QStringLiteral("->"), QStringLiteral("=>"), QStringLiteral("::"),
        QStringLiteral("&"), QStringLiteral("|"), QStringLiteral("?"), QStringLiteral("#")
    };
    config.languageService = std::move(languageService);
    return config;
}

LanguageConfiguration EditorLanguages::go(std::shared_ptr<LanguageService> languageService)
{
    LanguageConfiguration config;
    config.name = QStringLiteral("Go");
    config.supportsSquareBrackets = true;
    config.supportsCurlyBrackets = true;
    config.caseInsensitiveReservedIdentifiers = false;
    config.indentationSensitiveScoping = false;
    config.stringRegex = compiled(QStringLiteral(R"re("(?:\\"|[^"\n])*"|`[^`]*`)re"));
    config.characterRegex = compiled(QStringLiteral(R"re('(?:\\'|[^'\n])')re"));
    config.numberRegex = compiled(QStringLiteral(R"re((?:0[xX][0-9a-fA-F_]+|0[oO][0-7_]+|0[bB][01_]+|[0-9][0-9_]*(?:\.[0-9_]+)?(?:[eE][+-]?[0-9_]+)?i?))re"));
    config.identifierRegex = compiled(QStringLiteral("[a-zA-Z_][a-zA-Z0-9_]*"));
    config.operatorRegex = compiled(QStringLiteral(R"re([+\-*/%=!<>&|^]+|:=|<-)re"));
    config.singleLineComment = QStringLiteral("//");
    config.nestedComment = BlockComment{QStringLiteral("/*"), QStringLiteral("*/")};
    config.reservedIdentifiers = {
        QStringLiteral("break"), QStringLiteral("case"), QStringLiteral("chan"), QStringLiteral("const"),
        QStringLiteral("continue"), QStringLiteral("default"), QStringLiteral("defer"),
        QStringLiteral("else"), QStringLiteral("fallthrough"), QStringLiteral("for"), QStringLiteral("func"),
        QStringLiteral("go"), QStringLiteral("goto"), QStringLiteral("if"), QStringLiteral("import"),
        QStringLiteral("interface"), QStringLiteral("map"), QStringLiteral("package"),
        QStringLiteral("range"), QStringLiteral("return"), QStringLiteral("select"),
        QStringLiteral("struct"), QStringLiteral("switch"), QStringLiteral("type"), QStringLiteral("var"),
        QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("nil"), QStringLiteral("iota"),
        QStringLiteral("append"), QStringLiteral("cap"), QStringLiteral("close"), QStringLiteral("complex"),
        QStringLiteral("copy"), QStringLiteral("delete"), QStringLiteral("imag"), QStringLiteral("len"),
        QStringLiteral("make"), QStringLiteral("new"), QStringLiteral("panic"), QStringLiteral("print"),
        QStringLiteral("println"), QStringLiteral("real"), QStringLiteral("recover"),
        QStringLiteral("error"), QStringLiteral("string"), QStringLiteral("int"), QStringLiteral("int8"),
        QStringLiteral("int16"), QStringLiteral("int32"), QStringLiteral("int64"), QStringLiteral("uint"),
        QStringLiteral("uint8"), QStringLiteral("uint16"), QStringLiteral("uint32"),
        QStringLiteral("uint64"), QStringLiteral("uintptr"), QStringLiteral("float32"),
        QStringLiteral("float64"), QStringLiteral("complex64"), QStringLiteral("complex128"),
        QStringLiteral("bool"), QStringLiteral("byte"), QStringLiteral("rune"), QStringLiteral("any")
    };
    config.reservedOperators = {
        QStringLiteral("."), QStringLiteral(","), QStringLiteral(":"), QStringLiteral(";"),
        QStringLiteral("="), QStringLiteral(":="), QStringLiteral("<-")
    };
    config.languageService = std::move(languageService);
    return config;
}

LanguageConfiguration EditorLanguages::ruby(std::shared_ptr<LanguageService> languageService)
{
    LanguageConfiguration config;
    config.name = QStringLiteral("Ruby");
    config.supportsSquareBrackets = true;
    config.supportsCurlyBrackets = true;
    config.caseInsensitiveReservedIdentifiers = false;
    config.indentationSensitiveScoping = false;
    config.stringRegex = compiled(QStringLiteral(R"re("(?:\\"|[^"\n])*"|'(?:\\'|[^'\n])*')re"));
    config.numberRegex = compiled(QStringLiteral(R"re((?:0[xX][0-9a-fA-F_]+|0[oO][0-7_]+|0[bB][01_]+|[0-9][0-9_]*(?:\.[0-9_]+)?(?:[eE][+-]?[0-9_]+)?))re"));
    config.identifierRegex = compiled(QStringLiteral("[a-zA-Z_@$][a-zA-Z0-9_]*"));
    config.operatorRegex = compiled(QStringLiteral(R"re([+\-*/%=!<>&|^~?:]+)re"));
    config.singleLineComment = QStringLiteral("#");
    config.nestedComment = BlockComment{QStringLiteral("=begin"), QStringLiteral("=end")};
    config.reservedIdentifiers = {
        QStringLiteral("alias"), QStringLiteral("and"), QStringLiteral("begin"), QStringLiteral("break"),
        QStringLiteral("case"), QStringLiteral("class"), QStringLiteral("def"), QStringLiteral("defined?"),
        QStringLiteral("do"), QStringLiteral("else"), QStringLiteral("elsif"), QStringLiteral("end"),
        QStringLiteral("ensure"), QStringLiteral("false"), QStringLiteral("for"), QStringLiteral("if"),
        QStringLiteral("in"), QStringLiteral("module"), QStringLiteral("next"), QStringLiteral("nil"),
        QStringLiteral("not"), QStringLiteral("or"), QStringLiteral("redo"), QStringLiteral("rescue"),
        QStringLiteral("retry"), QStringLiteral("return"), QStringLiteral("self"), QStringLiteral("super"),
        QStringLiteral("then"), QStringLiteral("true"), QStringLiteral("undef"), QStringLiteral("unless"),
        QStringLiteral("until"), QStringLiteral("when"), QStringLiteral("while"), QStringLiteral("yield"),
        QStringLiteral("require"), QStringLiteral("include"), QStringLiteral("extend"),
        QStringLiteral("attr_accessor"), QStringLiteral("attr_reader"), QStringLiteral("attr_writer"),
        QStringLiteral("puts"), QStringLiteral("print"), QStringLiteral("raise")
    };
    config.reservedOperators = {
        QStringLiteral("."), QStringLiteral(","), QStringLiteral(":"), QStringLiteral(";"),
        QStringLiteral("="), QStringLiteral("=>"), QStringLiteral("|"), QStringLiteral("&"),
        QStringLiteral("@"), QStringLiteral("$")
    };
    config.languageService = std::move(languageService);
    return config;
}

LanguageConfiguration EditorLanguages::javaScript(std::shared_ptr<LanguageService> languageService)
{
    LanguageConfiguration config;
    config.name = QStringLiteral("JavaScript");
    config.supportsSquareBrackets = true;
    config.supportsCurlyBrackets = true;
    config.caseInsensitiveReservedIdentifiers = false;
    config.indentationSensitiveScoping = false;
    config.stringRegex = compiled(QStringLiteral(R"re("(?:\\"|[^"\n])*"|'(?:\\'|[^'\n])*'|`(?:\\`|[^`])*`)re"));
    config.numberRegex = compiled(QStringLiteral(R"re((?:0[xX][0-9a-fA-F_]+|0[oO][0-7_]+|0[bB][01_]+|[0-9][0-9_]*(?:\.[0-9_]+)?(?:[eE][+-]?[0-9_]+)?n?))re"));
    config.identifierRegex = compiled(QStringLiteral("[a-zA-Z_$][a-zA-Z0-9_$]*"));
    config.operatorRegex = compiled(QStringLiteral(R"re([+\-*/%=!<>&|^~?:]+)re"));
    config.singleLineComment = QStringLiteral("//");
    config.nestedComment = BlockComment{QStringLiteral("/*"), QStringLiteral("*/")};
    config.reservedIdentifiers = {
        QStringLiteral("async"), QStringLiteral("await"), QStringLiteral("break"), QStringLiteral("case"),
        QStringLiteral("catch"), QStringLiteral("class"), QStringLiteral("const"),
        QStringLiteral("continue"), QStringLiteral("debugger"), QStringLiteral("default"),
        QStringLiteral("delete"), QStringLiteral("do"), QStringLiteral("else"), QStringLiteral("export"),
        QStringLiteral("extends"), QStringLiteral("false"), QStringLiteral("finally"), QStringLiteral("for"),
        QStringLiteral("from"), QStringLiteral("function"), QStringLiteral("if"), QStringLiteral("import"),
        QStringLiteral("in"), QStringLiteral("instanceof"), QStringLiteral("let"), QStringLiteral("new"),
        QStringLiteral("null"), QStringLiteral("of"), QStringLiteral("return"), QStringLiteral("static"),
        QStringLiteral("super"), QStringLiteral("switch"), QStringLiteral("this"), QStringLiteral("throw"),
        QStringLiteral("true"), QStringLiteral("try"), QStringLiteral("typeof"), QStringLiteral("undefined"),
        QStringLiteral("var"), QStringLiteral("void"), QStringLiteral("while"), QStringLiteral("with"),
        QStringLiteral("yield"), QStringLiteral("enum"), QStringLiteral("implements"),
        QStringLiteral("interface"), QStringLiteral("package"), QStringLiteral("private"),
        QStringLiteral("protected"), QStringLiteral("public"), QStringLiteral("type"), QStringLiteral("as"),
        QStringLiteral("any"), QStringLiteral("string"), QStringLiteral("number"), QStringLiteral("boolean"),
        QStringLiteral("symbol"), QStringLiteral("never"), QStringLiteral("unknown"),
        QStringLiteral("readonly"), QStringLiteral("keyof"), QStringLiteral("infer"),
        QStringLiteral("declare"), QStringLiteral("module"), QStringLiteral("namespace"),
        QStringLiteral("abstract"), QStringLiteral("is")
    };
    config.reservedOperators = {
        QStringLiteral("."), QStringLiteral(","), QStringLiteral(":"), QStringLiteral(";"),
        QStringLiteral("="), QStringLiteral("=>"), QStringLiteral("?."), QStringLiteral("??")
    };
    config.languageService = std::move(languageService);
    return config;
}

LanguageConfiguration EditorLanguages::html(std::shared_ptr<LanguageService> languageService)
{
    LanguageConfiguration config;
    config.name = QStringLiteral("HTML");
    config.supportsSquareBrackets = false;
    config.supportsCurlyBrackets = false;
    config.caseInsensitiveReservedIdentifiers = false;
    config.indentationSensitiveScoping = false;
    config.stringRegex = compiled(QStringLiteral(R"re("(?:\\"|[^"\n])*"|'(?:\\'|[^'\n])*')re"));
    config.numberRegex = compiled(QStringLiteral(R"re([0-9]+(?:\.[0-9]+)?)re"));
    config.identifierRegex = compiled(QStringLiteral("[a-zA-Z_][a-zA-Z0-9_-]*"));
    config.operatorRegex = compiled(QStringLiteral("[<>/=]+"));
    config.nestedComment = BlockComment{QStringLiteral("<!--"), QStringLiteral("-->")};
    config.reservedIdentifiers = {
        QStringLiteral("html"), QStringLiteral("head"), QStringLiteral("body"), QStringLiteral("div"),
        QStringLiteral("span"), QStringLiteral("p"), QStringLiteral("a"), QStringLiteral("img"),
        QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("li"), QStringLiteral("h1"),
        QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"),
        QStringLiteral("h6"), QStringLiteral("table"), QStringLiteral("tr"), QStringLiteral("td"),
        QStringLiteral("th"), QStringLiteral("form"), QStringLiteral("input"), QStringLiteral("button"),
        QStringLiteral("select"), QStringLiteral("option"), QStringLiteral("textarea"),
        QStringLiteral("label"), QStringLiteral("script"), QStringLiteral("style"), QStringLiteral("link"),
        QStringLiteral("meta"), QStringLiteral("title"), QStringLiteral("header"), QStringLiteral("footer"),
        QStringLiteral("nav"), QStringLiteral("section"), QStringLiteral("article"), QStringLiteral("aside"),
        QStringLiteral("main"), QStringLiteral("template"), QStringLiteral("slot"), QStringLiteral("canvas"),
        QStringLiteral("video"), QStringLiteral("audio"), QStringLiteral("source"), QStringLiteral("iframe"),
        QStringLiteral("svg"), QStringLiteral("path"), QStringLiteral("class"), QStringLiteral("id"),
        QStringLiteral("href"), QStringLiteral("src"), QStringLiteral("alt"), QStringLiteral("type"),
        QStringLiteral("value"), QStringLiteral("name"), QStringLiteral("content"), QStringLiteral("rel")
    };
    config.reservedOperators = {
        QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("</"), QStringLiteral("/>"),
        QStringLiteral("=")
    };
    config.languageService = std::move(languageService);
    return config;
}

LanguageConfiguration EditorLanguages::css(std::shared_ptr<LanguageService> languageService)
{
    LanguageConfiguration config;
    config.name = QStringLiteral("CSS");
    config.supportsSquareBrackets = true;
    config.supportsCurlyBrackets = true;
    config.caseInsensitiveReservedIdentifiers = false;
    config.indentationSensitiveScoping = false;
    config.stringRegex = compiled(QStringLiteral(R"re("(?:\\"|[^"\n])*"|'(?:\\'|[^'\n])*')re"));
    config.numberRegex = compiled(QStringLiteral(R"re([0-9]+(?:\.[0-9]+)?(?:px|em|rem|%|vh|vw|pt|cm|mm|in|s|ms|deg|fr)?)re"));
    config.identifierRegex = compiled(QStringLiteral(R"re([a-zA-Z_\-][a-zA-Z0-9_\-]*)re"));
    config.operatorRegex = compiled(QStringLiteral(R"re([+\-*/%>~:,;.#@!]+)re"));
    config.singleLineComment = QStringLiteral("//");
    config.nestedComment = BlockComment{QStringLiteral("/*"), QStringLiteral("*/")};
    config.reservedIdentifiers = {
        QStringLiteral("import"), QStringLiteral("media"), QStringLiteral("keyframes"),
        QStringLiteral("font-face"), QStringLiteral("supports"), QStringLiteral("charset"),
        QStringLiteral("namespace"), QStringLiteral("page"), QStringLiteral("layer"),
        QStringLiteral("container"), QStringLiteral("important"), QStringLiteral("from"),
        QStringLiteral("to"), QStringLiteral("inherit"), QStringLiteral("initial"), QStringLiteral("unset"),
        QStringLiteral("revert"), QStringLiteral("none"), QStringLiteral("auto"), QStringLiteral("normal"),
        QStringLiteral("block"), QStringLiteral("inline"), QStringLiteral("flex"), QStringLiteral("grid"),
        QStringLiteral("absolute"), QStringLiteral("relative"), QStringLiteral("fixed"),
        QStringLiteral("sticky"), QStringLiteral("static"), QStringLiteral("solid"),
        QStringLiteral("dashed"), QStringLiteral("dotted"), QStringLiteral("hidden"),
        QStringLiteral("visible"), QStringLiteral("transparent"), QStringLiteral("currentColor"),
        QStringLiteral("var"), QStringLiteral("calc"), QStringLiteral("min"), QStringLiteral("max"),
        QStringLiteral("clamp"), QStringLiteral("rgb"), QStringLiteral("rgba"), QStringLiteral("hsl"),
        QStringLiteral("hsla"), QStringLiteral("linear-gradient"), QStringLiteral("radial-gradient")
    };
    config.reservedOperators = {
        QStringLiteral(":"), QStringLiteral(";"), QStringLiteral(","), QStringLiteral("."),
        QStringLiteral("#"), QStringLiteral(">"), QStringLiteral("~"), QStringLiteral("+")
    };
    config.languageService = std::move(languageService);
    return config;
}

LanguageConfiguration EditorLanguages::yaml(std::shared_ptr<LanguageService> languageService)
{
    LanguageConfiguration config;
    config.name = QStringLiteral("YAML");
    config.supportsSquareBrackets = true;
    config.supportsCurlyBrackets = true;
    config.caseInsensitiveReservedIdentifiers = false;
    config.indentationSensitiveScoping = true;
    config.stringRegex = compiled(QStringLiteral(R"re("(?:\\"|[^"\n])*"|'(?:\\'|[^'\n])*')re"));
    config.numberRegex = compiled(QStringLiteral(R"re([0-9]+(?:\.[0-9]+)?(?:[eE][+-]?[0-9]+)?)re"));
    config.identifierRegex = compiled(QStringLiteral(R"re([a-zA-Z_][a-zA-Z0-9_\-]*)re"));
    config.operatorRegex = compiled(QStringLiteral(R"re([:\-|>])re"));
    config.singleLineComment = QStringLiteral("#");
    config.reservedIdentifiers = {
        QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("null"), QStringLiteral("yes"),
        QStringLiteral("no"), QStringLiteral("on"), QStringLiteral("off")
    };
    config.reservedOperators = {
        QStringLiteral(":"), QStringLiteral("-"), QStringLiteral("|"), QStringLiteral(">"),
        QStringLiteral("<<")
    };
    config.languageService = std::move(languageService);
    return config;
}

LanguageConfiguration EditorLanguages::shell(std::shared_ptr<LanguageService> languageService)
{
    LanguageConfiguration config;
    config.name = QStringLiteral("Shell");
    config.supportsSquareBrackets = true;
    config.supportsCurlyBrackets = true;
    config.caseInsensitiveReservedIdentifiers = false;
    config.indentationSensitiveScoping = false;
    config.stringRegex = compiled(QStringLiteral(R"re("(?:\\"|[^"])*"|'[^']*')re"));
    config.numberRegex = compiled(QStringLiteral("[0-9]+"));
    config.identifierRegex = compiled(QStringLiteral("[a-zA-Z_][a-zA-Z0-9_]*"));
    config.operatorRegex = compiled(QStringLiteral(R"re([|&;><$=!]+|\|\||&&)re"));
    config.singleLineComment = QStringLiteral("#");
    config.reservedIdentifiers = {
        QStringLiteral("if"), QStringLiteral("then"), QStringLiteral("else"), QStringLiteral("elif"),
        QStringLiteral("fi"), QStringLiteral("case"), QStringLiteral("esac"), QStringLiteral("for"),
        QStringLiteral("while"), QStringLiteral("until"), QStringLiteral("do"), QStringLiteral("done"),
        QStringLiteral("in"), QStringLiteral("function"), QStringLiteral("select"), QStringLiteral("time"),
        QStringLiteral("coproc"), QStringLiteral("return"), QStringLiteral("exit"), QStringLiteral("break"),
        QStringLiteral("continue"), QStringLiteral("export"), QStringLiteral("readonly"),
        QStringLiteral("local"), QStringLiteral("declare"), QStringLiteral("typeset"),
        QStringLiteral("unset"), QStringLiteral("shift"), QStringLiteral("source"), QStringLiteral("alias"),
        QStringLiteral("unalias"), QStringLiteral("set"), QStringLiteral("eval"), QStringLiteral("exec"),
        QStringLiteral("trap"), QStringLiteral("wait"), QStringLiteral("true"), QStringLiteral("false"),
        QStringLiteral("echo"), QStringLiteral("printf"), QStringLiteral("read"), QStringLiteral("test"),
        QStringLiteral("cd"), QStringLiteral("pwd"), QStringLiteral("pushd"), QStringLiteral("popd"),
        QStringLiteral("dirs"), QStringLiteral("let")
    };
    config.reservedOperators = {
        QStringLiteral("|"), QStringLiteral("&"), QStringLiteral(";"), QStringLiteral(">"),
        QStringLiteral("<"), QStringLiteral("="), QStringLiteral("$"), QStringLiteral("!"),
        QStringLiteral("&&"), QStringLiteral("||")
    };
    config.languageService = std::move(languageService);
    return config;
}

QList<LanguageConfiguration> EditorLanguages::all()
{
    return {markdown(), json(), python(), rust(), go(), ruby(), javaScript(), html(), css(), yaml(), shell()};
}

std::optional<LanguageConfiguration> EditorLanguages::named(const QString& name)
{
    for (auto& config : all())
        if (config.name.compare(name, Qt::CaseInsensitive) == 0)
            return config;
    return std::nullopt;
}

} // namespace pellory
