/*
 * Edits the screen, Windows printer and DOS printer settings and the standard output type in one
 * dialog. The constructor fills the fields from a single OutputSettings load. Kaydet calls save,
 * which loads the settings again, overwrites only the fields shown here and writes the result
 * back; the dialog then accepts. Vazgeç writes nothing.
 */
#include "ui/printing/prnsetupform.h"

#include "printing/outputsettings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kavro::ui {

namespace {

// Builds an editable combo of the offered numbers; because it is editable, a stored value that is
// not among them is still shown as the current text.
QComboBox* numbers(const QList<int>& choices, const QString& current, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    for (int n : choices)
        box->addItem(QString::number(n));
    box->setCurrentText(current);
    return box;
}

// Returned as a plain QComboBox, so save reads every font field as text through currentText.
QComboBox* fonts(const QString& current, QWidget* parent)
{
    auto* box = new QFontComboBox(parent);
    box->setEditable(true);
    box->setCurrentText(current);
    return box;
}

} // namespace

TFPrnSetup::TFPrnSetup(TFSDM& sys, QWidget* parent)
    : QDialog(parent)
    , m_sys(sys)
    , m_mode(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Ekran ve Yazici Ayarlari"));
    // One load feeds every field below, so the dialog opens with the values stored at that moment.
    const OutputSettings::Values v = OutputSettings(sys).load();

    auto* screen = new QGroupBox(QStringLiteral("Ekran Ayarlari"), this);
    auto* screenForm = new QFormLayout(screen);
    m_screenFont = fonts(v.screenFontName, screen);
    m_screenSize = numbers(OutputSettings::screenFontSizes(), v.screenFontSize, screen);
    screenForm->addRow(QStringLiteral("Font"), m_screenFont);
    screenForm->addRow(QStringLiteral("Büyüklük"), m_screenSize);

    auto* windows = new QGroupBox(QStringLiteral("Windows Yazici Çiktisi"), this);
    auto* windowsForm = new QFormLayout(windows);
    m_windowsLines = numbers(OutputSettings::windowsLineChoices(), v.windowsLines, windows);
    m_windowsFont = fonts(v.windowsFontName, windows);
    m_windowsSize = numbers(OutputSettings::screenFontSizes(), v.windowsFontSize, windows);
    windowsForm->addRow(QStringLiteral("Satir"), m_windowsLines);
    windowsForm->addRow(QStringLiteral("Font"), m_windowsFont);
    windowsForm->addRow(QStringLiteral("Büyüklük"), m_windowsSize);

    auto* dos = new QGroupBox(QStringLiteral("Dos Yazici Çiktisi"), this);
    auto* dosForm = new QFormLayout(dos);
    m_dosLines = numbers(OutputSettings::dosLineChoices(), v.dosLines, dos);
    m_dosCondensed = new QLineEdit(v.dosCondensedCommand, dos);
    m_dosBold = new QLineEdit(v.dosBoldCommand, dos);
    dosForm->addRow(QStringLiteral("Satir"), m_dosLines);
    dosForm->addRow(QStringLiteral("Dar Yazi"), m_dosCondensed);
    dosForm->addRow(QStringLiteral("Koyu Yazi"), m_dosBold);

    auto* type = new QGroupBox(QStringLiteral("Standart Çikti Türü"), this);
    auto* typeBox = new QVBoxLayout(type);
    const QStringList names{QStringLiteral("Ekran I"), QStringLiteral("Ekran II"),
                            QStringLiteral("Excel"), QStringLiteral("Dosya")};
    // There are only four radios, ids 0 to 3; a stored mode outside that range leaves them all
    // unchecked.
    for (int i = 0; i < names.size(); ++i) {
        auto* radio = new QRadioButton(names[i], type);
        radio->setChecked(i == v.listOutputMode);
        m_mode->addButton(radio, i);
        typeBox->addWidget(radio);
    }

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&Kaydet"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Vazgeç"), QDialogButtonBox::RejectRole);
    // Saving comes before accept, so a caller that reloads on QDialog::Accepted reads the new
    // values.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        save();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(screen), static_cast<QWidget*>(windows),
                       static_cast<QWidget*>(dos), static_cast<QWidget*>(type)})
        layout->addWidget(w);
    layout->addWidget(buttons);
}

void TFPrnSetup::save()
{
    OutputSettings settings(m_sys);
    // Starting from the stored values keeps any field this dialog does not show.
    OutputSettings::Values v = settings.load();
    v.screenFontName = m_screenFont->currentText();
    v.screenFontSize = m_screenSize->currentText();
    v.windowsLines = m_windowsLines->currentText();
    v.windowsFontName = m_windowsFont->currentText();
    v.windowsFontSize = m_windowsSize->currentText();
    v.dosLines = m_dosLines->currentText();
    v.dosCondensedCommand = m_dosCondensed->text();
    v.dosBoldCommand = m_dosBold->text();
    // With no radio checked, for example for a stored mode of 4 or 5, the loaded mode is written
    // back unchanged.
    if (m_mode->checkedId() >= 0)
        v.listOutputMode = m_mode->checkedId();
    settings.save(v);
}

} // namespace kavro::ui
