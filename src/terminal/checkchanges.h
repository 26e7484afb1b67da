#pragma once

#include "terminal/checkdeskhooks.h"
#include "terminal/waiterchoice.h"

#include <QList>
#include <QString>

namespace kavro {

class TFDM;
class TFSDM;
struct TerminalState;

// The small changes of the current open check from the operations menu:
// "Kişi Sayı Değiştir", "Garson Değiştir" and the combined change of
// covers, waiter and table ("Kişi / Garson / Masa Değiştir"). Each asks
// first and then writes in one unit of work; a cancel or a refusal leaves
// the check as it was, on the screen and in the database.
class CheckChanges
{
public:
    CheckChanges(TFSDM& sys, TerminalState& state, TFDM& bill, CheckDeskHooks hooks);

    // "Yeni Kişi Sayısı   ": OK with the typed covers.
    bool ChangeCovers(const QString& typed);
    // "Garson Seç": OK on a waiter's tile.
    bool ChangeWaiter(const QString& code);
    QList<WaiterEntry> waiters();

    // --- the combined change ("Masa Listesi") --------------------------------
    // Right "KISI-GARSON-MASA DEGISTIR"; needs an open current check.
    bool Start();
    bool isOpen() const { return m_open; }
    // The fields as the dialog starts them: the check's table and waiter,
    // the covers empty.
    struct Fields
    {
        QString tableNo;
        QString waiterCode;
        QString covers;
    };
    Fields startFields() const;
    // The tables of the department, for the "Masalar" page.
    QStringList tables();
    enum class Result { Changed, Unchanged, Incomplete, Cancelled, Refused };
    // "&Onayla".
    Result Apply(const Fields& fields);
    // The dialog's cancel: "İşlem İptal Edildi...".
    void Cancel();

    static QString coversQuestion(const QString& covers)
    {
        return QStringLiteral("Kişi Sayısı") + covers + QStringLiteral("\r") +
               QStringLiteral(" Olarak Değiştirilecektir; Onaylayınız");
    }
    static QString coversDone(const QString& covers)
    {
        return QStringLiteral("Kişi Sayısı ") + covers + QStringLiteral("\r") +
               QStringLiteral(" Olarak Değiştirildi");
    }
    static QString waiterQuestion(const QString& name)
    {
        return QStringLiteral("Garson ") + name + QStringLiteral("\r") +
               QStringLiteral(" Olarak Değiştirilecektir; Onaylayınız");
    }
    static QString waiterDone(const QString& name)
    {
        return QStringLiteral("Garson ") + name + QStringLiteral("\r") +
               QStringLiteral(" Olarak Değiştirildi");
    }
    static QString nothingChosenText()
    {
        return QStringLiteral("Garson,Masa ve Kişi Belirlemediniz ...");
    }
    static QString occupiedQuestion()
    {
        return QStringLiteral("Seçilen Masa Dolu Buna Rağmen Onaylıyor musunuz?");
    }
    static QString cancelledText() { return QStringLiteral("İşlem İptal Edildi..."); }

private:
    bool checkOpen() const;
    // Writes the columns to the current check in one unit of work that
    // finds it still open; with `tables`, the old table is set free and the
    // new one occupied in the same unit. False (and the check read again)
    // when it failed.
    bool write(const QVariantMap& changes, bool tables = false, const QString& oldDepartment = {},
               const QString& oldTable = {}, const QString& newTable = {});
    void interimIf(const QString& key, const QString& defaultValue);
    void changed();

    TFSDM& m_sys;
    TerminalState& m_state;
    TFDM& m_bill;
    CheckDeskHooks m_hooks;
    bool m_open = false;
};

} // namespace kavro
