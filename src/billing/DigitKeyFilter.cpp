/*
 * Swallows a key press or input-method commit before the watched box sees it when its text holds a
 * printable character that is not accepted.
 */
#include "billing/DigitKeyFilter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>

namespace {

// One bad character rejects the whole text, so a commit of "12a" is dropped entirely. Empty text
// passes, because all_of is true for an empty range.
bool typesOnlyAccepted(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar typed) {
        return !typed.isPrint() || DigitKeyFilter::Edit4KeyPress(typed);
    });
}

} // namespace

bool DigitKeyFilter::Edit4KeyPress(QChar typed) {
    return typed == u'\b' || typed == u'.' || (typed >= u'0' && typed <= u'9');
}

bool DigitKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & Qt::ControlModifier) && !typesOnlyAccepted(key->text()))
            return true;
    } else if (event->type() == QEvent::InputMethod) {
        if (!typesOnlyAccepted(static_cast<QInputMethodEvent*>(event)->commitString()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
