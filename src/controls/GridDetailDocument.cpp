/*
 * Builds an HTML table as one string, a row per line, escaping the values but not the titles on
 * the way.
 */
#include "controls/GridDetailDocument.h"

namespace GridDetailDocument {

QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar character : text) {
        // Each character of the input is looked at once, so the ampersand of an entity just
        // written is not escaped again. A backslash becomes the numeric entity 92, an é the
        // numeric entity 233.
        const char16_t code = character.unicode();
        if (code == u'"')
            out += QLatin1String("&quot;");
        else if (code == u'&')
            out += QLatin1String("&amp;");
        else if (code == u'<')
            out += QLatin1String("&lt;");
        else if (code == u'>')
            out += QLatin1String("&gt;");
        else if (code == u'\\' || (code >= 0xA0 && code <= 0xFF))
            out += QStringLiteral("&#%1;").arg(int(code));
        else
            out += character;
    }
    return out;
}

QString build(const QList<Line>& lines) {
    constexpr QChar kIdeographicSpace(0x3000);
    QString page =
        QStringLiteral(R"(<body bgcolor="#BACFB6">  <center>  <table width=300 border="1">)");
    for (const Line& line : lines) {
        page += QStringLiteral("    <tr>");
        page += QStringLiteral(R"(      <td bgcolor="#79D3DB" align=right nowrap width=10%>)");
        page += line.title;
        page += QStringLiteral("</td>");
        page += QStringLiteral(R"(      <td bgcolor="#E9B8E8">)");
        // The ideographic space U+3000 lies above the range for numeric entities, so escaping
        // leaves it as it is.
        page += escaped(line.value.isEmpty() ? QString(kIdeographicSpace) : line.value);
        page += QStringLiteral("</td>");
        page += QStringLiteral("    </tr>");
    }
    page += QStringLiteral("  </table>  </center>  </body>");
    return page;
}

} // namespace GridDetailDocument
