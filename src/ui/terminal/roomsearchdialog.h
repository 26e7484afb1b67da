#pragma once

#include "tables/tfodasor2.h"
#include "terminal/paymentdesk.h"
#include "ui/touch/touchdialog.h"

#include <optional>

class QButtonGroup;
class QLineEdit;
class QListWidget;

namespace kavro {

class TFSDM;

// "Oda - Hesap Sor" as a touch dialog: the guests in house by name, the
// rooms by number, or the carded staff and member accounts by title. The
// text is typed on the screen keyboard and searched with "Ara" (or the
// keyboard's own key); a tapped row is marked and "Seç ve Çeke Aktar"
// hands it to the payment desk, which reads it as if it had been typed.
// The desk searches and asks the rights; the dialog opens on what its first
// search found (every guest in house). Opened from the operations menu
// ("Oda Sorgula") it only answers who is where: it searches on its own and
// has nothing to hand a row to, so "Seç ve Çeke Aktar" is not shown.
class RoomSearchDialog : public TouchDialog
{
    Q_OBJECT

public:
    RoomSearchDialog(TFSDM& sys, PaymentDesk& desk, QWidget* parent = nullptr);
    // The enquiry without a payment: `search` answers "Ara".
    RoomSearchDialog(TFSDM& sys, TFodaSor2& search, QWidget* parent = nullptr);

    static QString searchCaption() { return QStringLiteral("Ara"); }
    static QString chooseCaption() { return QStringLiteral("Seç ve Çeke Aktar"); }
    static QString cancelCaption() { return QStringLiteral("Vazgeç"); }

    // The touches, for the screen and the tests.
    void showPage(TFodaSor2::Page page);
    void runSearch();
    void choose();

    QAbstractButton* pageButton(TFodaSor2::Page page) const;
    QLineEdit* searchField() const { return m_text; }
    QListWidget* results() const { return m_list; }
    // The row taken by "Seç ve Çeke Aktar", already read by the desk.
    const std::optional<TFodaSor2::Pick>& picked() const { return m_picked; }

private:
    RoomSearchDialog(TFSDM& sys, PaymentDesk* desk, TFodaSor2* search, QWidget* parent);
    void showRows();
    const TFodaSor2& found() const { return m_desk ? m_desk->found() : *m_search; }

    TFSDM& m_sys;
    PaymentDesk* m_desk = nullptr; // the payment's search, or
    TFodaSor2* m_search = nullptr; // the enquiry's own
    QButtonGroup* m_pages = nullptr;
    QLineEdit* m_text = nullptr;
    QListWidget* m_list = nullptr;
    QAbstractButton* m_choose = nullptr;
    std::optional<TFodaSor2::Pick> m_picked;
};

} // namespace kavro
