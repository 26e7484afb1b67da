#pragma once

#include "ui/touch/touchdialog.h"

class QLineEdit;

namespace kavro {

class NumericKeypad;
class XReportDesk;

// "X Raporu Saat Aralığını Giriniz...": the first and the last closing time
// of the report on the keypad (digits, ":" and "Sil"), typing into the edit
// last tapped, and the department the report is for. "&Raporu Hazırla"
// hands both texts to the desk, which keeps them for the next report.
class XReportTimeDialog : public TouchDialog
{
    Q_OBJECT

public:
    explicit XReportTimeDialog(XReportDesk& desk, QWidget* parent = nullptr);

    static QString caption() { return QStringLiteral("X Raporu Saat Aralığını Giriniz..."); }
    QLineEdit* fromEdit() const { return m_from; }
    QLineEdit* toEdit() const { return m_to; }
    NumericKeypad* keypad() const { return m_keys; }
    // "&Raporu Hazırla".
    void prepare();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addTimeEdit(const QString& label, const QString& text, const QString& name);

    XReportDesk& m_desk;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    NumericKeypad* m_keys = nullptr;
};

} // namespace kavro
