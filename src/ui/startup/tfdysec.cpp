/*
 * Builds and drives the database choice dialog. Two exclusive kind buttons switch a stacked widget
 * between a list of embedded files and a server page with login fields and a database list, and a
 * row below can create a new database. Construction builds the widgets, then fills them from the
 * stored choice; the first show may list the server's databases. Listing, selecting and creating
 * all pass the typed login to DatabaseChoice, and the dialog accepts only when DatabaseChoice
 * reports success.
 */
#include "ui/startup/tfdysec.h"

#include "data/systemdatamodule.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavro::ui {

namespace {

// The server the programme opens when no database name is stored.
const QString kDefaultServerDatabase = QStringLiteral("SERVER");

// Qt::MatchFixedString compares the whole text without regard to case; when nothing matches, the
// list's current item is left as it was.
void selectItem(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
}

} // namespace

TFDYSec::TFDYSec(TFSDM& sys, QWidget* parent)
    : TouchDialog(QStringLiteral("Veritabanı İşlemleri"), parent)
    , m_sys(sys)
    , m_choice(sys)
{
    // buildWindow must come first, because loadCurrent writes into the fields and lists it
    // creates.
    buildWindow();
    loadCurrent();
}

bool TFDYSec::run(TFSDM& sys, QWidget* parent)
{
    TFDYSec dialog(sys, parent);
    return dialog.exec() == QDialog::Accepted;
}

void TFDYSec::buildWindow()
{
    setScrollingBody(true);
    const auto touchButton = [this](const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setMinimumSize(scaled(TouchSize), scaled(TouchSize));
        b->setAutoDefault(false);
        return b;
    };
    const auto touchField = [this] {
        auto* edit = new QLineEdit(this);
        edit->setMinimumHeight(scaled(TouchSize));
        return edit;
    };

    // Our two engines in the places the suite's file and server options had.
    auto* typeRow = new QHBoxLayout;
    m_embedded = touchButton(QStringLiteral("Dosya (SQLite)"));
    m_server = touchButton(QStringLiteral("Sunucu (PostgreSQL)"));
    // The button ids are the Kind values, and idToggled passes that id straight to showPage, so
    // the file page must be added to the stack first and the server page second, in the order of
    // the Kind values.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QPushButton* b : {m_embedded, m_server}) {
        b->setCheckable(true);
        typeRow->addWidget(b);
    }
    group->addButton(m_embedded, int(DatabaseChoice::Kind::Embedded));
    group->addButton(m_server, int(DatabaseChoice::Kind::Server));
    addText(QStringLiteral("Veritabanı Türü"), FontPointSize);
    body()->addLayout(typeRow);

    // The kind buttons switch the pages; they have no tabs of their own.
    m_pages = new QStackedWidget(this);
    auto* filePage = new QWidget(m_pages);
    auto* fileLayout = new QVBoxLayout(filePage);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    m_files = new QListWidget(filePage);
    makeRowsTouchSized(m_files, scale());
    fileLayout->addWidget(m_files);
    m_pages->addWidget(filePage);

    auto* serverPage = new QWidget(m_pages);
    auto* serverLayout = new QVBoxLayout(serverPage);
    serverLayout->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_serverEdit = touchField();
    m_userEdit = touchField();
    m_passwordEdit = touchField();
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Sunucu Adı / IP"), m_serverEdit);
    form->addRow(QStringLiteral("Kullanıcı Adı"), m_userEdit);
    form->addRow(QStringLiteral("Şifresi"), m_passwordEdit);
    serverLayout->addLayout(form);
    m_showDatabases = touchButton(QStringLiteral("&Veritabanlarını Göster"));
    serverLayout->addWidget(m_showDatabases);
    m_databases = new QListWidget(serverPage);
    makeRowsTouchSized(m_databases, scale());
    serverLayout->addWidget(m_databases);
    m_pages->addWidget(serverPage);
    for (QListWidget* list : {m_files, m_databases})
        list->setMinimumHeight(scaled(TouchSize) * 2);
    body()->addWidget(m_pages, 1);

    addText(QStringLiteral("Yeni Veritabanı Oluştur"), FontPointSize);
    auto* createRow = new QHBoxLayout;
    createRow->addWidget(new QLabel(QStringLiteral("Adı"), this));
    m_newName = touchField();
    createRow->addWidget(m_newName, 1);
    m_create = touchButton(QStringLiteral("Oluştur"));
    createRow->addWidget(m_create);
    body()->addLayout(createRow);
    m_progress = new QProgressBar(this);
    // Three steps of create(): 1 when it starts, 2 once the database exists, 3 once it has been
    // listed; a failure puts the bar back to 0.
    m_progress->setRange(0, 3);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(scaled(8));
    body()->addWidget(m_progress);

    addKeyboard(KeyboardMode::Toggled);
    m_select = addButton(QStringLiteral("&Seç"), Role::Plain, Look::Primary);
    m_cancel = addButton(QStringLiteral("&Vazgeç"), Role::Reject);

    // idToggled fires for the button going off as well as for the one going on; only the one going
    // on switches the page, so one tap switches once.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            showPage(id);
    });
    connect(m_showDatabases, &QPushButton::clicked, this, [this] {
        // The current database's name is passed on so that the refreshed list selects it again if
        // it is still there.
        listDatabases(m_databases->currentItem() ? m_databases->currentItem()->text() : QString());
    });
    // Enter in the server field lists the databases, as the button does.
    connect(m_serverEdit, &QLineEdit::returnPressed, m_showDatabases, &QPushButton::click);
    connect(m_select, &QPushButton::clicked, this, &TFDYSec::select);
    connect(m_create, &QPushButton::clicked, this, &TFDYSec::create);
    // A double tap on a database is the same as picking it and "&Seç".
    connect(m_files, &QListWidget::itemDoubleClicked, this, &TFDYSec::select);
    connect(m_databases, &QListWidget::itemDoubleClicked, this, &TFDYSec::select);
}

