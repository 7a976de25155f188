/*
 * Lists the foods of one personal food file and changes them one edit at a time. Reload reads the
 * file into m_bytes and m_rows, and Fill shows those rows in the table, where each cell carries
 * the index of its row in m_rows. Add, Edit and Retire each build one edit and pass it to Write,
 * which hands over m_bytes as the state the edit was based on. Whether the write succeeds, fails
 * or is declined, Write ends in Reload, so the table follows the file and not the edit.
 */
#include "gui/foods/personal_foods_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/fooddb/food_table.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/personal_food_text.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/message_box.h"
#include "gui/foods/personal_food_edit_dialog.h"

namespace mw::gui {
namespace {

using Kind = PersonalFoodEdit::Kind;

// Auto-default is switched off because a dialog's push buttons otherwise become the default one
// when they get the focus, and Enter would no longer reach Edit.
QPushButton* Button(const QString& text, const QString& object, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(object);
    button->setAccessibleName(name);
    button->setAutoDefault(false);
    return button;
}

// Takes the length from the string, so the text does not end at a zero byte.
QString Text(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CPersonalFoodsDlg::CPersonalFoodsDlg(std::filesystem::path path, QWidget* parent)
    : QDialog(parent), m_path(std::move(path)), m_table(new QTableWidget(this)),
      m_showRetired(new QCheckBox(QStringLiteral("Show re&tired foods"), this)),
      m_add(Button(QStringLiteral("&Add..."), QStringLiteral("addButton"), QStringLiteral("Add"), this)),
      m_edit(Button(QStringLiteral("&Edit..."), QStringLiteral("editButton"), QStringLiteral("Edit"), this)),
      m_retire(
          Button(QStringLiteral("&Retire"), QStringLiteral("retireButton"), QStringLiteral("Retire"), this))
{
    setObjectName(QStringLiteral("personalFoodsDialog"));
    setWindowTitle(QStringLiteral("Edit Personal Foods"));
    m_table->setObjectName(QStringLiteral("personalFoodTable"));
    m_table->setAccessibleName(QStringLiteral("Personal foods"));
    m_table->setColumnCount(8);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Number"), QStringLiteral("Name"),
                                        QStringLiteral("Serving (g)"), QStringLiteral("Energy (kcal)"),
                                        QStringLiteral("Protein (g)"), QStringLiteral("Carbohydrate (g)"),
                                        QStringLiteral("Fat (g)"), QStringLiteral("Group")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    // The figures take the room their headings need; the name takes the rest.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This must follow the call for all columns, which would otherwise set the name column back.
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_showRetired->setObjectName(QStringLiteral("showRetiredBox"));
    m_showRetired->setAccessibleName(QStringLiteral("Show retired foods"));
    m_edit->setDefault(true);
    QPushButton* close =
        Button(QStringLiteral("C&lose"), QStringLiteral("closeButton"), QStringLiteral("Close"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_retire);
    buttons->addStretch();
    buttons->addWidget(m_showRetired);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    resize(760, 420);
    ApplyDialogColours(this);

    connect(m_add, &QPushButton::clicked, this, &CPersonalFoodsDlg::AddFood);
    connect(m_edit, &QPushButton::clicked, this, &CPersonalFoodsDlg::EditFood);
    connect(m_retire, &QPushButton::clicked, this, &CPersonalFoodsDlg::RetireFood);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_showRetired, &QCheckBox::toggled, this, &CPersonalFoodsDlg::Fill);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &CPersonalFoodsDlg::UpdateButtons);
    // Enter reaches the default button, Edit; a double click edits too.
    connect(m_table, &QTableWidget::itemDoubleClicked, this, &CPersonalFoodsDlg::EditFood);
    // Comes last, since it fills the table and switches the buttons made above, and may show a
    // message over the dialog.
    Reload();
}

// Reads the file afresh and rebuilds every row. Pointers into m_rows, such as those from Selected,
// are invalid afterwards.
void CPersonalFoodsDlg::Reload()
{
    m_rows.clear();
    auto read = ReadPersonalFoodFile(m_path);
    // After a failed read the bytes are empty, so the list is built from no text and the message
    // below tells why.
    m_bytes = read ? *read : std::string();
    std::error_code ec;
    // With the error code the call does not throw; a path that cannot be examined counts as not
    // existing.
    m_exists = std::filesystem::exists(m_path, ec);
    if (!read)
        MessageBox::Warning(this, Text(read.error().message));
    // Both are made from the same bytes: the layout tells whether a record starts its line, the
    // text gives its contents. The loop stops at the shorter of the two.
    const PersonalFileLayout layout = LayOutPersonalFile(m_bytes);
    const CPersonalFoodText text(m_bytes);
    for (std::size_t r = 0; r < layout.records.size() && r < text.RecordCount(); ++r) {
        Row row;
        // Every record gets a row, retired ones and continuations too, so the record number is
        // also the index in m_rows.
        row.record = static_cast<int>(r);
        row.continuation = !layout.records[r].startsLine;
        const PersonalFood food = ParsePersonalFoodRecord(text.Record(r));
        row.retired = IsRetiredName(food.name);
        // The group is counted from 0 in the parsed food and from 1 in the fields the user edits:
        // 0 becomes 1, 5 becomes 6. An absent group stays absent.
        row.food = {food.name,
                    food.nutrients.Weight(),
                    food.nutrients.Energy(),
                    food.nutrients.Protein(),
                    food.nutrients.Carbohydrate(),
                    food.nutrients.Fat(),
                    food.pyramidGroup ? std::optional<int>(*food.pyramidGroup + 1) : std::nullopt};
        m_rows.push_back(std::move(row));
    }
    Fill();
}

// Rebuilds the table from m_rows without reading the file, so ticking the box for retired foods
// costs no disk access.
void CPersonalFoodsDlg::Fill()
{
    const Row* selected = Selected();
    // Remembered as a record number because emptying the table also drops the selection; -1 means
    // that nothing was selected.
    const int keep = selected != nullptr ? selected->record : -1;
    m_table->setRowCount(0);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        if (row.retired && !m_showRetired->isChecked())
            continue;
        const int at = m_table->rowCount();
        m_table->insertRow(at);
        const auto cell = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            // The table row cannot serve as the index once retired foods are hidden: if m_rows[0]
            // is left out, table row 0 shows m_rows[1] and its cells carry 1.
            item->setData(Qt::UserRole, static_cast<int>(i));
            m_table->setItem(at, column, item);
        };
        // The number shown is the record number counted on from kFirstPersonalFood. ShownIndexes
        // and SelectIndex read it back from this cell, so it must stay a plain number.
        cell(0, QString::number(kFirstPersonalFood + row.record));
        // A continuation gets no figures; its remaining cells are left without items.
        if (row.continuation) {
            cell(1, QStringLiteral("(continues the line above; cannot be edited) ") + Text(row.food.name));
            continue;
        }
        cell(1, Text(row.food.name));
        const int numbers[] = {row.food.grams, row.food.kcal, row.food.protein, row.food.carbohydrate,
                               row.food.fat};
        // Serving weight goes to column 2 and fat, the fifth number, to column 6.
        for (int n = 0; n < 5; ++n)
            cell(2 + n, QString::number(numbers[n]));
        cell(7, row.food.group ? QString::number(*row.food.group) : QString());
    }
    // Enter edits the selected food: a list shown afresh starts on its first one.
    if (keep < 0 || !SelectIndex(kFirstPersonalFood + keep)) {
        if (m_table->rowCount() > 0)
            m_table->selectRow(0);
    }
    // Called directly so that the buttons are also right when the list is empty and no row was
    // selected.
    UpdateButtons();
}

