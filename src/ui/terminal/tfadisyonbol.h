#pragma once

#include "ui/touch/touchdialog.h"

class QLabel;
class QTableWidget;

namespace kavro {

class TFSDM;
struct CheckLine;
class TerminalController;

// "Çek Bölme İşlemi": the split desk on the touch screen. The old check's
// lines above, the new check's below, each with its header and net total;
// a tap on a line moves one unit across, the arrows move one unit or the
// whole of the current line either way. "&Böl" hands the new check over
// (its payment dialog opens over this one when the waiter wants payment),
// "&Vazgeç" leaves. Every move is the desk's; the dialog only shows.
class TFAdisyonBol : public TouchDialog
{
    Q_OBJECT

public:
    TFAdisyonBol(TFSDM& sys, TerminalController& terminal, QWidget* parent = nullptr);
    ~TFAdisyonBol() override;

    static QString caption() { return QStringLiteral("Çek Bölme İşlemi"); }
    static QString splitCaption() { return QStringLiteral("&Böl"); }
    static QString cancelCaption() { return QStringLiteral("&Vazgeç"); }
    // The arrows: one unit or the whole line to the new check, and back.
    static QString unitDown() { return QStringLiteral("1 ↓"); }
    static QString wholeDown() { return QStringLiteral("Tümü ↓"); }
    static QString unitUp() { return QStringLiteral("1 ↑"); }
    static QString wholeUp() { return QStringLiteral("Tümü ↑"); }

    QTableWidget* oldLines() const { return m_oldLines; }
    QTableWidget* newLines() const { return m_newLines; }
    QLabel* oldTotal() const { return m_oldTotal; }
    QLabel* newTotal() const { return m_newTotal; }

    // Shows the desk's two checks again.
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTableWidget* addLineList(const QString& name);
    void fill(QTableWidget* list, const QList<CheckLine>& lines);
    void moveDown(int row, bool whole);
    void moveUp(int row, bool whole);
    void split();
    void cancel();
    // After every step: the dialog closes once the desk has.
    void settle();

    TFSDM& m_sys;
    TerminalController& m_terminal;
    QLabel* m_oldHeader = nullptr;
    QTableWidget* m_oldLines = nullptr;
    QLabel* m_oldTotal = nullptr;
    QLabel* m_newHeader = nullptr;
    QTableWidget* m_newLines = nullptr;
    QLabel* m_newTotal = nullptr;
};

} // namespace kavro
