/*
 * Builds a SALON table and a GMASA table in a test system's database, fills them, and clears the
 * recorded UI events, so each test starts from the same rows. It offers one form definition for
 * each table: the halls form with required fields and a reference from GMASA, and the tables form
 * whose SALON column is a list lookup on SALON. It also has helpers to write a form's definition
 * file before the form opens and to read single values back. Free functions show a widget, read a
 * grid column, and click or type the way a person would.
 */
#pragma once
// Two halls' worth of tables for the standard form widgets, and the
// touches a person makes on them.

#include "data/configstore.h"
#include "data/ddset.h"
#include "data/operationpasswords.h"
#include "data/schemabuilder.h"
#include "data/sqldialect.h"
#include "forms/formsettings.h"
#include "forms/tnmfile.h"
#include "support/testsystem.h"
#include "ui/backoffice/backofficeforms.h"
#include "ui/backoffice/backofficewindow.h"
#include "ui/forms/formopener.h"
#include "ui/forms/tfmanual.h"
#include "ui/forms/tfstdado.h"
#include "ui/forms/tfstddao.h"
#include "ui/forms/tfstddev.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace kavro::test {

inline const QString kRequired =
    QStringLiteral(" Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz");

struct Fixture
{
    TestSystem t;
    // `t` is declared before `db`, so it is built first and this reference binds to a live
    // database; swapping the two members would bind it too early.
    TNorvaneDB& db = t.sys().DB();

    Fixture()
    {
        using namespace col;
        SchemaBuilder b(db);
        // The last, empty list and SALONID as the sole key are the same for both tables;
        // EnsureTable is given each column with its type and, for text, its length.
        b.EnsureTable({QStringLiteral("SALON"),
                       {notNull(integer(QStringLiteral("SALONID"))),
                        text(QStringLiteral("KODU"), 5), text(QStringLiteral("ADI"), 30),
                        integer(QStringLiteral("KAPASITE")), text(QStringLiteral("ACIKLAMA"), 40)},
                       {QStringLiteral("SALONID")},
                       {}});
        b.EnsureTable({QStringLiteral("GMASA"),
                       {notNull(integer(QStringLiteral("GMASAID"))),
                        text(QStringLiteral("MASANO"), 10), text(QStringLiteral("SALON"), 5),
                        smallint(QStringLiteral("KISI")), text(QStringLiteral("KAT"), 10),
                        date(QStringLiteral("ACILIS")), text(QStringLiteral("SIFRESI"), 60)},
                       {QStringLiteral("GMASAID")},
                       {}});
        for (const auto& [id, code, name, seats] :
             {std::tuple{1, "B", "Bahçe", 40}, std::tuple{2, "T", "Teras", 20},
              std::tuple{3, "I", "İç Salon", 60}, std::tuple{4, "TT", "Terasın Üstü", 10}})
            db.execute(
                QStringLiteral("INSERT INTO SALON (SALONID,KODU,ADI,KAPASITE) VALUES (?,?,?,?)"),
                {id, QString::fromLatin1(code), QString::fromUtf8(name), seats});
        for (const auto& [id, no, hall, seats, floor, day] :
             {std::tuple{1, "T1", "TT", 4, "UST", 1}, std::tuple{2, "B1", "B", 2, "ZEMIN", 10},
              std::tuple{3, "B2", "B", 6, "ZEMIN", 14}, std::tuple{4, "I1", "I", 4, "ZEMIN", 15},
              std::tuple{5, "T2", "T", 2, "UST", 15}})
            db.execute(QStringLiteral("INSERT INTO GMASA (GMASAID,MASANO,SALON,KISI,KAT,ACILIS,"
                                      "SIFRESI) VALUES (?,?,?,?,?,?,?)"),
                       {id, QString::fromLatin1(no), QString::fromLatin1(hall), seats,
                        QString::fromLatin1(floor), QDate(2026, 12, day),
                        QStringLiteral("gizli-") + QString::number(id)});
        db.eUserCode = QStringLiteral("ALI"); // the change log is on
        // Drops what setup produced, so a test sees only the texts and events its own actions
        // caused.
        t.ui().clearEvents();
    }

