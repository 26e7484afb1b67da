#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kavro {

class TNorvaneDB;

// The search "Oda - Hesap Sor": guests in house by name, by room number, or
// staff and member accounts by title. The text matches the start of the
// name or number, without regard to letter case (Turkish letters included);
// a picked row gives the payment desk a room and person or a card number,
// which it looks up as if typed ("Seç ve Çeke Aktar"). The callers check
// the rights "HESAP ALIRKEN ODA SOR" or "ODA SORGULA" to open it and
// "ODA SOR VE SECEREK AL" to pick.
class TFodaSor2
{
public:
    enum class Page { Guest, Room, Account };

    // One row of the grid: "Adı Soyadı", "Kişi", "Oda No", "Geliş",
    // "Ayrılış", "Türü", "Pan", "Grup", "Acenta", "OdaNotu".
    struct Row
    {
        QString name;
        int person = 1;
        QString room;
        QDate arrival;
        QDate departure;
        QString kind; // the stay's KONAKLAMA, the account's card kind
        QString board;
        QString group;
        QString agency;
        QString roomNote;
        QString cardNo;
    };

    // What the payment desk gets from a picked row: a room and the person
    // within the stay, or the card number of an account.
    struct Pick
    {
        QString room;
        QString person;
        QString cardNo;
    };

    explicit TFodaSor2(TNorvaneDB& db);

    static QString caption() { return QStringLiteral("Oda - Hesap Sor"); }
    static QString pageCaption(Page page);
    static std::optional<Page> pageNamed(const QString& name);

    // The rows of `page` whose name, room or title starts with `text`
    // ("" lists every one), in the page's order. Throws DbError.
    const QList<Row>& Search(Page page, const QString& text);
    const QList<Row>& rows() const { return m_rows; }
    Page page() const { return m_page; }
    // Row `index` of the last search as the payment desk takes it; nothing
    // without such a row.
    std::optional<Pick> pick(int index) const;

    // How names and typed text are compared: the case of every letter
    // folded, and I, İ, ı and i taken as one letter (a foreign name typed on
    // the Turkish keyboard still finds its guest).
    static QString fold(const QString& text);

private:
    TNorvaneDB& m_db;
    Page m_page = Page::Guest;
    QList<Row> m_rows;
};

} // namespace kavro
