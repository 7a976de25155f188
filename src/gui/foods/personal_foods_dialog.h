#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <QDialog>

#include "core/fooddb/personal_food_writer.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace mw::gui {

// Options > Edit Personal Foods...: the records of the personal food file in file order, with
// buttons to add a food, edit the selected one and retire it. No change moves a record: a new
// food is appended, an edited one rewritten in its place, a retired one marked in its name and
// hidden here unless asked for. A record that continues an over-long line is shown as such and
// cannot be changed. Each change is written at once; when the file changed on disk since it was
// read, the user is asked first.
class CPersonalFoodsDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPersonalFoodsDlg)

public:
    explicit CPersonalFoodsDlg(std::filesystem::path path, QWidget* parent = nullptr);

    // The food index of each row shown, in order.
    [[nodiscard]] std::vector<int> ShownIndexes() const;
    // Selects the row of a food index; false when it is not shown.
    bool SelectIndex(int index);

private:
    struct Row final
    {
        int record = 0;
        bool continuation = false;
        bool retired = false;
        PersonalFoodFields food;
    };

    void Reload();
    void Fill();
    void UpdateButtons();
    [[nodiscard]] const Row* Selected() const;
    void AddFood();
    void EditFood();
    void RetireFood();
    // Writes the edit; false when it was not written (the user was told why).
    bool Write(const PersonalFoodEdit& edit);

    std::filesystem::path m_path;
    std::string m_bytes; // the file as it was read
    bool m_exists = false;
    std::vector<Row> m_rows;
    QTableWidget* m_table;
    QCheckBox* m_showRetired;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_retire;
};

} // namespace mw::gui
