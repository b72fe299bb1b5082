#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace pellory {

// Something a code editor may consult about a language; none of the built-in
// configurations brings one.
class LanguageService {
public:
    virtual ~LanguageService() = default;
};

struct BlockComment {
    QString open;
    QString close;
};

// How a code editor reads one language: bracket pairs, token patterns, comment
// markers and reserved words.
struct LanguageConfiguration {
    QString name;
    bool supportsSquareBrackets = false;
    bool supportsCurlyBrackets = false;
    bool caseInsensitiveReservedIdentifiers = false;
    bool indentationSensitiveScoping = false;
    std::optional<QRegularExpression> stringRegex;
    std::optional<QRegularExpression> characterRegex;
    std::optional<QRegularExpression> numberRegex;
    std::optional<QString> singleLineComment;
    std::optional<BlockComment> nestedComment;
    std::optional<QRegularExpression> identifierRegex;
    std::optional<QRegularExpression> operatorRegex;
    QStringList reservedIdentifiers;
    QStringList reservedOperators;
    std::shared_ptr<LanguageService> languageService;
};

// The eleven languages the application adds to its code editor.
struct EditorLanguages {
    static LanguageConfiguration markdown(std::shared_ptr<LanguageService> languageService = {});
    static LanguageConfiguration json(std::shared_ptr<LanguageService> languageService = {});
    static LanguageConfiguration python(std::shared_ptr<LanguageService> languageService = {});
    static LanguageConfiguration rust(std::shared_ptr<LanguageService> languageService = {});
    static LanguageConfiguration go(std::shared_ptr<LanguageService> languageService = {});
    static LanguageConfiguration ruby(std::shared_ptr<LanguageService> languageService = {});
    static LanguageConfiguration javaScript(std::shared_ptr<LanguageService> languageService = {});
    static LanguageConfiguration html(std::shared_ptr<LanguageService> languageService = {});
    static LanguageConfiguration css(std::shared_ptr<LanguageService> languageService = {});
    static LanguageConfiguration yaml(std::shared_ptr<LanguageService> languageService = {});
    static LanguageConfiguration shell(std::shared_ptr<LanguageService> languageService = {});

    // All eleven, in the order above.
    static QList<LanguageConfiguration> all();
    // The configuration whose name matches (ignoring case), e.g. "Python".
    static std::optional<LanguageConfiguration> named(const QString& name);
};

} // namespace pellory
