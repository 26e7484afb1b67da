#pragma once

#include "data/databasechoice.h"
#include "ui/touch/touchdialog.h"

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace kavro {
class TFSDM;
} // namespace kavro

namespace kavro::ui {

// The database choice "Veritabanı İşlemleri": an embedded database file of
// DB/ or a database of a PostgreSQL server, written to "Database.Ini" for
// every later start. Two buttons choose the kind and switch the pages; the
// on-screen keyboard comes up with "Klavye" or a tap on a field, and the
// dialog makes room for it on the screen (and gives it back when it goes).
// The rules live in DatabaseChoice; this window only collects the values.
class TFDYSec : public TouchDialog
{
    Q_OBJECT

public:
    explicit TFDYSec(TFSDM& sys, QWidget* parent = nullptr);

    // Shown when there is no database to open. True once a database was
    // chosen or created: the caller then starts the system again (its open
    // connections are already dropped). False on "&Cancel": the programme
    // ends.
    static bool run(TFSDM& sys, QWidget* parent = nullptr);

    DatabaseChoice::Kind kind() const;
    void setKind(DatabaseChoice::Kind kind);

    QPushButton* embeddedButton() const { return m_embedded; }
    QPushButton* serverButton() const { return m_server; }
    QStackedWidget* pages() const { return m_pages; }
    QListWidget* fileList() const { return m_files; }
    QLineEdit* serverEdit() const { return m_serverEdit; }
    QLineEdit* userEdit() const { return m_userEdit; }
    QLineEdit* passwordEdit() const { return m_passwordEdit; }
    QPushButton* showDatabasesButton() const { return m_showDatabases; }
    QListWidget* databaseList() const { return m_databases; }
    QLineEdit* newNameEdit() const { return m_newName; }
    QPushButton* createButton() const { return m_create; }
    QProgressBar* progressBar() const { return m_progress; }
    QPushButton* selectButton() const { return m_select; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void showPage(int index);
    void loadCurrent();
    void listFiles(const QString& current);
    bool listDatabases(const QString& current);
    void select();
    void create();
    DatabaseChoice::ServerLogin typedLogin() const;

    TFSDM& m_sys;
    DatabaseChoice m_choice;
    DatabaseChoice::Current m_current;
    bool m_shown = false;

    QPushButton* m_embedded = nullptr;
    QPushButton* m_server = nullptr;
    QStackedWidget* m_pages = nullptr;
    QListWidget* m_files = nullptr;
    QLineEdit* m_serverEdit = nullptr;
    QLineEdit* m_userEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QPushButton* m_showDatabases = nullptr;
    QListWidget* m_databases = nullptr;
    QLineEdit* m_newName = nullptr;
    QPushButton* m_create = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace kavro::ui
