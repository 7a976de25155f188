/*
 * Takes the PDF options out of a command's arguments and reports the finished file. TakePdfOptions
 * sorts the arguments into settings and a rest that replaces the caller's list, so the command's
 * own parsing never meets the PDF options. The settings it returns then tell PrintPdfWritten
 * whether a message may be printed and PdfBaseFont how large the text is.
 */
#include "cli/pdf_output.h"

#include <ostream>

#include "cli/command.h"
#include "cli/json_writer.h"
#include "cli/printable_text.h"

namespace mw::cli {
namespace {

constexpr long kSmallestFont = 4;
constexpr long kLargestFont = 72;

} // namespace

std::optional<PdfOptions> TakePdfOptions(std::vector<std::string>& args, Context& context)
{
    PdfOptions options;
    bool pdf = false;
    bool pageOptions = false;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == kEndOfOptions) {
            // The "--" stays in the list, so the command's parsing still sees where its options
            // end.
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        if (option != "--pdf" && option != "--paper" && option != "--font-size") {
            rest.push_back(option);
            continue;
        }
        if (i + 1 >= args.size())
            throw UsageError{option + " needs a value"};
        // Whatever comes next is the value, even another option: "--pdf --paper" names a file
        // "--paper". A repeated option overrides the earlier one.
        const std::string& value = args[++i];
        if (option == "--pdf") {
            if (value.empty())
                throw UsageError{"--pdf needs a file name"};
            options.out = value;
            options.stream = value == kStandardStream ? &context.out : nullptr;
            pdf = true;
        } else if (option == "--paper") {
            if (value == "a4" || value == "A4")
                options.paper = PdfPaper::A4;
            else if (value == "letter" || value == "Letter")
                options.paper = PdfPaper::Letter;
            else
                throw UsageError{"--paper must be a4 or letter, not \"" + value + "\""};
            pageOptions = true;
        } else {
            options.fontPoints =
                static_cast<int>(ParseIntArgument(value, kSmallestFont, kLargestFont, "--font-size"));
            pageOptions = true;
        }
    }
    if (!pdf) {
        if (pageOptions)
            throw UsageError{"--paper and --font-size go with --pdf OUT"};
        // Here no option was taken out, so args is already what the command needs.
        return std::nullopt;
    }
    // Only now, since option and value in the loop refer into args.
    args = std::move(rest);
    return options;
}

int PrintPdfWritten(Context& context, const PdfOptions& options, int pages)
{
    // The PDF itself went to context.out, where a message would end up among its bytes.
    if (options.stream != nullptr)
        return kExitOk;
    if (context.json) {
        JsonWriter json;
        json.BeginObject().Key("file").String(options.out).Key("pages").Int(pages).EndObject();
        context.out << json.Text() << '\n';
    } else {
        context.out << "Wrote " << pages << (pages == 1 ? " page" : " pages") << " to "
                    << PrintableText(options.out) << '\n';
    }
    return kExitOk;
}

PrintFont PdfBaseFont(const PdfOptions& options)
{
    return DefaultPrintFont(PointsToPixels(options.fontPoints, kPdfDotsPerInch));
}

} // namespace mw::cli
