#pragma once

#include "data/programdatechange.h"

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace kavro {
class TFSDM;
}

namespace kavro::ui {

// "Program Tarihi": one date picker over the change of the business date.
// The questions, the change and its trace are ProgramDateChange's.
class TFPrgTarih : public QDialog
{
    Q_OBJECT

public:
    explicit TFPrgTarih(TFSDM& sys, QWidget* parent = nullptr);

    // The menu entry: the system password first, then the form. True when
    // the date was changed.
    static bool open(TFSDM& sys, QWidget* parent = nullptr);

    QDateEdit* dateEdit() const { return m_date; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* cancelButton() const { return m_cancel; }
    // What the last "&Değiştir" did.
    ProgramDateChange::Outcome lastOutcome() const { return m_outcome; }

private:
    void change();

    ProgramDateChange m_flow;
    ProgramDateChange::Outcome m_outcome = ProgramDateChange::Outcome::Unchanged;
    QDateEdit* m_date = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace kavro::ui
