#pragma once

#include "BundledTemplate.h"
#include "engine/protocol/AgentRecords.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <variant>

namespace pellory::agents {

// Capability grade of a gallery template, in filter-chip order.
enum class WorkshopTemplateTier { bundled, frontier, smart, balanced, fast, unknown };

namespace WorkshopTemplateTiers {
[[nodiscard]] const QList<WorkshopTemplateTier>& allCases();
[[nodiscard]] QString rawValue(WorkshopTemplateTier tier);
[[nodiscard]] std::optional<WorkshopTemplateTier> initRawValue(const QString& raw);
[[nodiscard]] QString label(WorkshopTemplateTier tier);
// A colour name the QML theme resolves ("orange", …, "secondary").
[[nodiscard]] QString color(WorkshopTemplateTier tier);
// Graded on the lower-cased model name, most specific names first.
[[nodiscard]] WorkshopTemplateTier forModel(const std::optional<QString>& model);
} // namespace WorkshopTemplateTiers

// One entry of the template gallery, from the app's own templates or the engine's.
struct WorkshopTemplate {
    struct EngineSource {
        QString name;
        bool operator==(const EngineSource&) const = default;
    };
    using TemplateSource = std::variant<BundledTemplate, EngineSource>;

    QString id;
    QString name;
    QString emoji;
    QString description;
    WorkshopTemplateTier tier = WorkshopTemplateTier::unknown;
    std::optional<QString> modelLabel;
    QList<QString> tags;
    TemplateSource source;

    // The first role keyword found in the lower-cased text picks the emoji; ⚡ otherwise.
    [[nodiscard]] static QString emojiForRole(const QString& role);
    [[nodiscard]] static WorkshopTemplate fromEngineTemplate(const engine::AgentTemplate& engineTemplate);
    [[nodiscard]] static WorkshopTemplate fromBundled(const BundledTemplate& bundled);

    // What the card shows, for QML.
    [[nodiscard]] QVariantMap toVariant() const;
};

// "code_review bot" -> "Code_review Bot": words split at blanks, first letter
// upper case, the rest lower case.
[[nodiscard]] QString capitalizedWords(const QString& text);

} // namespace pellory::agents
