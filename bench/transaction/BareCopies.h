#pragma once

#include "PrintedCopy.h"

// The copies' texts drawn with nothing but QPainter on a QPdfWriter: the same strings in the same
// faces on the same papers, one numbered PDF file each in the folder, with the counter's pause
// for the cutter between copies.
class BareCopies {
public:
    BareCopies(QList<PrintedCopy> copies, QString folder)
        : m_copies(std::move(copies))
        , m_folder(std::move(folder)) {}

    // The PDF files written.
    int print() const;

private:
    void draw(const PrintedCopy& copy, const QString& path) const;

    QList<PrintedCopy> m_copies;
    QString m_folder;
};
