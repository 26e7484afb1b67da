#pragma once

#include "data/programdatechange.h"
#include "ui/touch/touchdialog.h"

class QLabel;
class QPushButton;

namespace kavro {
class TFSDM;
class TouchDatePicker;
} // namespace kavro

namespace kavro::ui {

// "Program Tarihi": a month of days to tap, in Turkish, over the change of
// the business date. The questions, the change and its trace are
// ProgramDateChange's.
class TFPrgTarih : public TouchDialog
{
    Q_OBJECT

public:
    explicit TFPrgTarih(TFSDM& sys, QWidget* parent = nullptr);

    // The menu entry: the system password first, then the form. True when
    // the date was changed.
    static bool open(TFSDM& sys, QWidget* parent = nullptr);

    TouchDatePicker* datePicker() const { return m_picker; }
    // The picked date in words: "15.03.2026 Pazar".
    QLabel* dateLabel() const { return m_chosen; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* cancelButton() const { return m_cancel; }
    // What the last "&Değiştir" did.
    ProgramDateChange::Outcome lastOutcome() const { return m_outcome; }

private:
    void change();
    void showChosen();

    ProgramDateChange m_flow;
    ProgramDateChange::Outcome m_outcome = ProgramDateChange::Outcome::Unchanged;
    TouchDatePicker* m_picker = nullptr;
    QLabel* m_chosen = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace kavro::ui
