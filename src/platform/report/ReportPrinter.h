#pragma once

#include <QString>

class IniFile;
class ReportRenderer;

// Sends rendered pages to the printer named in the settings, or the default printer, without a
// dialog; or, when a PDF folder is set, to numbered PDF files there instead.
class ReportPrinter {
public:
    ReportPrinter(QString printerName, QString pdfFolder);
    // [Print] Printer (empty: the default printer) and [Print] PdfDir.
    static ReportPrinter fromSettings(const IniFile& settings);

    // Returns the PDF file written, or an empty text after printing on paper. Throws
    // std::runtime_error with a message for the clerk when nothing could be printed.
    QString print(const ReportRenderer& renderer, const QString& documentName) const;

private:
    QString printToPdf(const ReportRenderer& renderer, const QString& documentName) const;
    void printOnPrinter(const ReportRenderer& renderer, const QString& documentName) const;

    QString m_printerName;
    QString m_pdfFolder;
};
