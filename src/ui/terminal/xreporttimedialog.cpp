/*
 * Asks for the start and end time of the X report on a keypad and hands both texts to the report
 * desk. The two edits start with the desk's current texts. Whichever edit gains focus becomes the
 * keypad's target through the event filter. The confirm key moves from the start to the end, then
 * prepares. prepare passes both texts to SetWindow, writes back what the desk kept, and accepts.
 */
#include "ui/terminal/xreporttimedialog.h"

#include "terminal/xreportdesk.h"
#include "ui/touch/numerickeypad.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

XReportTimeDialog::XReportTimeDialog(XReportDesk& desk, QWidget* parent)
    : TouchDialog(caption(), parent)
    , m_desk(desk)
{
    QLabel* scope = addText(desk.scopeName());
    scope->setObjectName(QStringLiteral("department"));
    scope->setAlignment(Qt::AlignCenter);
    m_from = addTimeEdit(QStringLiteral("Başlangıç"), desk.fromText(), QStringLiteral("from"));
    m_to = addTimeEdit(QStringLiteral("Bitiş"), desk.toText(), QStringLiteral("to"));

    m_keys = addKeypad(m_from, QStringLiteral("Tamam"));
    // A time needs a separator rather than double zeros: "1", "2", ":", "3", "0" types 12:30.
    m_keys->setDoubleZero(false);
    m_keys->setLetterKey(QStringLiteral(":"));
    // The keypad's own key goes on to the end time, then prepares.
    connect(m_keys, &NumericKeypad::confirmed, this, [this] {
        // Confirm on the start edit moves focus to the end edit, which rebinds the keypad through
        // the filter. Confirm on any other target prepares the report.
        if (m_keys->target() == m_from)
            m_to->setFocus();
        else
            prepare();
    });
    QPushButton* ready = addButton(QStringLiteral("&Raporu Hazırla"), Role::Plain, Look::Primary);
    connect(ready, &QPushButton::clicked, this, &XReportTimeDialog::prepare);
    addButton(QStringLiteral("&Vazgeç"), Role::Reject);
    m_from->setFocus();
}

QLineEdit* XReportTimeDialog::addTimeEdit(const QString& label, const QString& text,
                                          const QString& name)
{
    auto* row = new QHBoxLayout;
    auto* title = new QLabel(label, this);
    title->setFont(touchFont(PromptPointSize));
    title->setMinimumWidth(scaled(110));
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(name);
    // Eight characters hold a time in the form hh:mm:ss.
    edit->setMaxLength(8);
    edit->setFont(touchFont(PromptPointSize, true));
    edit->setMinimumHeight(scaled(TouchSize));
    edit->installEventFilter(this);
    row->addWidget(title);
    row->addWidget(edit, 1);
    body()->addLayout(row);
    return edit;
}

bool XReportTimeDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The keys type into the edit the finger touched last.
    if (event->type() == QEvent::FocusIn && m_keys && (watched == m_from || watched == m_to))
        m_keys->bindTo(static_cast<QLineEdit*>(watched));
    return TouchDialog::eventFilter(watched, event);
}

void XReportTimeDialog::prepare()
{
    // The desk gets the texts first, and the edits then show the desk's reading of them before
    // accept closes the dialog.
    m_desk.SetWindow(m_from->text(), m_to->text());
    // What the report will use, in the long format: a bad entry shows as
    // the day's start or end.
    m_from->setText(m_desk.fromText());
    m_to->setText(m_desk.toText());
    accept();
}

} // namespace kavro
