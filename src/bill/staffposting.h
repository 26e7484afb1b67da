#pragma once

#include "data/decimal.h"

#include <QString>

namespace kavro {

// Where the amounts of a staff, member or other account check go: the
// products the person pays to the current account (CARIISL) or, when the
// account's limit is passed and the waiter agrees, to the staff folio; the
// products staff do not pay ("ODENMEZ") to the staff folio.
struct StaffRoute
{
    bool payableToAccount = false;
    bool payableToFolio = false;
    bool freeToFolio = false;
    friend bool operator==(const StaffRoute&, const StaffRoute&) = default;
};

// The limit rules of an account check, decided before the payment writes
// anything, so that the one question they may ask is asked with no
// transaction open.
class StaffPosting
{
public:
    struct Figures
    {
        Decimal payable;          // this check's products the person pays
        Decimal free;             // this check's products staff do not pay
        Decimal balance;          // the account's balance (debit − credit)
        Decimal folio;            // what the staff folio already holds for the account
        Decimal limit;            // KLIMITI
        Decimal upperLimit;       // KLIMITI raised by ASIMORAN
        bool accountOnly = false; // "Personel"/"Personeli Sadece Cariye Isle"
        bool wastage = false;     // TUR "ZAYII": no person pays for wastage
        bool negative = false;    // a reversal: no limits
    };

    enum class Outcome { Post, Ask, Refuse };
    struct Decision
    {
        Outcome outcome = Outcome::Post;
        StaffRoute route;
        QString text; // the refusal, or the question
    };

    static Decision decide(const Figures& f);
    // The route once the question "Hepsi Folyoya İşlensin mi ?" was answered yes.
    static StaffRoute allToFolio() { return {false, true, true}; }

    static QString limitPassedText() { return QStringLiteral("Limit  Geçildi "); }
    static QString declinedText() { return QStringLiteral(" Tümü Folyoya İşlenmesin İstendi"); }
    static QString upperLimitText(Decimal total, Decimal upper);
    static QString missingQuestion(Decimal missing);
};

} // namespace kavro
