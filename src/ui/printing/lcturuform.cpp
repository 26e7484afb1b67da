/*
 * Lets the user pick one of six output types as radio buttons whose ids 0 to 5 match the session's
 * list output mode. Raporla writes the pick into the session options and accepts, while Kapat
 * rejects.
 */
#include "ui/printing/lcturuform.h"

#include "data/systemdatamodule.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kavro::ui {

TFLCTuru::TFLCTuru(TFSDM& sys, QWidget* parent)
    : QDialog(parent)
    , m_sys(sys)
    , m_group(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Çıktı Türünü Seçiniz"));
    auto* box = new QGroupBox(QStringLiteral("Çıktı Şekli"), this);
    auto* radios = new QVBoxLayout(box);
    const QStringList names{
        QStringLiteral("&1-Ekran I"),         QStringLiteral("&2-Ekran II"),
        QStringLiteral("&3-Excel Çıktısı"),   QStringLiteral("&4-Dosyaya Ekle"),
        QStringLiteral("&5-Tasarımı Göster"), QStringLiteral("&6-Fast Report 3")};
    for (int i = 0; i < names.size(); ++i) {
        auto* radio = new QRadioButton(names[i], box);
        // The id is the list index, so the order of names fixes which mode number each radio
        // stands for.
        m_group->addButton(radio, i);
        radios->addWidget(radio);
    }
    // A stored mode with no button, such as -1 or 6, leaves every radio unchecked.
    setChoice(sys.options().listOutputMode);

    auto* report = new QPushButton(QStringLiteral("&Raporla"), this);
    auto* close = new QPushButton(QStringLiteral("&Kapat"), this);
    connect(report, &QPushButton::clicked, this, &TFLCTuru::report);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(report);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
}

int TFLCTuru::choice() const
{
    // Returns -1 when no radio is checked.
    return m_group->checkedId();
}

void TFLCTuru::setChoice(int mode)
{
    if (QAbstractButton* b = m_group->button(mode))
        b->setChecked(true);
}

void TFLCTuru::report()
{
    // With no pick the session mode is kept, but the dialog still accepts.
    if (choice() >= 0)
        m_sys.options().listOutputMode = choice();
    accept();
}

} // namespace kavro::ui
