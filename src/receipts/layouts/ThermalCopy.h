#pragma once

#include "platform/report/ReportLayout.h"

// One copy of a thermal receipt: its title, page height and what the resident's copy adds.
struct ThermalCopy {
    enum class Receipt { ManagementFee, OtherFee };

    QString title;
    double pageHeightMillimetres = 0; // 0: the block of download codes decides
    bool showsNotice = false;
    bool showsDownloadCodes = false;

    // The copies of one receipt, in print order: the company's, the committee's and the
    // resident's for copy value "3"; the committee's and the resident's for "2"; the resident's
    // alone for "1". The resident's copy carries the notice and the download codes when asked.
    // Any other copy value throws std::runtime_error.
    static QList<ThermalCopy> plan(Receipt receipt, const QString& yearText,
                                   const QString& copyValue, bool notice, bool downloadCodes);

    // The layout as this copy prints it, from the layout as designed.
    ReportLayout laidOut(const ReportLayout& designed) const;
};
