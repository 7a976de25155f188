/*
 * Writes the nutritional analysis of one day file to a PDF. Execute checks the arguments, then
 * takes in the personal foods, the day and the fat warning level, and hands the results to the PDF
 * writer. A failure in an earlier step returns or throws before that writer is called.
 */
#include <filesystem>
#include <string>

#include "cli/command.h"
#include "cli/pdf_output.h"
#include "core/analysis/fat_warning.h"
#include "core/document/day_file.h"
#include "core/document/day_file_error.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"

namespace mw::cli {
namespace {

constexpr std::string_view kUsage = "report FILE --pdf OUT [--paper a4|letter] [--font-size PT]";

class ReportCommand final : public Command
{
public:
    std::string_view Name() const override { return "report"; }
    std::string_view Summary() const override { return "write the nutritional analysis of a day as a PDF"; }
    std::string_view Usage() const override { return kUsage; }

    int Execute(const std::vector<std::string>& arguments, Context& context) override
    {
        std::vector<std::string> args = arguments;
        const auto pdf = TakePdfOptions(args, context);
        if (!pdf)
            throw UsageError{"report needs --pdf OUT"};
        args = Operands(std::move(args));
        // The PDF options are already gone, so only the day file may remain: "a b --pdf out"
        // leaves two operands and is refused.
        if (args.size() != 1)
            throw UsageError{"report takes one day file"};
        if (!PdfOutputAvailable())
            return PrintFailure(context, kPdfNeedsFullBuild);

        // Must precede the reading of the day and stays in scope until the PDF is written.
        const CommandPersonalFoods personalFoods(context);
        if (personalFoods.IsRefused())
            return PrintFileFailure(context, context.userFoodPath,
                                    DayFileError(ErrorKind::CannotOpen, context.userFoodPath).message);

        const std::filesystem::path path = args[0];
        const auto day = CDayOperands().Read(args[0]);
        if (!day)
            return PrintFileFailure(context, path.string(), day.error().message);
        // As a new day view takes it: the stored level, not clamped.
        const std::uint16_t level = ReadFatWarningSetting(SettingsFile(context));
        // The writer gets the bare file name, "mon" for "week/mon", whereas a failure to read the
        // day names the whole path.
        const auto pages = WriteNutritionPdf(*pdf, *day, path.filename().string(), level);
        if (!pages)
            return PrintFileFailure(context, pdf->out, pages.error().message);

        return PrintPdfWritten(context, *pdf, *pages);
    }
};

} // namespace

std::unique_ptr<Command> MakeReportCommand()
{
    return std::make_unique<ReportCommand>();
}

} // namespace mw::cli