// Any selected cell will do, as all cells of a row carry the same index. The pointer leads into
// m_rows and lasts only until the next Reload.
const CPersonalFoodsDlg::Row* CPersonalFoodsDlg::Selected() const
{
    const QList<QTableWidgetItem*> items = m_table->selectedItems();
    if (items.isEmpty())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(items.front()->data(Qt::UserRole).toInt())];
}

std::vector<int> CPersonalFoodsDlg::ShownIndexes() const
{
    std::vector<int> indexes;
    for (int r = 0; r < m_table->rowCount(); ++r)
        indexes.push_back(m_table->item(r, 0)->text().toInt());
    return indexes;
}

// Takes the number shown in the first column, not a table row. It returns false for a food that is
// not in the table, such as a retired one while those are hidden.
bool CPersonalFoodsDlg::SelectIndex(int index)
{
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (m_table->item(r, 0)->text().toInt() == index) {
            m_table->selectRow(r);
            return true;
        }
    }
    return false;
}

// A continuation can be neither edited nor retired; a retired food can still be edited but not
// retired again.
void CPersonalFoodsDlg::UpdateButtons()
{
    const Row* row = Selected();
    const bool editable = row != nullptr && !row->continuation;
    m_edit->setEnabled(editable);
    m_retire->setEnabled(editable && !row->retired);
}

