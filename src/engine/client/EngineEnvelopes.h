#pragma once

// Answers that only wrap one list in an object, and the few small answer
// records of single endpoints.

#include "core/json/Json.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <optional>

namespace pellory::engine {

// A member name usable as a template argument.
template <std::size_t N>
struct MemberKey {
    char text[N] {};
    constexpr MemberKey(const char (&name)[N]) // NOLINT(google-explicit-constructor)
    {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = name[i];
    }
};
template <std::size_t N>
MemberKey(const char (&)[N]) -> MemberKey<N>;

// {"<Key>": [T, ...]}: the member is required; other members are ignored.
template <class T, MemberKey Key>
struct Wrapper {
    QList<T> items;
    [[nodiscard]] static Wrapper fromJson(const json::Value& value)
    {
        const json::Object object = value.object();
        return Wrapper{object.required<QList<T>>(QLatin1StringView(Key.text))};
    }
};

// {"status": "..."}
struct StatusOK {
    QString status;
    [[nodiscard]] static StatusOK fromJson(const json::Value& value)
    {
        return StatusOK{value.object().required<QString>(QLatin1StringView("status"))};
    }
};

// {"file_id": "..."}
struct UploadResp {
    QString fileId;
    [[nodiscard]] static UploadResp fromJson(const json::Value& value)
    {
        return UploadResp{value.object().required<QString>(QLatin1StringView("file_id"))};
    }
};

// A template's text, as TOML or as a manifest.
struct TemplateEnvelope {
    std::optional<QString> toml;
    std::optional<QString> manifest;
    [[nodiscard]] static TemplateEnvelope fromJson(const json::Value& value)
    {
        const json::Object object = value.object();
        return TemplateEnvelope{object.optional<QString>(QLatin1StringView("toml")),
                                object.optional<QString>(QLatin1StringView("manifest"))};
    }
};

} // namespace pellory::engine
