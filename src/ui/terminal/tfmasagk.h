#pragma once

#include "terminal/checkchanges.h"
#include "ui/touch/touchdialog.h"

#include <QList>
#include <QStringList>

class QLineEdit;
class QStackedWidget;

namespace kavro {

class NumericKeypad;
class TileGrid;

// "Masa Listesi" of the combined change: the pages "Masalar", "Garsonlar"
// and "Kişi Sayısı" fill the new table, waiter and covers; the table and
// the waiter start as the check's own, the covers empty. "&Onayla" hands
// them to the check changes, which ask and write.
class TFMasaGK : public TouchDialog
{
    Q_OBJECT

public:
    enum Page { TablesPage = 0, WaitersPage = 1, CoversPage = 2 };

    TFMasaGK(CheckChanges& changes, QWidget* parent = nullptr);

    static QString caption() { return QStringLiteral("Masa Listesi"); }
    static QStringList pageCaptions()
    {
        return {QStringLiteral("Masalar"), QStringLiteral("Garsonlar"),
                QStringLiteral("Kişi Sayısı")};
    }

    void showPage(int page);
    int page() const;
    TileGrid* tableGrid() const { return m_tableGrid; }
    TileGrid* waiterGrid() const { return m_waiterGrid; }
    QLineEdit* tableField() const { return m_table; }
    QLineEdit* waiterField() const { return m_waiterName; }
    QLineEdit* coversField() const { return m_covers; }

private:
    QWidget* page(const QString& prompt, QLineEdit* field, QWidget* content);
    void confirm();
    void cancel();

    CheckChanges& m_changes;
    QStackedWidget* m_pages = nullptr;
    QList<QAbstractButton*> m_tabs;
    TileGrid* m_tableGrid = nullptr;
    TileGrid* m_waiterGrid = nullptr;
    QLineEdit* m_table = nullptr;
    QLineEdit* m_waiterName = nullptr;
    QLineEdit* m_covers = nullptr;
    NumericKeypad* m_keypad = nullptr;
    QString m_waiterCode;
    QStringList m_tables;
    QList<WaiterEntry> m_waiters;
};

} // namespace kavro
