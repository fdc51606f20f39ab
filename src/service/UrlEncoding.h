#pragma once

#include <QByteArray>
#include <QString>

// The two ways a value enters a request.
//
// A query value goes into the URL as it is wherever a URL can hold it raw; only the characters
// that would change the URL's meaning or cannot stand in a URL at all (a space, "&", "=", "+",
// "#", "%", quotes, brackets, control characters, anything beyond ASCII) become "%XX" of their
// UTF-8 bytes. Ids such as "B-12/3" therefore reach the service exactly as the service gave them.
QString queryValue(const QString& value);

// The form encoding of posted fields, also used where a query value is sent form-encoded:
// letters, digits and "*-._" stay, a space becomes "+", every other UTF-8 byte "%XX".
QByteArray formEncoded(const QString& value);
