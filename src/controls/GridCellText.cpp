/*
 * Pure text rules with no shared state: masks for display and editing, refused characters,
 * trimming, letter case and the date mask. The masked editor text and the test for an untouched
 * mask rest on the same function, so the two cannot drift apart.
 */
#include "controls/GridCellText.h"

#include <QStringList>

namespace GridCellText {

namespace {

// The mask must not be empty, or the loop would never end for a positive length; both callers
// return early in that case. "ab" brought to length 5 gives "ababab".
QString repeatedTo(const QString& mask, qsizetype length) {
    QString shown;
    shown.reserve(length + mask.size());
    while (shown.size() < length)
        shown += mask;
    return shown;
}

bool isBlankOrControl(QChar character) {
    // Covers U+0000 to U+0020 only, so a full-width space is kept.
    return character.unicode() <= u' ';
}

} // namespace

QString inputLimitMessage() {
    return QStringLiteral("本欄不可輸入 ' 或 \" 或 `  ");
}

bool isRefusedCharacter(QChar character) {
    return character == u'\'' || character == u'"' || character == u'`';
}

bool hasRefusedCharacter(QStringView text) {
    for (const QChar character : text)
        if (isRefusedCharacter(character))
            return true;
    return false;
}

QString shownInCell(const QString& text, const QString& mask) {
    if (text.isEmpty() || mask.isEmpty())
        return text;
    // Left uncut: with the mask "****" a text of two characters shows four stars, while
    // shownInEditor gives two.
    return repeatedTo(mask, text.size());
}

QString shownInEditor(const QString& text, const QString& mask) {
    if (text.isEmpty() || mask.isEmpty())
        return text;
    return repeatedTo(mask, text.size()).left(text.size());
}

bool isOnlyMask(const QString& text, const QString& mask) {
    // The mask is rebuilt for the length of this text, so stars shortened from "****" to "***"
    // still count as only the mask.
    return !mask.isEmpty() && !text.isEmpty() && shownInEditor(text, mask) == text;
}

QString fromEditor(QString text) {
    // Tabs go from the middle too, so " a\tb " becomes "ab". A text of blanks alone lets first
    // reach last and gives the empty text.
    text.remove(u'\t');
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankOrControl(text.at(first)))
        ++first;
    while (last > first && isBlankOrControl(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

QChar withCase(QChar character, CommonVar::TEditCharCase charCase) {
    const char16_t code = character.unicode();
    if (charCase == CommonVar::ecUpperCase && code >= u'a' && code <= u'z')
        return QChar(char16_t(code - u'a' + u'A'));
    if (charCase == CommonVar::ecLowerCase && code >= u'A' && code <= u'Z')
        return QChar(char16_t(code - u'A' + u'a'));
    return character;
}

QString dateEditMask(const QString& mask, int year, int yearBase) {
    // With the base 1900, the year 2020 gives 120 and "99/99/99" becomes "999/99/99"; 1999 gives
    // 99 and changes nothing. A mask whose first slash is not at index 2 stays as it is.
    if (year - yearBase > 99 && mask.indexOf(u'/') == 2)
        return u'9' + mask;
    return mask;
}

QString helpText() {
    const QStringList lines{
        QStringLiteral("資料格子使用說明"),
        QStringLiteral("1.顯示自訂排序欄位視窗, 請按[Alt]鍵 + 滑鼠左鍵."),
        QStringLiteral("2.凍結左邊欄位, 請按[Shift]鍵 + 滑鼠左鍵點欄位抬頭, 取消再作一次即可."),
        QStringLiteral("3.顯示單筆明細視窗, 請按[Ctrl]鍵 + 滑鼠左鍵."),
        QStringLiteral("4.依某欄位排序, 請用滑鼠左鍵點欄位抬頭即可."),
        QStringLiteral("5.顯示資料格子設定請按[Ctrl]鍵 + [F7]鍵(僅系統中有效)."),
        QStringLiteral("6.讀出之前的自訂排序, 請快點二下控制列咖啡色地方."),
        QStringLiteral("7.顯示欄位搜尋框，請按[Shift]鍵 + 滑鼠左鍵。"),
    };
    return lines.join(QStringLiteral("\r\r")) + u'\r';
}

} // namespace GridCellText
