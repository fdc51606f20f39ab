#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

// One column of the data grid: the field it shows and how it shows it. Unset fonts and colours
// follow the grid's.
struct TGTIDBGridColumn {
    QString FieldName;
    // Empty: the field's own title.
    QString TitleCaption;
    std::optional<QFont> TitleFont;
    QColor TitleFontColor;
    Qt::Alignment TitleAlignment = Qt::AlignLeft;
    Qt::Alignment Alignment = Qt::AlignLeft;
    int Width = 64;
    QColor Color;
    std::optional<QFont> Font;
    QColor FontColor;
    bool ReadOnly = false;
    bool Visible = true;
};
