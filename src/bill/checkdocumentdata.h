#pragma once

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

    // The lines of one preparation place among `candidates`: comment lines
    // and products of other places are left out.
    static TemplateData placeLines(TNorvaneDB& db, qint64 fisCounter, int place,
                                   const QList<qint64>& candidates);

    // "?,?,?" for an IN list of `count` bound values.
    static QString placeholders(qsizetype count);
};

} // namespace kavro
