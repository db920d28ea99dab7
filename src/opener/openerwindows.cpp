#include "openerwindows.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString windowTitle = QStringLiteral("Game Collection Menu");
const QString chooseAnother = QStringLiteral("&Choose Another Folder…");

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

Choice ChooseMedium(const std::vector<std::string>& mountPoints)
{
    QDialog dialog;
    dialog.setWindowTitle(windowTitle);
    auto* layout = new QVBoxLayout(&dialog);
    auto* question = new QLabel(QStringLiteral("Several discs or drives hold a game collection. Open which &one?"));
    auto* list = new QListWidget;
    question->setBuddy(list);
    list->setAccessibleName(QStringLiteral("Discs and drives with a game collection"));
    for (const std::string& point : mountPoints)
        list->addItem(QDir::toNativeSeparators(FromUtf8(point)));
    list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox;
    QPushButton* open = buttons->addButton(QStringLiteral("&Open"), QDialogButtonBox::AcceptRole);
    QPushButton* another = buttons->addButton(chooseAnother, QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    open->setDefault(true);
    layout->addWidget(question);
    layout->addWidget(list);
    layout->addWidget(buttons);

    bool choseAnother = false;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(another, &QPushButton::clicked, &dialog, [&] {
        choseAnother = true;
        dialog.reject();
    });
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    list->setFocus();
    if (dialog.exec() == QDialog::Accepted && list->currentRow() >= 0)
        return {Choice::Folder, mountPoints[static_cast<std::size_t>(list->currentRow())]};
    return {choseAnother ? Choice::ChooseAnother : Choice::GiveUp, {}};
}

std::optional<std::string> ChooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Open a Game Collection"),
                                                             QDir::homePath(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return std::nullopt;
    return folder.toStdString();
}

Choice ShowProblem(const std::string& problem)
{
    QMessageBox box(QMessageBox::Warning, windowTitle, FromUtf8(problem));
    box.setAccessibleName(windowTitle);
    box.setAccessibleDescription(FromUtf8(problem));
    QPushButton* another = box.addButton(chooseAnother, QMessageBox::AcceptRole);
    QPushButton* close = box.addButton(QMessageBox::Close);
    box.setDefaultButton(another);
    box.setEscapeButton(close);
    box.exec();
    return {box.clickedButton() == another ? Choice::ChooseAnother : Choice::GiveUp, {}};
}

void ShowError(const std::string& message)
{
    QMessageBox box(QMessageBox::Critical, windowTitle, FromUtf8(message), QMessageBox::Close);
    box.setAccessibleName(windowTitle);
    box.setAccessibleDescription(FromUtf8(message));
    box.exec();
}