bool CPersonalFoodsDlg::Write(const PersonalFoodEdit& edit)
{
    // Only adding a food may create the file; a rewrite or a retirement needs a record that is
    // already there.
    const bool create = !m_exists && edit.kind == Kind::Add;
    // m_bytes goes along as the contents the user was looking at, so that a file changed in the
    // meantime can be told from the one shown.
    auto written = WritePersonalFoodEdits(m_path, std::span(&edit, 1), &m_bytes, create);
    if (!written && written.error().kind == ErrorKind::EditOutOfTurn) {
        const QString question =
            Text(written.error().message) + QStringLiteral("\nWrite the change into the file as it is now?");
        if (MessageBox::YesNo(this, question, QMessageBox::No) != QMessageBox::Yes) {
            // Declining drops the edit and shows the file as it now is.
            Reload();
            return false;
        }
        // The second try passes no earlier contents, since the user has just agreed to write into
        // the file as it stands.
        written = WritePersonalFoodEdits(m_path, std::span(&edit, 1), nullptr, create);
    }
    if (!written) {
        MessageBox::Warning(this, Text(written.error().message));
        Reload();
        return false;
    }
    Reload();
    // One edit was written, so the first record is the one to select. A food just retired may be
    // hidden, and then the selection made by Fill stands.
    static_cast<void>(SelectIndex(kFirstPersonalFood + written->records.front()));
    return true;
}

void CPersonalFoodsDlg::AddFood()
{
    // The limit counts records, so retired foods and continuations, which m_rows also holds, use
    // up room too.
    if (m_rows.size() >= kMaxPersonalRecords) {
        MessageBox::Warning(
            this, QStringLiteral(
                      "The personal food file holds 64,575 foods, as many as it can: no food can be added."));
        return;
    }
    CPersonalFoodEditDlg dialog(PersonalFoodFields{}, QStringLiteral("Add Personal Food"), this);
    if (dialog.exec() == QDialog::Accepted)
        static_cast<void>(Write({Kind::Add, 0, dialog.Food()}));
}

void CPersonalFoodsDlg::EditFood()
{
    const Row* row = Selected();
    // Checked again here because a double click comes in without passing through the button, which
    // may be disabled.
    if (row == nullptr || row->continuation)
        return;
    // Copied out so that the edit does not depend on the row pointer after the dialog has run.
    const int record = row->record;
    CPersonalFoodEditDlg dialog(row->food, QStringLiteral("Edit Personal Food"), this);
    if (dialog.exec() == QDialog::Accepted)
        static_cast<void>(Write({Kind::Rewrite, static_cast<std::uint16_t>(record), dialog.Food()}));
}

void CPersonalFoodsDlg::RetireFood()
{
    const Row* row = Selected();
    if (row == nullptr || row->continuation || row->retired)
        return;
    // Goes straight to Write without a question. The fields are left empty, as the record number
    // says which food is meant.
    static_cast<void>(Write({Kind::Retire, static_cast<std::uint16_t>(row->record), {}}));
}

} // namespace mw::gui
