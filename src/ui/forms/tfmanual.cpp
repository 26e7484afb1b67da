/*
 * Shows the MANUAL table as a standard form with a hand-built record page: line edits and a plain
 * text box named after their columns, a framed picture label and a paste button. The picture is
 * kept in the RESIM column as PNG bytes. Pasting from the clipboard, or Delete on the focused
 * picture, writes RESIM through the model, and recordLoaded then redraws the label from the
 * current row. showModal opens the form through a FormOpener without a back-office window, so the
 * form runs as a dialog.
 */
#include "ui/forms/tfmanual.h"

#include "data/ddset.h"
#include "data/messenger.h"
#include "ui/forms/formopener.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kavro {

TFManual::TFManual(TFSDM& system, QWidget* parent)
    : TFStdAdo(system, definition(), parent)
{
    // This form is itself the manual, so its own Manual button is hidden.
    button(Action::Manual)->hide();
}

StdFormDefinition TFManual::definition()
{
    StdFormDefinition d;
    // The same name is given to OpenForm in showModal.
    d.formName = QStringLiteral("FManual");
    d.caption = QStringLiteral("Manual");
    d.table = QStringLiteral("MANUAL");
    d.columns = QStringLiteral("KONUID,KONUNO,KONU,SAYFANO,METIN,RESIM");
    d.defaultOrder = QStringLiteral("KONUNO");
    d.searchColumn = QStringLiteral("KONU");
    d.columnOverrides = {
        {QStringLiteral("KONUNO"), QStringLiteral("No"), 60, FieldKind::Text},
        {QStringLiteral("KONU"), QStringLiteral("Konu"), 220, FieldKind::Text},
        {QStringLiteral("SAYFANO"), QStringLiteral("Sayfa"), 50, FieldKind::Integer}};
    d.requiredFields = {QStringLiteral("KONU")};
    return d;
}

int TFManual::showModal(TFSDM& system, QWidget* parent)
{
    // The opener is made without a back-office window, so the wrapper dialog has no parent and
    // `parent` is not needed.
    Q_UNUSED(parent);
    FormOpener opener(system);
    // Mode 0 and modal; the result is the form's modal result.
    return opener.OpenForm(
        QStringLiteral("FManual"), [&system](QWidget* p) { return new TFManual(system, p); }, 0,
        true);
}

void TFManual::buildRecordPage(QWidget* page)
{
    auto* form = new QFormLayout(page);
    const auto line = [page](const QString& name) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(name);
        return edit;
    };
    form->addRow(QStringLiteral("No"), line(QStringLiteral("KONUNO")));
    form->addRow(QStringLiteral("Konu"), line(QStringLiteral("KONU")));
    form->addRow(QStringLiteral("Sayfa"), line(QStringLiteral("SAYFANO")));
    auto* text = new QPlainTextEdit(page);
    text->setObjectName(QStringLiteral("METIN"));
    form->addRow(QStringLiteral("Metin"), text);
    m_picture = new QLabel(page);
    m_picture->setObjectName(QStringLiteral("IResim"));
    m_picture->setMinimumSize(200, 120);
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setAlignment(Qt::AlignCenter);
    // Focus lets Delete reach the picture.
    m_picture->setFocusPolicy(Qt::StrongFocus);
    // The filter routes Delete on the picture to clearPicture; see eventFilter.
    m_picture->installEventFilter(this);
    form->addRow(QStringLiteral("Resim"), m_picture);
    m_paste = new QPushButton(QStringLiteral("Hafızadan Al"), page);
    m_paste->setObjectName(QStringLiteral("BHafizadanAl"));
    connect(m_paste, &QPushButton::clicked, this, [this] { pastePicture(); });
    form->addRow(QString(), m_paste);
}

bool TFManual::pastePicture()
{
    // A clipboard without a picture gives a null image: the person gets a message and nothing is
    // written.
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) {
        model().messages().ShowInfo(
            model().messages().translate(QStringLiteral("Hafızada resim yok")));
        return false;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Whatever format the clipboard held, the stored bytes are PNG.
    image.save(&buffer, "PNG");
    // When the model refuses the value, false is passed on and the label keeps its old picture.
    if (!model().setValue(QStringLiteral("RESIM"), png))
        return false;
    // Redrawn from the stored bytes, so the label shows what the row now holds.
    recordLoaded();
    return true;
}

bool TFManual::clearPicture()
{
    // A null QVariant empties RESIM, and the redraw then clears the label.
    if (!model().setValue(QStringLiteral("RESIM"), QVariant()))
        return false;
    recordLoaded();
    return true;
}

void TFManual::recordLoaded()
{
    // Before buildRecordPage has run there is no label to draw on.
    if (!m_picture)
        return;
    TDDSet& list = model().list();
    // A row counts when the list is active and has a current row or is being edited; without one,
    // without a RESIM field, or with bytes QPixmap cannot read, the pixmap stays null and the
    // label is cleared.
    const bool row = list.Active() && (list.currentRow() >= 0 || list.isEditing());
    QPixmap pixmap;
    if (row && list.hasField(QStringLiteral("RESIM")))
        pixmap.loadFromData(list.value(QStringLiteral("RESIM")).toByteArray());
    m_picture->setPixmap(pixmap);
}

bool TFManual::eventFilter(QObject* watched, QEvent* event)
{
    // Only Delete on the picture is consumed; every other event goes on to the base class.
    if (watched == m_picture && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        clearPicture();
        return true;
    }
    return TFStdAdo::eventFilter(watched, event);
}

} // namespace kavro
