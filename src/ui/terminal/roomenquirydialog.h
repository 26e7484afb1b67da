#pragma once

#include "ui/touch/touchdialog.h"

#include <functional>

class QLabel;
class QLineEdit;

namespace kavro {

class DoorCardReader;
class NumericKeypad;
class TFOdaNoSorgu;
class TFSDM;

// The enquiry "Oda No " as a touch dialog over TFOdaNoSorgu: a room number
// or a card (typed on the keypad with its "T", or read by the door-card
// reader) and "OdaBul" show whose it is, with the stay's or the account's
// details, limit and balance. "Yeniden" empties everything.
class RoomEnquiryDialog : public TouchDialog
{
    Q_OBJECT

public:
    using Runner = std::function<void(const std::function<void()>&)>;

    RoomEnquiryDialog(TFSDM& sys, TFOdaNoSorgu& enquiry, Runner run, QWidget* parent = nullptr);
    ~RoomEnquiryDialog() override;

    QLineEdit* roomField() const { return m_room; }
    QLineEdit* cardField() const { return m_card; }
    NumericKeypad* keypad() const { return m_keys; }
    QLabel* detailsLabel() const { return m_details; }

    void find();
    void clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDetails();

    TFOdaNoSorgu& m_enquiry;
    Runner m_run;
    QLineEdit* m_card = nullptr;
    QLineEdit* m_room = nullptr;
    NumericKeypad* m_keys = nullptr;
    QLabel* m_details = nullptr;
    DoorCardReader* m_reader = nullptr;
};

} // namespace kavro
