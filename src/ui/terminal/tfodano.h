#pragma once

#include "ui/touch/touchdialog.h"

#include <QList>
#include <QPair>

class QButtonGroup;
class QGridLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace kavro {

class NumericKeypad;
class PaymentDesk;
class TerminalController;
class TFSDM;

// "Oda No ": the payment dialog over the terminal, on the check the payment
// desk was opened on ("Çek &Kapat"). Three pages share one keypad: the payer
// ("OdaSeç": card, room and person, "Oda Oku", the search and the discount),
// the tender ("Ödeme": cash and card amounts, their card kind, the rest open
// on the payer) and the payer's details ("Detay Bilgi"). Under them the
// message line and the summary of the check and its payer; in the footer
// "&Vazgeç", "&Odaya İşle" and, where the outlet wants it, "&Yazdır && Çık".
//
// Every touch is a call of the payment desk or the terminal controller; the
// dialog shows what the desk holds afterwards and keeps nothing of its own
// but what is typed and not yet confirmed.
class TFOdaNo : public TouchDialog
{
    Q_OBJECT

public:
    enum class Page { Payer = 0, Tender = 1, Details = 2 };

    TFOdaNo(TFSDM& sys, TerminalController& terminal, QWidget* parent = nullptr);

    static QString caption() { return QStringLiteral("Oda No "); }
    static QString readCaption() { return QStringLiteral("Oda Oku"); }
    static QString searchCaption() { return QStringLiteral("İsim/Oda/Personel Ara"); }
    static QString discountCaption() { return QStringLiteral("İndirim"); }
    static QString amountCaption() { return QStringLiteral("Tamam"); }
    static QString allCashCaption() { return QStringLiteral("Hepsi Nakit"); }
    static QString allCardCaption() { return QStringLiteral("Hepsi Kart"); }
    static QString cardKindCaption() { return QStringLiteral("Kart Türü"); }
    static QString postCaption() { return QStringLiteral("&Odaya İşle"); }
    static QString postAndExitCaption() { return QStringLiteral("&Yazdır && Çık"); }
    static QString cancelCaption() { return QStringLiteral("&Vazgeç"); }
    static QString pageCaption(Page page);

    // The touches, for the screen and the tests.
    void readPayer();
    void search();
    void chooseDiscount();
    void applyAmounts();
    void allCash();
    void allCard();
    void chooseCardKind();
    void post(bool thenLogin);
    // A card number the door-card reader delivered (and the desk read).
    void cardFromReader(const QString& number);

    void showPage(Page page);
    Page page() const;
    QAbstractButton* pageButton(Page page) const;
    QLineEdit* cardField() const { return m_card; }
    QLineEdit* roomField() const { return m_room; }
    QLineEdit* personField() const { return m_person; }
    QLineEdit* cashField() const { return m_cash; }
    QLineEdit* cardAmountField() const { return m_cardAmount; }
    NumericKeypad* keypad() const { return m_keypad; }
    QLabel* messageLine() const { return m_message; }
    QLabel* summary() const { return m_summary; }
    // "ENo" and "Net": the document number and what is to be paid.
    QLabel* netLine() const { return m_net; }
    QLabel* openAmount() const { return m_open; }
    // A value of the page "Detay Bilgi" by its label ("Kart Sahibi").
    QString detail(const QString& label) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildPayerPage();
    QWidget* buildTenderPage();
    QWidget* buildDetailsPage();
    QLineEdit* addNumberField(const QString& name, int maxLength);
    // The keypad types into `field` from now on.
    void bindKeypad(QLineEdit* field);
    void keypadConfirmed();
    void fieldTyped(QLineEdit* field);
    // Runs a call of the desk or the controller, then shows what it left.
    void act(const std::function<void()>& action);
    void showDesk();
    void showTender();
    void showSummary();
    void showDetails();
    void setField(QLineEdit* field, const QString& text);

    TFSDM& m_sys;
    TerminalController& m_terminal;
    PaymentDesk& m_desk;
    QButtonGroup* m_pages = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLineEdit* m_card = nullptr;
    QLineEdit* m_room = nullptr;
    QLineEdit* m_person = nullptr;
    QLineEdit* m_cash = nullptr;
    QLineEdit* m_cardAmount = nullptr;
    QAbstractButton* m_cardKind = nullptr;
    QLabel* m_open = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_net = nullptr;
    QGridLayout* m_detailGrid = nullptr;
    QList<QPair<QString, QLabel*>> m_details;
    NumericKeypad* m_keypad = nullptr;
    QAbstractButton* m_post = nullptr;
    QAbstractButton* m_postAndExit = nullptr;
    // Typed after the last lookup: the payer shown is not what the fields say.
    bool m_stale = false;
    bool m_filling = false;
    bool m_posted = false;
};

} // namespace kavro
