#include "ui/startup/tfdysec.h"

#include "data/systemdatamodule.h"
#include "ui/startup/onscreenkeyboard.h"
#include "ui/startup/touchsizing.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavro::ui {

namespace {

// The server the programme opens when no database name is stored.
const QString kDefaultServerDatabase = QStringLiteral("SERVER");

void selectItem(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
}

} // namespace

TFDYSec::TFDYSec(TFSDM& sys, QWidget* parent)
    : QDialog(parent)
    , m_sys(sys)
    , m_choice(sys)
{
    buildWindow();
    loadCurrent();
    makeTouchFriendly(this);
}

bool TFDYSec::run(TFSDM& sys, QWidget* parent)
{
    TFDYSec dialog(sys, parent);
    return dialog.exec() == QDialog::Accepted;
}

void TFDYSec::buildWindow()
{
    setWindowTitle(QStringLiteral("Database Operations"));
    auto* layout = new QVBoxLayout(this);

    auto* typeBox = new QGroupBox(QStringLiteral("Database Type"), this);
    auto* typeLayout = new QHBoxLayout(typeBox);
    // Our two engines in the places the suite's file and server options had.
    m_embedded = new QRadioButton(QStringLiteral("Embedded (SQLite Database File)"), typeBox);
    m_server = new QRadioButton(QStringLiteral("PostgreSQL Server"), typeBox);
    auto* group = new QButtonGroup(this);
    group->addButton(m_embedded, int(DatabaseChoice::Kind::Embedded));
    group->addButton(m_server, int(DatabaseChoice::Kind::Server));
    typeLayout->addWidget(m_embedded);
    typeLayout->addWidget(m_server);
    layout->addWidget(typeBox);

    // The radio group switches the pages; they have no tabs of their own.
    m_pages = new QStackedWidget(this);
    auto* filePage = new QWidget(m_pages);
    auto* fileLayout = new QVBoxLayout(filePage);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    m_files = new QListWidget(filePage);
    fileLayout->addWidget(m_files);
    m_pages->addWidget(filePage);

    auto* serverPage = new QWidget(m_pages);
    auto* serverLayout = new QVBoxLayout(serverPage);
    serverLayout->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    m_serverEdit = new QLineEdit(serverPage);
    m_userEdit = new QLineEdit(serverPage);
    m_passwordEdit = new QLineEdit(serverPage);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("SQL Server Name / IP"), m_serverEdit);
    form->addRow(QStringLiteral("SQL User Name"), m_userEdit);
    form->addRow(QStringLiteral("SQL User Password"), m_passwordEdit);
    serverLayout->addLayout(form);
    m_showDatabases = new QPushButton(QStringLiteral("Show &DBs "), serverPage);
    m_showDatabases->setAutoDefault(false);
    serverLayout->addWidget(m_showDatabases);
    m_databases = new QListWidget(serverPage);
    serverLayout->addWidget(m_databases);
    m_pages->addWidget(serverPage);
    layout->addWidget(m_pages, 1);

    auto* createBox = new QGroupBox(QStringLiteral("Create A New Database"), this);
    auto* createLayout = new QHBoxLayout(createBox);
    createLayout->addWidget(new QLabel(QStringLiteral("Name"), createBox));
    m_newName = new QLineEdit(createBox);
    createLayout->addWidget(m_newName, 1);
    m_create = new QPushButton(QStringLiteral("Create"), createBox);
    m_create->setAutoDefault(false);
    createLayout->addWidget(m_create);
    m_progress = new QProgressBar(createBox);
    m_progress->setRange(0, 3);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    createLayout->addWidget(m_progress);
    layout->addWidget(createBox);
    const OnScreenKeyboard keyboard = addOnScreenKeyboard(layout);
    m_keyboardButton = keyboard.button;
    m_keyboard = keyboard.keyboard;

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_select = new QPushButton(QStringLiteral("&Select"), this);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_select->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_select);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            m_pages->setCurrentIndex(id);
    });
    connect(m_showDatabases, &QPushButton::clicked, this, [this] {
        listDatabases(m_databases->currentItem() ? m_databases->currentItem()->text() : QString());
    });
    connect(m_serverEdit, &QLineEdit::returnPressed, m_showDatabases, &QPushButton::click);
    connect(m_select, &QPushButton::clicked, this, &TFDYSec::select);
    connect(m_create, &QPushButton::clicked, this, &TFDYSec::create);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double tap on a database is the same as picking it and "&Select".
    connect(m_files, &QListWidget::itemDoubleClicked, this, &TFDYSec::select);
    connect(m_databases, &QListWidget::itemDoubleClicked, this, &TFDYSec::select);
}

void TFDYSec::loadCurrent()
{
    m_current = m_choice.current();
    m_serverEdit->setText(m_current.login.server);
    m_userEdit->setText(m_current.login.user);
    m_passwordEdit->setText(m_current.login.password);
    listFiles(m_current.embeddedFile);
    setKind(m_current.kind);
}

DatabaseChoice::Kind TFDYSec::kind() const
{
    return m_server->isChecked() ? DatabaseChoice::Kind::Server : DatabaseChoice::Kind::Embedded;
}

void TFDYSec::setKind(DatabaseChoice::Kind kind)
{
    (kind == DatabaseChoice::Kind::Server ? m_server : m_embedded)->setChecked(true);
    m_pages->setCurrentIndex(int(kind));
}

void TFDYSec::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Only with a complete address: an empty one is the usual first start,
    // not a mistake worth a message.
    if (kind() == DatabaseChoice::Kind::Server && !m_current.login.server.isEmpty() &&
        !m_current.login.user.isEmpty())
        listDatabases(m_current.databaseName.isEmpty() ? kDefaultServerDatabase
                                                       : m_current.databaseName);
}

void TFDYSec::listFiles(const QString& current)
{
    m_files->clear();
    m_files->addItems(m_choice.embeddedFiles());
    selectItem(m_files, current);
}

bool TFDYSec::listDatabases(const QString& current)
{
    const std::optional<QStringList> names = m_choice.ShowDatabases(typedLogin());
    m_databases->clear();
    if (!names)
        return false;
    m_databases->addItems(*names);
    selectItem(m_databases, current);
    return true;
}

DatabaseChoice::ServerLogin TFDYSec::typedLogin() const
{
    return {m_serverEdit->text(), m_userEdit->text(), m_passwordEdit->text()};
}

void TFDYSec::select()
{
    const QListWidget* list = kind() == DatabaseChoice::Kind::Server ? m_databases : m_files;
    const QString name = list->currentItem() ? list->currentItem()->text() : QString();
    if (m_choice.Select(kind(), typedLogin(), name))
        accept();
}

void TFDYSec::create()
{
    m_progress->setValue(1);
    const QString name = m_newName->text().trimmed();
    const DatabaseChoice::CreateOutcome outcome = m_choice.Create(kind(), typedLogin(), name);
    if (outcome == DatabaseChoice::CreateOutcome::NameTaken)
        m_newName->clear();
    if (outcome != DatabaseChoice::CreateOutcome::Created) {
        m_progress->setValue(0);
        return;
    }
    m_progress->setValue(2);
    if (kind() == DatabaseChoice::Kind::Server)
        listDatabases(name);
    else
        listFiles(name + QStringLiteral(".SQLITE"));
    m_progress->setValue(3);
    accept();
}

} // namespace kavro::ui
