#pragma once

// Writes the Stripe records straight to compact JSON text, the form of the
// disk cache. Building a Qt JSON tree first cost several times the decoding
// of the same lists; this writer keeps a refresh's cache writes cheap.

#include <QByteArray>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace pellory::stripe {

class JsonText {
public:
    void beginObject();
    void endObject();

    JsonText& field(QLatin1StringView key, qint64 value);
    JsonText& field(QLatin1StringView key, bool value);
    JsonText& field(QLatin1StringView key, const QString& value);
    template <class T>
    JsonText& field(QLatin1StringView key, const std::optional<T>& value)
    {
        if (value)
            field(key, *value);
        return *this;
    }
    template <class T>
        requires requires(const T& t, JsonText& out) { t.writeJson(out); }
    JsonText& field(QLatin1StringView key, const T& record)
    {
        writeKey(key);
        record.writeJson(*this);
        return *this;
    }
    template <class T>
    JsonText& field(QLatin1StringView key, const QList<T>& list)
    {
        writeKey(key);
        writeList(list);
        return *this;
    }

    template <class T>
    void writeList(const QList<T>& list)
    {
        m_bytes += '[';
        m_needsComma = false;
        for (const T& item : list) {
            if (m_needsComma)
                m_bytes += ',';
            item.writeJson(*this);
            m_needsComma = true;
        }
        m_bytes += ']';
        m_needsComma = true;
    }

    void reserve(qsizetype bytes) { m_bytes.reserve(bytes); }
    [[nodiscard]] const QByteArray& bytes() const { return m_bytes; }
    [[nodiscard]] QByteArray take() { return std::move(m_bytes); }

private:
    void writeKey(QLatin1StringView key);
    void writeString(const QString& value);

    QByteArray m_bytes;
    bool m_needsComma = false;
};

// A list of records as compact JSON text.
template <class T>
[[nodiscard]] QByteArray jsonText(const QList<T>& list)
{
    JsonText out;
    out.reserve(list.size() * 256);
    out.writeList(list);
    return out.take();
}

} // namespace pellory::stripe
