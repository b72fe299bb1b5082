// The encoders callers use to put names, paths and values into addresses and
// form bodies.
#include "core/http/UrlEncoding.h"

#include <gtest/gtest.h>

#include <QUrl>

using namespace Qt::StringLiterals;
namespace http = pellory::http;

namespace {

struct Case {
    const char* name;
    QString text;
    QString segment;
    QString path;
    QString queryValue;
};

} // namespace

TEST(UrlEncoding, SegmentPathAndQueryValue)
{
    const Case cases[] = {
        {"plain name", u"pellory-app_1.2~x"_s, u"pellory-app_1.2~x"_s, u"pellory-app_1.2~x"_s, u"pellory-app_1.2~x"_s},
        {"empty", u""_s, u""_s, u""_s, u""_s},
        {"slash", u"docs/read me.md"_s, u"docs%2Fread%20me.md"_s, u"docs/read%20me.md"_s, u"docs/read%20me.md"_s},
        {"hash", u"a#b"_s, u"a%23b"_s, u"a%23b"_s, u"a%23b"_s},
        {"query characters", u"a?b"_s, u"a%3Fb"_s, u"a%3Fb"_s, u"a?b"_s},
        {"query separators", u"x&y=z+w"_s, u"x&y=z+w"_s, u"x&y=z+w"_s, u"x%26y%3Dz%2Bw"_s},
        {"percent", u"100%"_s, u"100%25"_s, u"100%25"_s, u"100%25"_s},
        {"colon and at", u"user@host:1"_s, u"user@host:1"_s, u"user@host:1"_s, u"user@host:1"_s},
        {"sub-delimiters", u"!$'()*,"_s, u"!$'()*,"_s, u"!$'()*,"_s, u"!$'()*,"_s},
        {"semicolon", u"a;b"_s, u"a%3Bb"_s, u"a%3Bb"_s, u"a%3Bb"_s},
        {"brackets and quotes", u"[a]{b}\"c\"<d>|e^f`g\\h"_s, u"%5Ba%5D%7Bb%7D%22c%22%3Cd%3E%7Ce%5Ef%60g%5Ch"_s,
         u"%5Ba%5D%7Bb%7D%22c%22%3Cd%3E%7Ce%5Ef%60g%5Ch"_s, u"%5Ba%5D%7Bb%7D%22c%22%3Cd%3E%7Ce%5Ef%60g%5Ch"_s},
        {"not ASCII", u"Grüße 🇩🇪"_s, u"Gr%C3%BC%C3%9Fe%20%F0%9F%87%A9%F0%9F%87%AA"_s,
         u"Gr%C3%BC%C3%9Fe%20%F0%9F%87%A9%F0%9F%87%AA"_s, u"Gr%C3%BC%C3%9Fe%20%F0%9F%87%A9%F0%9F%87%AA"_s},
        {"line breaks", u"a\r\nb"_s, u"a%0D%0Ab"_s, u"a%0D%0Ab"_s, u"a%0D%0Ab"_s},
        {"dots", u"a/.b/c..d"_s, u"a%2F.b%2Fc..d"_s, u"a/.b/c..d"_s, u"a/.b/c..d"_s},
        {"slashes at the ends", u"/a//b/"_s, u"%2Fa%2F%2Fb%2F"_s, u"/a//b/"_s, u"/a//b/"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(http::encodePathSegment(c.text), c.segment);
        EXPECT_EQ(http::encodePath(c.text), c.path);
        EXPECT_EQ(http::encodeQueryValue(c.text), c.queryValue);
        // Whatever was escaped reads back as the text.
        for (const QString& encoded : {c.segment, c.path, c.queryValue})
            EXPECT_EQ(QUrl::fromPercentEncoding(encoded.toLatin1()), c.text);
    }
}

TEST(UrlEncoding, AnEncodedSegmentStaysOneSegmentOfTheAddress)
{
    const QUrl base(u"https://api.example.test/"_s);
    for (const QString& owner : {u"a#b"_s, u"a/b"_s, u"a?b"_s, u"a b"_s, u"100%"_s, u"a/../b"_s, u"a;b"_s}) {
        SCOPED_TRACE(owner.toStdString());
        const QUrl url = base.resolved(QUrl(u"repos/"_s + http::encodePathSegment(owner) + u"/x?ref="_s
                                                + http::encodeQueryValue(u"a&b=c#d"_s),
                                            QUrl::StrictMode));
        ASSERT_TRUE(url.isValid());
        const QStringList segments = url.path(QUrl::FullyEncoded).split(u'/');
        ASSERT_EQ(segments.size(), 4) << url.toString().toStdString();
        EXPECT_EQ(QUrl::fromPercentEncoding(segments[2].toLatin1()), owner);
        EXPECT_EQ(url.query(QUrl::FullyDecoded), u"ref=a&b=c#d"_s);
        EXPECT_FALSE(url.hasFragment());
    }
}

TEST(UrlEncoding, FormBody)
{
    struct FormCase {
        const char* name;
        QList<QPair<QString, QString>> fields;
        QByteArray body;
    };
    const FormCase cases[] = {
        {"none", {}, ""},
        {"plain", {{u"grant_type"_s, u"authorization_code"_s}, {u"code"_s, u"abc123"_s}},
         "grant_type=authorization_code&code=abc123"},
        {"spaces and pluses", {{u"q"_s, u"a b+c"_s}}, "q=a+b%2Bc"},
        {"separators", {{u"a&b"_s, u"c=d&e"_s}}, "a%26b=c%3Dd%26e"},
        {"address", {{u"redirect_uri"_s, u"pellory://oauth/x/callback?y=1"_s}}, "redirect_uri=pellory%3A%2F%2Foauth%2Fx%2Fcallback%3Fy%3D1"},
        {"kept and escaped", {{u"k"_s, u"*-._~!"_s}}, "k=*-._%7E%21"},
        {"not ASCII", {{u"name"_s, u"Jörg"_s}}, "name=J%C3%B6rg"},
        {"empty value", {{u"a"_s, u""_s}, {u""_s, u"b"_s}}, "a=&=b"},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(http::encodeForm(c.fields), c.body);
    }
}
