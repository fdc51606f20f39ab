#pragma once

#include <QObject>
#include <functional>

// Hands every key pressed in the watched boxes to a key-down handler, Enter as code 13, before
// the box handles the key as usual.
class KeyDownHook : public QObject {
    Q_OBJECT

public:
    KeyDownHook(std::function<void(int key)> handler, QObject* parent = nullptr)
        : QObject(parent)
        , m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(int key)> m_handler;
};
