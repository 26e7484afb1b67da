#pragma once

#include "data/databasechoice.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace kavro {
class TFSDM;
class TurkishKeyboard;
} // namespace kavro

namespace kavro::ui {

// The database choice: an embedded database file of DB/ or a database of a
// PostgreSQL server, written to "Database.Ini" for every later start. The
// rules live in DatabaseChoice; this window only collects the values.
class TFDYSec : public QDialog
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

    QRadioButton* embeddedButton() const { return m_embedded; }
    QRadioButton* serverButton() const { return m_server; }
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
    QPushButton* keyboardButton() const { return m_keyboardButton; }
    TurkishKeyboard* keyboard() const { return m_keyboard; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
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

    QRadioButton* m_embedded = nullptr;
    QRadioButton* m_server = nullptr;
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
    QPushButton* m_keyboardButton = nullptr;
    TurkishKeyboard* m_keyboard = nullptr;
};

} // namespace kavro::ui
