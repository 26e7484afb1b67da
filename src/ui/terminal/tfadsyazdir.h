#pragma once

#include "ui/touch/touchdialog.h"

#include <functional>

class QLineEdit;

namespace kavro {

class DoorCardReader;
class NumericKeypad;
class TFSDM;
class TerminalController;

// "Adisyonu Tekrar Yazdir" as a touch dialog: the guest's card is read by
// the door-card reader or typed on the keypad, and "&Tekrar Yazdır" (or the
// keypad's own key) prints his last check again. A wrong card leaves the
// dialog open to correct it; anything else closes it.
class TFAdsYazdir : public TouchDialog
{
    Q_OBJECT

public:
    using Runner = std::function<void(const std::function<void()>&)>;

    TFAdsYazdir(TFSDM& sys, TerminalController& terminal, Runner run, QWidget* parent = nullptr);
    ~TFAdsYazdir() override;

    QLineEdit* cardField() const { return m_card; }
    NumericKeypad* keypad() const { return m_keys; }
    void reprint();

private:
    TerminalController& m_terminal;
    Runner m_run;
    QLineEdit* m_card = nullptr;
    NumericKeypad* m_keys = nullptr;
    DoorCardReader* m_reader = nullptr;
};

} // namespace kavro
