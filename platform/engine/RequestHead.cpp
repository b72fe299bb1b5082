#include "RequestHead.h"

#include <QUrl>

#include <limits>

namespace marrowby {

namespace {

bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+':
    case '-': case '.': case '^': case '_': case '`': case '|': case '~':
        return true;
    default:
        return false;
    }
}

bool isToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

// Visible ASCII only: clients percent-encode everything else.
bool isTarget(QByteArrayView text)
{
    for (const char c : text) {
        if (c <= 0x20 || c >= 0x7f)
            return false;
    }
    return true;
}

// Tabs, visible ASCII and bytes above it; no other control characters.
bool isFieldValue(QByteArrayView text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f)
            return false;
    }
    return true;
}

QByteArrayView trimmedOws(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

// ASCII digits only; a number too large for qint64 saturates, which every
// limit then refuses.
std::optional<qint64> parseLength(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        value = value > (max - digit) / 10 ? max : value * 10 + digit;
    }
    return value;
}

HeadError malformed(const char* what)
{
    return HeadError{400, QStringLiteral("Malformed request: ") + QLatin1String(what)};
}

} // namespace

bool headerHasToken(QByteArrayView value, QByteArrayView token)
{
    while (!value.isEmpty()) {
        const qsizetype comma = value.indexOf(',');
        const QByteArrayView part = trimmedOws(comma < 0 ? value : value.first(comma));
        if (part.compare(token, Qt::CaseInsensitive) == 0)
            return true;
        if (comma < 0)
            break;
        value = value.sliced(comma + 1);
    }
    return false;
}

bool RequestHead::wantsWebSocket() const
{
    return headerHasToken(request.header("connection"), "upgrade")
        && request.header("upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
}

bool RequestHead::keepsAlive() const
{
    const QByteArray connection = request.header("connection");
    if (headerHasToken(connection, "close"))
        return false;
    return version != "HTTP/1.0" || headerHasToken(connection, "keep-alive");
}

std::variant<RequestHead, HeadError> parseRequestHead(QByteArrayView head)
{
    if (!head.endsWith("\r\n"))
        return malformed("lines must end in CRLF");

    RequestHead out;
    HttpRequest& request = out.request;
    std::optional<qint64> contentLength;
    bool firstLine = true;
    while (!head.isEmpty()) {
        const qsizetype end = head.indexOf("\r\n");
        const QByteArrayView line = head.first(end);
        head = head.sliced(end + 2);
        if (line.contains('\r') || line.contains('\n'))
            return malformed("a line contains a bare CR or LF");

        if (firstLine) {
            firstLine = false;
            const qsizetype methodEnd = line.indexOf(' ');
            const qsizetype targetEnd = methodEnd < 0 ? -1 : line.indexOf(' ', methodEnd + 1);
            if (targetEnd < 0 || line.indexOf(' ', targetEnd + 1) >= 0)
                return malformed("the request line needs a method, a target and a version");
            const QByteArrayView method = line.first(methodEnd);
            const QByteArrayView target = line.sliced(methodEnd + 1, targetEnd - methodEnd - 1);
            const QByteArrayView version = line.sliced(targetEnd + 1);
            if (!isToken(method))
                return malformed("invalid method");
            if (!target.startsWith('/') || !isTarget(target))
                return malformed("invalid target");
            if (version != "HTTP/1.1" && version != "HTTP/1.0")
                return malformed("unsupported HTTP version");
            request.method = method.toByteArray();
            out.version = version.toByteArray();
            const qsizetype queryStart = target.indexOf('?');
            const QByteArrayView rawPath = queryStart < 0 ? target : target.first(queryStart);
            request.rawPath = rawPath.toByteArray();
            request.path = QUrl::fromPercentEncoding(request.rawPath);
            if (queryStart >= 0)
                request.query = QUrlQuery(QString::fromUtf8(target.sliced(queryStart + 1)));
            continue;
        }

        if (line.isEmpty())
            return malformed("empty line inside the head");
        if (line.front() == ' ' || line.front() == '\t')
            return malformed("folded header line");
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || !isToken(line.first(colon)))
            return malformed("invalid header name");
        const QByteArrayView value = trimmedOws(line.sliced(colon + 1));
        if (!isFieldValue(value))
            return malformed("control character in a header value");
        const QByteArray name = line.first(colon).toByteArray().toLower();

        if (name == "content-length") {
            const std::optional<qint64> length = parseLength(value);
            if (!length)
                return malformed("Content-Length must be digits");
            if (contentLength && *contentLength != *length)
                return malformed("differing Content-Length values");
            contentLength = length;
        } else if (name == "transfer-encoding") {
            out.hasTransferEncoding = true;
        }
        auto existing = request.headers.find(name);
        if (existing == request.headers.end())
            request.headers.insert(name, value.toByteArray());
        else if (name != "content-length")
            existing->append(", ").append(value);
    }
    if (firstLine)
        return malformed("no request line");
    out.contentLength = contentLength.value_or(0);
    return out;
}

RequestHeadReader::RequestHeadReader(qsizetype maxHeadBytes)
    : m_maxHeadBytes(maxHeadBytes)
{
}

qsizetype RequestHeadReader::feed(QByteArrayView bytes)
{
    if (m_status != Status::NeedMore)
        return 0;
    // Never look past the limit: a head that has not ended by then fails.
    const qsizetype room = m_maxHeadBytes - m_buffer.size();
    const qsizetype scan = qMin(bytes.size(), room);
    for (qsizetype i = 0; i < scan; ++i) {
        switch (bytes[i]) {
        case '\r':
            m_endMatched = m_endMatched == 2 ? 3 : 1;
            break;
        case '\n':
            m_endMatched = (m_endMatched == 1 || m_endMatched == 3) ? m_endMatched + 1 : 0;
            break;
        default:
            m_endMatched = 0;
        }
        if (m_endMatched == 4) {
            m_buffer.append(bytes.first(i + 1));
            finish();
            return i + 1;
        }
    }
    m_buffer.append(bytes.first(scan));
    if (m_buffer.size() >= m_maxHeadBytes) {
        m_status = Status::Failed;
        m_error = HeadError{431, QStringLiteral("Request headers are too large")};
    }
    return scan;
}

void RequestHeadReader::finish()
{
    // The head without its final empty line.
    auto parsed = parseRequestHead(QByteArrayView(m_buffer).chopped(2));
    if (auto* head = std::get_if<RequestHead>(&parsed)) {
        m_head = std::move(*head);
        m_status = Status::Complete;
    } else {
        m_error = std::get<HeadError>(std::move(parsed));
        m_status = Status::Failed;
    }
}

RequestHead RequestHeadReader::takeHead()
{
    RequestHead head = std::move(*m_head);
    m_head.reset();
    return head;
}

void RequestHeadReader::reset()
{
    m_buffer.clear();
    m_endMatched = 0;
    m_status = Status::NeedMore;
    m_head.reset();
    m_error = HeadError{};
}

} // namespace marrowby
