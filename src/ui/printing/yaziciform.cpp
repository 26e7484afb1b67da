/*
 * Assigns printers per department: a combo of the departments from the DEPART table sits above one
 * printer combo for each PrinterAssignments label. Choosing a department loads its stored printers
 * into those combos; Kaydet saves them for the shown department and accepts.
 */
#include "ui/printing/yaziciform.h"

#include "data/systemdatamodule.h"
#include "printing/printerassignments.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro::ui {

TFYazici::TFYazici(TFSDM& sys, QWidget* parent)
    : QDialog(parent)
    , m_sys(sys)
    , m_mode(new QLabel(this))
    , m_department(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Yazıcı Ayarları"));
    PrinterAssignments assignments(sys);
    m_mode->setText(assignments.modeLabel());
    const SqlResult departments =
        sys.DB().query(QStringLiteral("SELECT KODU, ADI FROM DEPART ORDER BY KODU"));
    for (int i = 0; i < departments.size(); ++i)
        m_department->addItem(departments.text(i, QStringLiteral("KODU")).trimmed() +
                                  QStringLiteral(" - ") +
                                  departments.text(i, QStringLiteral("ADI")),
                              departments.text(i, QStringLiteral("KODU")).trimmed());

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Departman"), m_department);
    // A leading empty entry lets a label have no printer.
    const QStringList choices = QStringList{QString()} + assignments.printerChoices();
    for (const QString& label : PrinterAssignments::labels()) {
        auto* combo = new QComboBox(this);
        combo->addItems(choices);
        m_printers << combo;
        form->addRow(label, combo);
    }
    connect(m_department, &QComboBox::currentIndexChanged, this, &TFYazici::showDepartment);

    auto* save = new QPushButton(QStringLiteral("&Kaydet"), this);
    auto* close = new QPushButton(QStringLiteral("&Çik"), this);
    connect(save, &QPushButton::clicked, this, &TFYazici::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_mode);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The department combo got its items before the connection was made, so this call does the
    // first fill, for the first department.
    showDepartment();
}

void TFYazici::showDepartment()
{
    const QStringList current =
        PrinterAssignments(m_sys).load(m_department->currentData().toString());
    for (int i = 0; i < m_printers.size(); ++i) {
        QComboBox* combo = m_printers[i];
        // value gives an empty name when fewer printers are stored than there are labels.
        const QString name = current.value(i);
        // A stored name that is not among the choices is added, so it is shown rather than lost on
        // the next save.
        if (combo->findText(name) < 0)
            combo->addItem(name);
        combo->setCurrentText(name);
    }
}

void TFYazici::save()
{
    QStringList printers;
    for (QComboBox* combo : m_printers)
        printers << combo->currentText();
    // On failure the dialog stays open with the choices intact.
    if (!PrinterAssignments(m_sys).save(m_department->currentData().toString(), printers))
        return;
    // Resets each combo to its first, empty entry before closing.
    for (QComboBox* combo : m_printers)
        combo->setCurrentIndex(0);
    accept();
}

} // namespace kavro::ui
