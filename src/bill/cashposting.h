#pragma once

#include "bill/folioposting.h"

namespace kavro {

// The cash folio's rows of a check paid in cash or by card: per revenue
// group the cash and the card share as revenue, then one payment row each
// (the amount negated, on the cash or card department), so that the cash
// folio of a check nets to zero.
class CashPosting
{
public:
    struct Input
    {
        QList<RevenueBucket> buckets; // per revenue group (FolioPosting::byGroup)
        Decimal total;                // TOPLAM
        Decimal cash;                 // ONAKIT
        Decimal card;                 // OKK
        Decimal gross;                // the check's quantity × unit price, for IADE
        qint64 cashFolio = 0;         // the stay number of the cash room
        QString checkDepartment;      // DEPT of the revenue rows
        QString cashDepartment;       // DEPT of the cash payment row
        QString cardDepartment;       // DEPT of the card payment row
        QString person;               // KISINO
        int decimals = 2;
    };

    static QList<FolioRow> rows(const Input& in);

    static QString missingCashFolioText()
    {
        return QStringLiteral("Cash Hesabı Bulunmadı; İşlem İptal Edildi");
    }
    static QString missingCashDepartmentText()
    {
        return QStringLiteral("Nakit Kasası Tanımlı Değil !");
    }
    static QString missingCardDepartmentText()
    {
        return QStringLiteral("Kredi kartı Kasası Tanımlı Değil !");
    }
};

} // namespace kavro
