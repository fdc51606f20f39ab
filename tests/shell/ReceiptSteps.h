#pragma once

#include "CounterFixture.h"
#include "controls/TQComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <QTimer>

// The clerk's steps around printing a receipt, shared by the receipt tests.

// Presses "列印" in the preview window as soon as it is open.
inline void printFromThePreviewWhenItOpens() {
    auto* watch = new QTimer;
    QObject::connect(watch, &QTimer::timeout, watch, [watch] {
        auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        for (QPushButton* button : preview->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("列印"))
                button->click();
        watch->deleteLater();
    });
    watch->start(50);
}

// Chooses thermal paper, the copy count and what the resident's copy carries, then prints.
inline void printOnThermalPaper(CounterFixture& fixture, const QString& copies, bool notice,
                                bool codes) {
    fixture.tab().RadioButton4->setChecked(true);
    TQComboBox& count = *fixture.form->TabSheet2()->QComboBox7;
    count.setCurrentIndex(count.nValues().indexOf(copies));
    fixture.form->TabSheet2()->CheckBox3->setChecked(notice);
    fixture.form->TabSheet2()->CheckBox4->setChecked(codes);
    QTest::mouseClick(fixture.tab().BitBtn10, Qt::LeftButton);
}

// Report units (1/96 inch) in millimetres.
inline double millimetres(double units) {
    return units * 25.4 / 96;
}
