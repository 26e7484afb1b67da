#pragma once

#include "ui/touch/touchdialog.h"

#include <QList>
#include <QStringList>

class QLabel;
class QListWidget;
class QStackedWidget;

namespace kavro {

class ChoiceTileModel;
class TileGrid;
class TransferDesk;

// "Masa Listesi": the transfer of a check on four pages. "Çek Seç" (the
// departments and their open checks), "Yeni Masa" (the tables of this
// department with the check each holds), "Yeni Garson" and "Onayla" (the
// old and new values and the check's lines). A tap on a tile chooses it and
// turns to the next page; a page left alone keeps the check's own value.
// "&Onayla" shows only on the last page; the desk asks its questions and
// the dialog closes once the check has moved.
class TFCekTransfer : public TouchDialog
{
    Q_OBJECT

public:
    enum Page { CheckPage = 0, TablePage = 1, WaiterPage = 2, ConfirmPage = 3 };

    TFCekTransfer(TransferDesk& desk, QWidget* parent = nullptr);

    static QString caption() { return QStringLiteral("Masa Listesi"); }
    static QStringList pageCaptions()
    {
        return {QStringLiteral("Çek Seç"), QStringLiteral("Yeni Masa"),
                QStringLiteral("Yeni Garson"), QStringLiteral("Onayla")};
    }

    int page() const;
    void showPage(int page);
    TileGrid* departmentGrid() const { return m_departmentGrid; }
    TileGrid* checkGrid() const { return m_checkGrid; }
    TileGrid* tableGrid() const { return m_tableGrid; }
    TileGrid* waiterGrid() const { return m_waiterGrid; }
    QLabel* summaryLabel() const { return m_summary; }

private:
    QWidget* buildCheckPage();
    QWidget* buildConfirmPage();
    TileGrid* grid(int columns, int rows);
    void chooseDepartment(int row);
    void chooseCheck(int row);
    void chooseTable(int row);
    void chooseWaiter(int row);
    void fillSummary();
    void confirm();

    TransferDesk& m_desk;
    QStackedWidget* m_pages = nullptr;
    QList<QAbstractButton*> m_tabs;
    TileGrid* m_departmentGrid = nullptr;
    TileGrid* m_checkGrid = nullptr;
    TileGrid* m_tableGrid = nullptr;
    TileGrid* m_waiterGrid = nullptr;
    ChoiceTileModel* m_departments = nullptr;
    ChoiceTileModel* m_checks = nullptr;
    ChoiceTileModel* m_tables = nullptr;
    ChoiceTileModel* m_waiters = nullptr;
    QStringList m_departmentCodes;
    QList<qint64> m_checkNumbers;
    QStringList m_tableNumbers;
    QStringList m_waiterCodes;
    QLabel* m_summary = nullptr;
    QListWidget* m_lines = nullptr;
    QAbstractButton* m_confirm = nullptr;
};

} // namespace kavro
