#pragma once
// The small outlet of the terminal tests with what a payment needs: a room
// with two guests, the cash room, the staff folio, a staff account with a
// card, the cash department and two card kinds, and products of two revenue
// groups, one of them free for staff. Checks are not printed.

#include "data/configstore.h"
#include "terminalfixture.h"

#include <QTest>

namespace kavro::test {

struct PaymentFixture : TerminalFixture
{
    static constexpr qint64 kRoomStay = 5001;
    static constexpr qint64 kCashStay = 9001;
    static constexpr qint64 kStaffAccount = 77;

    PaymentFixture()
    {
        exec(QStringLiteral("INSERT INTO DEPART (KODU,ADI,TUR,ISLEMTURU,GRUBU) VALUES "
                            "('090','Nakit Kasa','K',0,''),('91','Visa','K',0,'KK'),"
                            "('92','Amex','K',0,'KK')"));
        exec(QStringLiteral("INSERT INTO GELIRGRUP (KODU,ADI) VALUES ('YIY','Yiyecek'),"
                            "('ICK','İçecek')"));
        product(6, QStringLiteral("203"), QStringLiteral("Kola"), 20, QStringLiteral("20"),
                QStringLiteral("01"), 0, QStringLiteral("ICK"));
        product(7, QStringLiteral("204"), QStringLiteral("Su"), 3, QStringLiteral("20"),
                QStringLiteral("01"), 0, QStringLiteral("ICK"));
        exec(QStringLiteral("UPDATE STOK SET ODENMEZ=1 WHERE STOKID=7"));
        stay(kRoomStay, QStringLiteral("101"), QStringLiteral("SOLD"), 1000);
        stay(kCashStay, QStringLiteral("T9999"), QStringLiteral("SOLD"), 0);
        exec(QStringLiteral("INSERT INTO MISAFIR (MID,AD,SOYAD,ADI) VALUES "
                            "(1,'Ali','Kaya','Ali Kaya'),(2,'Ece','Kaya','Ece Kaya')"));
        exec(QStringLiteral("INSERT INTO REZKISI (KNO,SIRA,MID,MKARTNO) VALUES "
                            "(?,1,1,'1010101'),(?,2,2,'1010102')"),
             {kRoomStay, kRoomStay});
        exec(QStringLiteral("INSERT INTO KNO (SONNO) VALUES (9500)"));
        exec(QStringLiteral("INSERT INTO CARI (CARIID,KODU,UNVANI,KARTNO,KARTTURU,KLIMITI,"
                            "ASIMORAN) VALUES (?,'PER1','Emre Yıldız','5555','PERSONEL',100,50)"),
             {kStaffAccount});
        allowed = {QStringLiteral("CEK KAPAT"), QStringLiteral("ODA BUL"),
                   QStringLiteral("ADISYON YAZ VE KAPAT")};
        if (!start() || !login())
            qFatal("the terminal did not start");
        setConfig(QStringLiteral("RESTORANAdisyon"), QStringLiteral("Adisyonu Yazdir"),
                  QStringLiteral("0"));
    }

    void stay(qint64 kno, const QString& room, const QString& board, double limit)
    {
        exec(QStringLiteral("INSERT INTO RES (KNO,DURUM,ODANO,MADI1,KONAKLAMA,HLIMITI,AUTHCODE) "
                            "VALUES (?,'I',?,?,?,?,'')"),
             {kno, room, QStringLiteral("Oda ") + room, board, limit});
    }

    // A check on `table` with the products tapped, by code.
    void order(const QString& table, const QStringList& codes)
    {
        QVERIFY(terminal->TapTable(table));
        for (const QString& code : codes)
            QVERIFY(tap(code));
    }

    PaymentDesk& desk() { return terminal->payment(); }

    // "Çek &Kapat", then "Oda Oku" on a room or a card.
    bool toRoom(const QString& room, const QString& person = {})
    {
        return terminal->StartPayment() && desk().ReadPayer(QString(), room, person);
    }
    bool toCard(const QString& card)
    {
        return terminal->StartPayment() && desk().ReadPayer(card, QString());
    }

    QString sum(const QString& sql, const QVariantList& params = {})
    {
        return money(db().scalar(sql, params));
    }
    // The folio rows of a stay, as "GROUP:DEPT:AMOUNT" in the order written.
    QStringList folio(qint64 stay)
    {
        QStringList out;
        db().forEachRow(QStringLiteral("SELECT GELIRGRUBU,DEPT,BORC,INDTUTAR,IADE FROM FOLYOISL "
                                       "WHERE FOLYONO=? ORDER BY FOLYOISLID"),
                        {stay}, [&out](const QVariantList& r) {
                            out << r[0].toString() + QLatin1Char(':') + r[1].toString() +
                                       QLatin1Char(':') + money(r[2]);
                        });
        return out;
    }
    int rows(const char* table)
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table))
            .toInt();
    }
    QStringList notices()
    {
        QStringList out;
        for (const auto& e : system.ui().events()) {
            // A notice with a cancel button is recorded as the question it is.
            if (e.kind == QLatin1String("notice") ||
                (e.kind == QLatin1String("question") && !e.colour.isEmpty()))
                out << e.colour + QStringLiteral(": ") + e.text;
        }
        return out;
    }
};

} // namespace kavro::test
