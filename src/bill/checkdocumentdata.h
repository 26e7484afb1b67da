#pragma once

#include "bill/lineclaims.h"
#include "printing/templatedata.h"

#include <QList>

namespace kavro {

class TFDM;
class TNorvaneDB;

// The datasets a check's printed documents are filled from: the check row
// (order tickets, checks, invoices) and its lines.
class CheckDocumentData
{
public:
    // The current check with its looked-up names (DEPADI, GADI, …) and the
    // derived totals ALTINDIRIM, USDTOPLAM and EUROTOPLAM.
    static TemplateData master(const TFDM& bill);

    // The lines of a check in the order entered, comment lines included
    // (their text is their name). URUNADI is the product name and TUTAR
    // quantity × unit price. With `only`, just those lines.
    static TemplateData lines(TNorvaneDB& db, qint64 fisCounter, const QList<qint64>& only = {});

    // The lines an order ticket carries, each with the quantity the ticket
    // takes of it (ADET, and TUTAR made from it).
    static TemplateData ticketLines(TNorvaneDB& db, qint64 fisCounter,
                                    const QList<ClaimedLine>& lines);
};

} // namespace kavro