void TFDYSec::loadCurrent()
{
    // Kept for showEvent, which decides on the stored login and name, not on what has been typed
    // since.
    m_current = m_choice.current();
    m_serverEdit->setText(m_current.login.server);
    m_userEdit->setText(m_current.login.user);
    m_passwordEdit->setText(m_current.login.password);
    listFiles(m_current.embeddedFile);
    setKind(m_current.kind);
}

DatabaseChoice::Kind TFDYSec::kind() const
{
    // Read from the buttons rather than stored; if neither is checked, the answer is Embedded.
    return m_server->isChecked() ? DatabaseChoice::Kind::Server : DatabaseChoice::Kind::Embedded;
}

void TFDYSec::setKind(DatabaseChoice::Kind kind)
{
    (kind == DatabaseChoice::Kind::Server ? m_server : m_embedded)->setChecked(true);
    // setChecked on a button that is already checked emits no toggled signal, so the page is shown
    // here as well.
    showPage(int(kind));
}

void TFDYSec::showPage(int index)
{
    // The dialog is as high as the page shown, not as the highest page: the
    // short file page leaves the terminal's room to the rest.
    for (int i = 0; i < m_pages->count(); ++i) {
        // An Ignored policy keeps a hidden page's size out of the stack's size hint; for example
        // the file page shown alone does not take the height of the taller server page.
        const QSizePolicy::Policy policy =
            i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        m_pages->widget(i)->setSizePolicy(policy, policy);
    }
    m_pages->setCurrentIndex(index);
    m_pages->adjustSize();
}

void TFDYSec::showEvent(QShowEvent* event)
{
    TouchDialog::showEvent(event);
    // Listing runs on the first show only; later shows, such as after minimising, do not connect
    // to the server again.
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
    // The list is filled again from DatabaseChoice each time, so a file created meanwhile appears.
    m_files->addItems(m_choice.embeddedFiles());
    selectItem(m_files, current);
}

bool TFDYSec::listDatabases(const QString& current)
{
    // An empty optional means the listing failed; the list is cleared in either case, so names
    // from an earlier server do not stay on screen.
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
    // The login is taken from the fields, so edits made since loadCurrent count.
    return {m_serverEdit->text(), m_userEdit->text(), m_passwordEdit->text()};
}

void TFDYSec::select()
{
    // The name comes from the list of the chosen kind and is empty when nothing is selected;
    // Select decides what an empty name means.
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
    // A taken name is cleared so that another can be typed; every outcome but Created stops here
    // with the bar at 0.
    if (outcome == DatabaseChoice::CreateOutcome::NameTaken)
        m_newName->clear();
    if (outcome != DatabaseChoice::CreateOutcome::Created) {
        m_progress->setValue(0);
        return;
    }
    m_progress->setValue(2);
    // The new database is listed and selected; a file gets the ".SQLITE" suffix, for example
    // "KASA" becomes "KASA.SQLITE". The dialog is accepted whatever the listing returns.
    if (kind() == DatabaseChoice::Kind::Server)
        listDatabases(name);
    else
        listFiles(name + QStringLiteral(".SQLITE"));
    m_progress->setValue(3);
    accept();
}

} // namespace kavro::ui
