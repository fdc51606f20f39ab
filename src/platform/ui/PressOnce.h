#pragma once

#include <QHash>
#include <QObject>

// Makes a button act once per press, as a counter's pay buttons must: Enter clicks the focused
// button once however long it is held, and the second press of a double click is no second click.
class PressOnce : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // When each watched button was last released, in event time.
    QHash<QObject*, quint64> m_lastRelease;
};