    StdFormDefinition halls()
    {
        StdFormDefinition d;
        d.formName = QStringLiteral("FSalon");
        d.caption = QStringLiteral("Salon Tanımları");
        d.table = QStringLiteral("SALON");
        d.defaultOrder = QStringLiteral("SALONID");
        d.columnOverrides = {
            {QStringLiteral("ADI"), QStringLiteral("Salon Adı"), 120, FieldKind::Text}};
        d.requiredFields = {QStringLiteral("KODU"), QStringLiteral("ADI")};
        d.searchColumn = QStringLiteral("ADI");
        // Names GMASA and its SALON column against SALON's KODU, the column whose values the
        // tables' rows store.
        d.references = {{QStringLiteral("GMASA"), QStringLiteral("SALON"), QStringLiteral("SALON"),
                         QStringLiteral("KODU")}};
        return d;
    }

    StdFormDefinition tables()
    {
        StdFormDefinition d;
        d.formName = QStringLiteral("FGMasa");
        d.caption = QStringLiteral("Masa Tanımları");
        d.table = QStringLiteral("GMASA");
        d.defaultOrder = QStringLiteral("GMASAID");
        d.searchColumn = QStringLiteral("MASANO");
        FormColumn hall{QStringLiteral("SALON"), QStringLiteral("Salon"), 80, FieldKind::Text};
        // The hall column looks up SALON, using KODU and ADI.
        hall.lookup = ListLookup{{QStringLiteral("SALON")},
                                 QStringLiteral("SALON"),
                                 {QStringLiteral("KODU")},
                                 QStringLiteral("ADI")};
        d.columnOverrides = {hall};
        return d;
    }

    // The definition file of a form, written before it opens.
    void writeTnm(const QString& form, const QList<std::tuple<QString, QString, QString>>& keys)
    {
        // Loads whatever file already exists at the form's path under the system folder, so only
        // the given keys change. QVERIFY leaves just this helper on failure, not the calling test.
        TnmFile file = TnmFile::load(TnmFile::pathFor(t.sys().folder(), form));
        for (const auto& [section, key, value] : keys)
            file.setValue(section, key, value);
        QVERIFY(file.save());
    }

    int count(const QString& sql, const QVariantList& params = {})
    {
        return db.scalar(sql, params).toInt();
    }
    QString textOf(const QString& sql, const QVariantList& params = {})
    {
        return db.scalar(sql, params).toString();
    }
    // With nothing shown, size()-1 is -1 and value() returns an empty string instead of failing.
    QString lastShown() { return t.ui().shownTexts().value(t.ui().shownTexts().size() - 1); }
};

inline void show(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    // A failing QVERIFY returns only from this helper; the calling test goes on unless it checks
    // for the failure itself.
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

// The values of one column of the grid, top to bottom.
inline QStringList column(QTableView* grid, const QString& field)
{
    QAbstractItemModel* m = grid->model();
    // The field is matched against the header's UserRole value or its display text. If neither
    // matches, c ends at columnCount(), the indexes are invalid, and each row gives an empty
    // string.
    int c = 0;
    while (c < m->columnCount() &&
           m->headerData(c, Qt::Horizontal, Qt::UserRole).toString() != field &&
           m->headerData(c, Qt::Horizontal).toString() != field)
        ++c;
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

inline void click(QAbstractButton* b)
{
    QVERIFY(b);
    // The failure message is the button's text, which shows which button was disabled.
    QVERIFY2(b->isEnabled(), qPrintable(b->text()));
    QTest::mouseClick(b, Qt::LeftButton);
}

inline void typeInto(QWidget* w, const QString& text, bool enter = true)
{
    QVERIFY(w);
    // Only a line edit is cleared first; any other widget keeps its text, and the typed keys are
    // added to it.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->clear();
    w->setFocus();
    // Key by key, Turkish letters too (which QTest's keys lack).
    for (const QChar ch : text) {
        // Key code 0 with the character as text, so the widget inserts that text whatever key it
        // would map to.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
    if (enter)
        QTest::keyClick(w, Qt::Key_Return);
}

} // namespace kavro::test
