#pragma once

#include "receipts/ReceiptTextTarget.h"

#include <QMap>
#include <QStringList>
#include <stdexcept>

// A layout's text objects kept in memory, so tests read what the receipt would print.
class MemoryReceiptText final : public ReceiptTextTarget {
public:
    MemoryReceiptText(ReceiptPaper paper, const QStringList& objectNames)
        : m_paper(paper) {
        for (const QString& name : objectNames)
            m_texts.insert(name, QStringLiteral("design text"));
    }

    ReceiptPaper paper() const override { return m_paper; }
    QString objectText(const QString& objectName) const override {
        return m_texts.value(objectName);
    }
    void setObjectText(const QString& objectName, const QString& text) override {
        if (!m_texts.contains(objectName))
            throw std::runtime_error("no text object " + objectName.toStdString());
        m_texts[objectName] = text;
    }

    // The object's text as the lines of its box.
    QStringList lines(const QString& objectName) const {
        const QString text = objectText(objectName);
        return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
    }

private:
    ReceiptPaper m_paper;
    QMap<QString, QString> m_texts;
};
