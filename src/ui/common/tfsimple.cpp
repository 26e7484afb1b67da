/*
 * Builds the frame of a small dialog: a header panel with the caption label and a help button, a
 * content panel that the subclass fills, and a footer whose post and cancel buttons accept and
 * reject the dialog. On each show the header takes the window title, and applyRights asks
 * SimpleDialogRights whether the dialog may save. It then enables or disables the post button, the
 * editing of the grids and the widgets marked data-aware under the content panel. Marks and saved
 * grid triggers live as dynamic properties on the widgets themselves, so no list of fields is
 * kept. A plain Enter outside a grid moves focus to the next field instead of reaching QDialog.
 */
#include "ui/common/tfsimple.h"

#include "data/systemdatamodule.h"
#include "ui/common/simpledialogrights.h"
#include "ui/common/tfhelp.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavro {

namespace {

// Dynamic property that marks a data field; applyRights looks for it only on widgets under the
// content panel, so a marked widget elsewhere is never switched.
const char* const kDataAware = "kavroDataAware";
// The edit triggers a grid had before the rights took them away.
const char* const kGridTriggers = "kavroGridTriggers";

// Walks up the parent chain, so a cell editor opened inside a table also counts as being in a
// grid.
bool inGrid(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
    }
    return false;
}

} // namespace

TFSimple::TFSimple(TFSDM& system, const QString& caption, QWidget* parent)
    : QDialog(parent)
    , m_system(system)
{
    // An empty caption falls back to "Dialog"; showEvent copies whatever the title is into the
    // header on each show.
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Dialog") : caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* headerPanel = new QFrame(this);
    headerPanel->setObjectName(QStringLiteral("Panel2"));
    headerPanel->setFrameShape(QFrame::StyledPanel);
    auto* headerRow = new QHBoxLayout(headerPanel);
    m_header = new QLabel(QStringLiteral("Adı"), headerPanel);
    QFont bold = m_header->font();
    bold.setBold(true);
    // Scales the label's own font, e.g. 9 pt becomes 10.8 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_header->setFont(bold);
    m_help = new QToolButton(headerPanel);
    m_help->setObjectName(QStringLiteral("SBHelp"));
    m_help->setText(QStringLiteral("&Help"));
    // NoFocus keeps the help button out of the focus chain that Enter walks through.
    m_help->setFocusPolicy(Qt::NoFocus);
    headerRow->addWidget(m_header, 1);
    headerRow->addWidget(m_help);
    layout->addWidget(headerPanel);

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("Panel3"));
    layout->addWidget(m_content, 1);

    auto* footer = new QFrame(this);
    footer->setObjectName(QStringLiteral("Panel1"));
    footer->setFrameShape(QFrame::StyledPanel);
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->addStretch(1);
    m_post = new QPushButton(QStringLiteral("&Kaydet"), footer);
    m_post->setObjectName(QStringLiteral("BtnPost"));
    m_cancel = new QPushButton(QStringLiteral("&Vazgeç"), footer);
    m_cancel->setObjectName(QStringLiteral("BtnVazgec"));
    // Enter walks the fields; it never presses a button behind the
    // person's back.
    for (QPushButton* b : {m_post, m_cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        footerRow->addWidget(b);
    }
    layout->addWidget(footer);

    connect(m_post, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QToolButton::clicked, this, &TFSimple::openHelp);
}

TFSimple::~TFSimple() = default;

void TFSimple::setDataAware(QWidget* widget, bool dataAware)
{
    widget->setProperty(kDataAware, dataAware);
}

bool TFSimple::isDataAware(const QWidget* widget)
{
    return widget->property(kDataAware).toBool();
}

QString TFSimple::dialogName() const
{
    // An object name set by the subclass wins; otherwise the class name is cut after its last ':'
    // and loses one leading 'T', e.g. "kavro::TFPrice" gives "TFPrice" and then "FPrice", while a
    // class without a leading T keeps its name.
    if (!objectName().isEmpty())
        return objectName();
    QString name = QString::fromLatin1(metaObject()->className());
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    return name.startsWith(QLatin1Char('T')) ? name.mid(1) : name;
}

void TFSimple::openHelp()
{
    // The window is shared by every dialog; shared() gets this dialog so the help window can
    // belong to its window, and showFor then loads the texts for this dialog's name.
    TFHelp::shared(m_system, this)->showFor(dialogName());
}

void TFSimple::showEvent(QShowEvent* event)
{
    // The title is read again on each show, so a caption set after construction still reaches both
    // the header and the rights lookup below.
    m_header->setText(windowTitle());
    applyRights();
    QDialog::showEvent(event);
}

void TFSimple::applyRights()
{
    // The rights are looked up by the window title, so two dialogs with the same caption get the
    // same decision.
    const SimpleDialogRights::Decision decision =
        SimpleDialogRights(m_system).OnShow(windowTitle());
    // A dialog limited at its last show is freed again once the rights no
    // longer apply; one never limited keeps whatever its own logic set.
    if (!decision.applied && !m_limited)
        return;
    // Trace: when the rights do not apply, save is true; when they apply and forbid saving, save
    // is false and m_limited becomes true; if a later show finds the rights no longer applied, the
    // early return is skipped because of m_limited, so save is true and m_limited is false again.
    const bool save = !decision.applied || decision.save;
    m_limited = decision.applied && !save;
    m_post->setEnabled(save);
    // Cancel is re-enabled in every case, so a dialog that may not save can still be left.
    m_cancel->setEnabled(true);
    for (QTableView* grid : m_content->findChildren<QTableView*>()) {
        // The grid's own triggers are stored only on the first pass, so a later pass restores
        // those and not the NoEditTriggers it set itself.
        if (!grid->property(kGridTriggers).isValid())
            grid->setProperty(kGridTriggers, int(grid->editTriggers()));
        grid->setEditTriggers(
            save ? QAbstractItemView::EditTriggers(grid->property(kGridTriggers).toInt())
                 : QAbstractItemView::NoEditTriggers);
    }
    // Only widgets marked with setDataAware follow the decision; unmarked ones keep whatever state
    // the dialog's own logic gave them.
    for (QWidget* w : m_content->findChildren<QWidget*>()) {
        if (isDataAware(w))
            w->setEnabled(save);
    }
}

void TFSimple::keyPressEvent(QKeyEvent* event)
{
    // KeypadModifier is masked out, so the keypad Enter counts as plain, while Shift+Enter or
    // Ctrl+Enter fall through to QDialog.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A grid had the key first; what it left is not a move.
        if (!inGrid(focusWidget()))
            focusNextChild();
        // The key is accepted even inside a grid, so a plain Enter never reaches QDialog's
        // handling.
        event->accept();
        return;
    }
    // Other keys, Escape among them, keep QDialog's behaviour.
    QDialog::keyPressEvent(event);
}

} // namespace kavro
