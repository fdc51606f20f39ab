#pragma once

#include <QString>
#include <QStringList>

// Writes PNG pages of the four receipt layouts filled with sample values: the A4 sheets and each
// thermal copy as the three-copy print with notice and codes, plus a resident's copy with the
// codes alone.
class LayoutPages {
public:
    LayoutPages(QString folder, double dotsPerInch);
    // Returns the files written; throws std::runtime_error when one cannot be written.
    QStringList writeAll() const;

private:
    QStringList writeA4(const QString& layoutName) const;
    QStringList writeThermal(const QString& layoutName) const;
    QString save(const class ReportRenderer& renderer, const QString& fileStem) const;

    QString m_folder;
    double m_dotsPerInch;
};
